// Data-source view script objects: the elements of a data-source object (its views) or, under any other
// parent, of the workspace's list of views.
#include "frame/DataSourceLookup.h"
#include "frame/ListedElementsProvider.h"
#include "frame/ScriptIDs.h"
#include "frame/ViewIDs.h"
#include "frame/ViewObjects.h"
#include "host/api/Registration.h"
#include "pagination/api/IQVPaginationEngine.h"
#include "scripting/api/ScriptingIDs.h"
#include "views/ViewClass.h"
#include "views/ViewHandlers.h"

namespace scripting {
namespace {

/// Paginates the view with its data source's stored settings, into the front document after its last
/// page; the engine's failure is the answer, with its message.
ErrorCode RunPagination(ScriptRequest& request) {
    // The engine is asked for on the view object itself, so a view that does not offer
    // IQVPaginationEngine ends in plain kFailure without a message. Only a failure of
    // PaginateStored carries the text the engine wrote.
    const auto view = RequireViewData(request);
    const InterfacePtr<IQVPaginationEngine> engine(view.get());
    if (!engine)
        return kFailure;
    PMString message;
    const ErrorCode code = engine->PaginateStored({}, message);
    return code == kSuccess ? kSuccess : ReportError(code, message);
}

} // namespace

// Builds the table once, on the first call, and hands out the same object afterwards. Each entry
// ties a member ID and script name to its parameters, handler and help text. Several names may
// share a handler: remove and delete both run RemoveView. Where a shared handler must behave
// differently, the entry's Policy tells it how: sort and addSort both run SortView, with
// SortMode::Replace and SortMode::Append. Likewise makeSelection from 1 to 3 and selectRange from
// 0 to 2 mean the same three items, so swapping their policies would shift every selection by one.
const ScriptClass& ViewClass() {
    using enum ScriptMemberKind;
    // clang-format off
    static const ScriptClass table{
        kViewClass, "DataSourceView", "views", {kDataSourceClass, kApplicationObject}, kViewProviderBoss,
        {
            {kNameProperty, "name", ReadOnlyProperty, {}, GetViewName, "The view's own name."},
            {kViewNameProperty, "viewName", ReadOnlyProperty, {}, GetViewName, "The same as name."},
            {kItemCountProperty, "itemCount", ReadOnlyProperty, {}, CountViewItems,
             "How many items the view shows: its records and its group items."},
            {kVisibleProperty, "visible", ReadOnlyProperty, {}, IsViewVisible,
             "Whether the view is listed for a person, as set when it was made."},
            {kAddMethod, "add", CollectionMethod, {kViewNameParameter, kVisibleParameter}, AddView,
             "Makes a view of the data source that shows all its records, and answers it."},
            {kRemoveMethod, "remove", Method, {}, RemoveView, "Deletes the view."},
            {kDeleteMethod, "delete", Method, {}, RemoveView, "The same as remove."},
            {kGetFieldNamesMethod, "getFieldNames", Method, {}, GetShownFields,
             "The names of the fields the view shows, in column order."},
            {kGetSortFieldsMethod, "getSortFields", Method, {}, GetSortFields,
             "The names of the fields the view is sorted by, first key first."},
            {kRefreshMethod, "refresh", Method, {}, RefreshView,
             "Computes the view's items again from the records as they are now, bringing back removed items."},
            {kSaveChangesMethod, "saveChanges", Method, {}, SaveViewChanges,
             "Writes the changed records of the view's data source back to its source."},
            {kAddContentMethod, "addContent", Method, {kContentParameter}, AddViewContent,
             "Adds the records of a content to the view's data source as inserted records. Nothing is added "
             "when a field it names is not known."},
            {kCanAddContentMethod, "canAddContent", Method, {kContentTextParameter}, CanAddViewContent,
             "Whether addContent would take the content. An existing file whose path ends in .xml is taken "
             "as it stands."},
            {kExportRecordsMethod, "exportRecords", Method, {kExportFileParameter}, ExportViewRecords,
             "Writes the records the view shows, in its order, with the fields it shows under a row of their "
             "names."},
            {kRunReportMethod, "runReport", Method,
             {kReportDocumentParameter, kReportParameter},
             RunCustomReport,
             "Runs a custom report into the document: the report file's text once for each record the view "
             "shows, with each {{field}} replaced by the record's text, in a text frame on a new last page."},
            {kWriteFileMethod, "writeFile", Method, {kWriteFileParameter, kFileTypeParameter}, WriteViewFile,
             "Writes the records the view shows to a file: with the type xml as records in XML, the form "
             "addContent reads, with its fields named; otherwise as exportRecords writes them."},
            {kFilterMethod, "filter", Method,
             {kFieldParameter, kOperatorParameter, kValueParameter, kReplaceParameter, kMatchAnyParameter},
             FilterView, "Filters the view by one condition, in place of its conditions or beside them."},
            {kFilterByMethod, "filterBy", Method,
             {kEnabledParameter, kConditionsParameter, kMatchAnyParameter, kMatchCaseParameter},
             FilterViewByConditions,
             "Filters the view by a list of conditions in place of its own. A field or operator that is not "
             "known changes nothing."},
            {kApplyFilterMethod, "applyFilter", Method, {kFilterNameParameter}, ApplyNamedFilter,
             "Applies a stored filter, or shows only placed records (those that page items of an open "
             "document show), only unplaced ones, or all again."},
            {kUseFilterMethod, "useFilter", Method, {kFilterNameParameter}, ApplyNamedFilter, "The same as applyFilter."},
            {kEnableFilterMethod, "enableFilter", Method, {}, EnableFilter,
             "Filters the view by its conditions again after filterBy switched them off."},
            {kSortMethod, "sort", Method, {kFieldParameter, kAscendingParameter}, SortView,
             "Sorts the view by one field, in place of its sort. Numbers sort as numbers; equal records keep "
             "their order.", Policy(SortMode::Replace)},
            {kAddSortMethod, "addSort", Method, {kFieldParameter, kAscendingParameter}, SortView,
             "Sorts the view by one more field, after the fields it is sorted by.", Policy(SortMode::Append)},
            {kGroupMethod, "group", Method, {kFieldParameter, kAscendingParameter, kSortFieldParameter, kTitleParameter},
             GroupView, "Groups the records by one field, in place of the view's groups.", Policy(GroupMode::Replace)},
            {kAddGroupMethod, "addGroup", Method,
             {kFieldParameter, kAscendingParameter, kSortFieldParameter, kTitleParameter}, GroupView,
             "Groups the records of each group by one more field.", Policy(GroupMode::Add)},
            {kUngroupMethod, "ungroup", Method, {}, Ungroup, "Takes away the view's groups."},
            {kDrillDownMethod, "drillDown", Method, {}, DrillDown,
             "Narrows the view to the group of the first selected item, which must be a group item."},
            {kLevelUpMethod, "levelUp", Method, {}, LevelUp, "Widens a narrowed view by one group level."},
            {kShowFieldMethod, "showField", Method, {kFieldParameter}, ShowOrHideField, "Shows a field in the view.", Policy(FieldShown::Shown)},
            {kHideFieldMethod, "hideField", Method, {kFieldParameter}, ShowOrHideField, "Hides a field in the view.", Policy(FieldShown::Hidden)},
            {kIsFieldShownMethod, "isFieldShown", Method, {kFieldParameter}, IsFieldShown,
             "Whether the view shows a field."},
            {kMakeSelectionMethod, "makeSelection", Method, {kFirstParameter, kLastParameter, kRangeFieldParameter},
             SelectItems, "Selects the items from first to last, counting from 1.", Policy(CountFrom::One)},
            {kSelectRangeMethod, "selectRange", Method, {kFirstParameter, kLastParameter, kRangeFieldParameter},
             SelectItems, "Selects the items from first to last, counting from 0.", Policy(CountFrom::Zero)},
            {kSelectAllMethod, "selectAll", Method, {}, SelectAllItems, "Selects every item of the view."},
            {kRunPaginationMethod, "runPagination", Method, {}, RunPagination,
             "Paginates the view's records with the stored pagination settings into the front document, "
             "from a new page after its last."},
            {kClearSelectionMethod, "clearSelection", Method, {}, ClearSelection,
             "Selects nothing; fails when nothing is selected."},
            {kSelectGroupMethod, "selectGroup", Method, {kGroupNameParameter}, SelectGroup,
             "Selects the first group item of that text; a text that no group has selects nothing."},
            {kRemoveItemMethod, "removeItem", Method, {kPositionParameter}, RemoveItem,
             "Takes one item out of the view until it is computed again; after removeEmptyGroups also the "
             "group items it leaves empty."},
            {kRemoveEmptyGroupsMethod, "removeEmptyGroups", Method, {}, RemoveEmptyGroups,
             "From now on removeItem also takes out the group items it leaves without items."},
            {kShowRecordsMethod, "showRecords", Method, {kKeysParameter}, ShowRecordsOfKeys,
             "Limits the view to the records of a list of keys, in that order."},
            {kNewViewFromSelectionMethod, "newViewFromSelection", Method, {kNewViewVisibleParameter}, NewViewFromSelection,
             "Makes a view of the selected records and answers it."},
            {kGetSelectedTextMethod, "getSelectedText", Method, {}, GetSelectedItemText,
             "The text of the one selected item: a record's key or a group's title and value."},
            {kSelectFromDocumentMethod, "selectFromDocument", Method, {kSelectionHolderParameter}, SelectItemsOfDocumentSelection,
             "Selects the items of the records that a document's selected frames and text are tied to; fails, "
             "selecting nothing, when they show none of the view's records."},
        },
        "A view of a data source: its records filtered, sorted and grouped. records lists the records "
        "it shows, in its order."};
    // clang-format on
    return table;
}

// Lets record objects appear below a view. Read against the table in ViewClass, it names
// kViewClass as the parent, but gives an empty name, a default ClassID where the provider stands
// and no members, so it adds nothing to records beyond that place in the object tree.
const ScriptClass& ViewRecordsClass() {
    static const ScriptClass table{
        kRecordClass, "", nullptr, {kViewClass}, ClassID(), {}, "The records a view shows, in its order."};
    return table;
}

namespace {

/// The views under a parent: a data-source object's own, or all of the workspace's.
std::vector<UIDRef> ViewsUnder(const IScriptRequestData* request, IScript* parent) {
    // A null request, a request for another class and a missing view list all give an empty
    // result, so callers can loop over it without checks of their own. The test must come before
    // views is used further down.
    const auto views = QueryViewList();
    if (!request || request->GetRequestID() != kViewClass || !views)
        return {};
    // With a data-source parent, the views are looked up by the source's name. If the source is
    // not found, the error code is dropped and the parent simply appears to have no views.
    if (parent && parent->IsObjectType(kDataSourceClass)) {
        ErrorCode error = kFailure;
        const auto source = FindScriptDataSource(parent, error);
        return source ? views->GetViewsOf(source->GetName()) : std::vector<UIDRef>();
    }
    // A null parent ends up here too, since the test above needs a parent of the data-source
    // class. The views keep the order of the workspace's list, which makes the index in this
    // vector the position that by-name lookup passes on.
    std::vector<UIDRef> all;
    all.reserve(static_cast<std::size_t>(views->GetViewCount()));
    for (int32 index = 0; index < views->GetViewCount(); ++index)
        all.push_back(views->GetNthView(index));
    return all;
}

/// A view object whose chain of parents names its data source: under a data-source parent as it is, under
/// any other one below a new data-source object of the view's data source.
InterfacePtr<IScript> MakeViewUnder(const UIDRef& view, IScript* parent, int32 position) {
    // The parent is already the view's data source, so no object has to be put in between.
    if (parent && parent->IsObjectType(kDataSourceClass))
        return MakeViewObject(view, parent, position);
    // Only the view's own data says which data source it belongs to, so it is read first and a
    // data-source object is made from that name below the given parent. The view then hangs below
    // this new object, but keeps the position it had under the original parent: the third view of
    // the workspace list, found by name, still gets position 2.
    const auto data = Instantiate<IQVDataSourceViewData>(view);
    const auto source =
        data ? MakeDataSourceObject(data->GetDataSourceName(), parent, 0) : InterfacePtr<IScript>();
    // Missing view data or a data-source object that could not be made both lead to a null
    // pointer, which the caller has to expect.
    return source ? MakeViewObject(view, source.get(), position) : InterfacePtr<IScript>();
}

// The elements are plain UIDRef values, and a script object is made only for a view that is to be
// handed out. The class passes itself to its base as a template argument, so ElementsUnder and
// MakeElement are static and need no virtual call; their names and signatures have to fit what the
// base template uses.
class QVScriptingDSVScriptProvider final
    : public ListedElementsProvider<ViewClass, QVScriptingDSVScriptProvider, UIDRef> {
public:
    using ListedElementsProvider::ListedElementsProvider;

    // The optional always holds a list here, even an empty one, so a request that ViewsUnder turns
    // down is answered as having no elements and not as having no value.
    static std::optional<std::vector<UIDRef>> ElementsUnder(const IScriptRequestData* request,
                                                            IScript* parent) {
        return ViewsUnder(request, parent);
    }

    // Uses the same function as GetObjectByName, so a view gets the same chain of parents whether
    // it is reached through the list or by name.
    static InterfacePtr<IScript> MakeElement(const UIDRef& view, IScript* parent, int32 position) {
        return MakeViewUnder(view, parent, position);
    }

    /// By name, without regard to letter case: the first view under the parent with that name.
    ErrorCode GetObjectByName(const IScriptRequestData* request, IScript* parent, const PMString& name,
                              std::vector<InterfacePtr<IScript>>& out) override {
        // Walks the same list that ElementsUnder returns, counting positions alongside. With the
        // views Prices and Stock, the name "stock" fails at position 0, matches at position 1
        // without regard to case, and the object is made with position 1.
        return Guarded([&] {
            int32 position = 0;
            for (const UIDRef& view : ViewsUnder(request, parent)) {
                const auto data = Instantiate<IQVDataSourceViewData>(view);
                if (data && data->GetName().EqualsIgnoringCase(name)) {
                    // Returning at once makes the earlier view win when two under this parent
                    // share a name, which can matter for the workspace-wide list. The result may
                    // be null when no data-source object could be made for the view, and
                    // AppendMade's code is then the answer.
                    return AppendMade(MakeViewUnder(view, parent, position), out);
                }
                // Views whose data could not be read are counted as well. Skipping them would give
                // the views after them a position that no longer matches their index in the list.
                ++position;
            }
            // A name that no view has finds nothing: the script reads undefined.
            return kSuccess;
        });
    }

    // Not an override, unlike GetObjectByName. It forwards there so that both ways of asking for a
    // name share the case rule, the first-match rule and the success code for a name that is not
    // found.
    ErrorCode AppendNamed(const IScriptRequestData* request, IScript* parent, const PMString& name,
                          std::vector<InterfacePtr<IScript>>& out) {
        return GetObjectByName(request, parent, name, out);
    }
};

} // namespace
} // namespace scripting

using scripting::QVScriptingDSVScriptProvider;
// The class sits in an unnamed namespace and can be named only within this source file, so its
// registration has to stay here. The using declaration above makes the unqualified name visible at
// global scope, where the macro is used.
QV_REGISTER_IMPLEMENTATION(QVScriptingDSVScriptProvider, IScriptProvider, scripting::kViewProviderImpl)
