// How scripts make, remove and walk views: the view's items, its selection and the records it is
// limited to.
#include "core/api/IQVDataSourceSuite.h"
#include "frame/DataSourceLookup.h"
#include "frame/ParameterReaders.h"
#include "frame/ViewIDs.h"
#include "frame/ViewObjects.h"
#include "host/api/HostIDs.h"
#include "scripting/api/ScriptingIDs.h"
#include "views/ViewHandlers.h"

#include <algorithm>

namespace scripting {
namespace {

/// A new view of a data source under the data-source object parent, answered as a view object. The
/// names a script gives are checked first, so a refused name makes nothing.
ErrorCode MakeView(ScriptRequest& request, const PMString& source, const std::optional<PMString>& name,
                   IScript* parent, std::optional<std::vector<PMString>> keys, bool visible) {
    const auto views = QueryViewList();
    if (!views)
        return kFailure;
    const PMString viewName = name ? *name : views->ProposeViewName(source);
    if (!views->FindView(viewName).IsNull())
        return kViewNameNotUsableError;
    UIDRef made;
    if (const ErrorCode code = views->CreateView(source, viewName, made))
        return code;
    const auto data = Instantiate<IQVDataSourceViewData>(made);
    if (!data)
        return kFailure;
    data->SetVisible(visible);
    if (keys)
        data->SetRecordKeys(std::move(keys));
    const auto object =
        MakeViewObject(made, parent, static_cast<int32>(views->GetViewsOf(source).size()) - 1);
    if (!object)
        return kFailure;
    request.Answer(ScriptData::FromObject(object.get()));
    return kSuccess;
}

} // namespace

ErrorCode GetViewName(ScriptRequest& request) {
    const auto view = RequireViewData(request);
    request.Answer(ScriptData::FromText(view->GetName()));
    return kSuccess;
}

ErrorCode CountViewItems(ScriptRequest& request) {
    const auto view = RequireViewData(request);
    OpenViewDataSource(*view);
    request.Answer(ScriptData::FromInt32(RequireItemList(request)->GetItemCount()));
    return kSuccess;
}

ErrorCode IsViewVisible(ScriptRequest& request) {
    request.Answer(ScriptData::FromBoolean(RequireViewData(request)->IsVisible()));
    return kSuccess;
}

ErrorCode AddView(ScriptRequest& request) {
    IScript& parent = request.Object();
    const auto source = OpenOrFail(parent);
    // A name that is not text is passed over: the view gets a proposed one.
    return MakeView(request, source->GetName(), request.OptionalText(kViewNameParameter), &parent,
                    std::nullopt, request.Flag(kVisibleParameter));
}

ErrorCode RemoveView(ScriptRequest& request) {
    const UIDRef view = GetViewOf(&request.Object());
    const auto views = QueryViewList();
    if (view.IsNull() || !views)
        return kFailure;
    return views->DeleteView(view);
}

ErrorCode SelectItems(ScriptRequest& request) {
    const int32 from = request.GetPolicy<CountFrom>() == CountFrom::One ? 1 : 0;
    const int32 first = request.Integer(kFirstParameter) - from;
    const int32 last = request.Integer(kLastParameter) - from;
    const auto view = RequireViewData(request);
    if (const auto field = request.OptionalText(kRangeFieldParameter); field && !view->HasField(*field))
        FailNoSuchFieldOfView(*field, *view);
    OpenViewDataSource(*view);
    return RequireItemList(request)->SelectRange(first, last) ? kSuccess : kRangeRefusedError;
}

ErrorCode SelectAllItems(ScriptRequest& request) {
    OpenViewDataSource(*RequireViewData(request));
    const auto list = RequireItemList(request);
    if (list->GetItemCount() > 0)
        list->SelectRange(0, list->GetItemCount() - 1);
    return kSuccess;
}

ErrorCode ClearSelection(ScriptRequest& request) {
    OpenViewDataSource(*RequireViewData(request));
    const auto list = RequireItemList(request);
    if (!list->HasSelection())
        return kFailure;
    list->ClearSelection();
    return kSuccess;
}

ErrorCode SelectGroup(ScriptRequest& request) {
    const PMString name = request.Text(kGroupNameParameter);
    OpenViewDataSource(*RequireViewData(request));
    const auto list = RequireItemList(request);
    for (int32 position = 0; position < list->GetItemCount(); ++position) {
        const ViewItem* item = list->GetItem(position);
        if (item->kind == ViewItemKind::Group && item->text.EqualsIgnoringCase(name)) {
            list->SelectRange(position, position);
            break;
        }
    }
    return kSuccess; // a name that no group has selects nothing, and is no failure
}

ErrorCode RemoveEmptyGroups(ScriptRequest& request) {
    const auto view = RequireViewData(request);
    OpenViewDataSource(*view);
    view->SetRemovesEmptyGroups(true);
    return kSuccess;
}

ErrorCode RefreshView(ScriptRequest& request) {
    const auto view = RequireViewData(request);
    OpenViewDataSource(*view);
    view->Refresh();
    return kSuccess;
}

ErrorCode SaveViewChanges(ScriptRequest& request) {
    const auto source = OpenViewDataSource(*RequireViewData(request));
    PMString message;
    const ErrorCode code = source->SaveChanges(message);
    return code ? ReportError(code, message) : kSuccess;
}

ErrorCode RemoveItem(ScriptRequest& request) {
    const int32 position = request.Integer(kPositionParameter) - 1;
    OpenViewDataSource(*RequireViewData(request));
    return RequireItemList(request)->RemoveItem(position) ? kSuccess : kNoItemError;
}

ErrorCode ShowRecordsOfKeys(ScriptRequest& request) {
    const auto view = RequireViewData(request);
    OpenViewDataSource(*view);
    std::vector<PMString> keys;
    for (const ScriptData& element : request.List(kKeysParameter)) {
        if (const auto key = element.GetPMString())
            keys.push_back(*key);
    }
    const auto before = view->GetRecordKeys();
    return ProcessObjectChange<IQVDataSourceViewData>(
        GetUIDRef(view.get()), "Show records",
        [keys](IQVDataSourceViewData& data) {
            data.SetRecordKeys(keys);
            return kSuccess;
        },
        [before](IQVDataSourceViewData& data) { data.SetRecordKeys(before); });
}

ErrorCode NewViewFromSelection(ScriptRequest& request) {
    const auto view = RequireViewData(request);
    OpenViewDataSource(*view);
    const auto list = RequireItemList(request);
    std::vector<PMString> keys;
    for (const int32 position : list->GetSelectedPositions()) {
        if (const ViewItem* item = list->GetItem(position); item && item->record)
            keys.push_back(item->record->GetKey());
    }
    if (keys.empty())
        return kNothingSelectedError;
    const InterfacePtr<IScript> parent(kAdopt, request.Object().QueryParent());
    const ErrorCode code = MakeView(request, view->GetDataSourceName(), std::nullopt, parent.get(), keys,
                                    request.Flag(kNewViewVisibleParameter));
    return code ? ReportError(code, "No view could be made of the selected records.") : kSuccess;
}

ErrorCode GetSelectedItemText(ScriptRequest& request) {
    OpenViewDataSource(*RequireViewData(request));
    const auto list = RequireItemList(request);
    const auto selected = list->GetSelectedPositions();
    if (selected.size() != 1)
        return kFailure;
    request.Answer(ScriptData::FromText(list->GetItem(selected.front())->text));
    return kSuccess;
}

ErrorCode DrillDown(ScriptRequest& request) {
    OpenViewDataSource(*RequireViewData(request));
    const auto list = RequireItemList(request);
    const auto selected = list->GetSelectedPositions();
    return !selected.empty() && list->DrillInto(selected.front()) ? kSuccess : kFailure;
}

ErrorCode LevelUp(ScriptRequest& request) {
    OpenViewDataSource(*RequireViewData(request));
    const auto list = RequireItemList(request);
    return list->GetLevelCount() >= 2 && list->DrillOut() ? kSuccess : kFailure;
}

/// Selects the view's items of the records that a document's selection shows, through their tags.
ErrorCode SelectItemsOfDocumentSelection(ScriptRequest& request) {
    const auto view = RequireViewData(request);
    const auto suite = request.Object<IQVDataSourceSuite>(kSelectionHolderParameter);
    if (!suite)
        return ScriptUtils::ReportInvalidParameter(&request.Data(), kSelectionHolderParameter.id());
    OpenViewDataSource(*view);
    const auto list = RequireItemList(request);
    const std::vector<PMString> keys = suite->GetSelectedKeys(view->GetDataSourceName());
    std::vector<int32> positions;
    for (int32 position = 0; position < list->GetItemCount(); ++position) {
        const ViewItem* item = list->GetItem(position);
        if (item && item->record && std::find(keys.begin(), keys.end(), item->record->GetKey()) != keys.end())
            positions.push_back(position);
    }
    list->SelectPositions(positions);
    if (positions.empty())
        return ReportError(kFailure, "The document's selection shows no record of the view.");
    return kSuccess;
}

} // namespace scripting
