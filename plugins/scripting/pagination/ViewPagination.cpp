// The view methods that put a view's records onto pages: paginations by rule, with the stored settings,
// using guides and by page, and the placing of a rule or of the records' texts.
#include "frame/ParameterReaders.h"
#include "frame/ViewObjects.h"
#include "host/api/Document.h"
#include "host/api/Session.h"
#include "host/api/Text.h"
#include "pagination/PaginationHandlers.h"
#include "pagination/PaginationIDs.h"
#include "pagination/PaginationReaders.h"
#include "pagination/api/IQVPaginationEngine.h"
#include "pagination/api/IQVPaginationRuleActionList.h"
#include "scripting/api/ScriptingIDs.h"

namespace scripting {
namespace {

// The store keeps settings under a data source's name, so two views on the same source read and
// change the same settings. Handlers take a copy with Get, change the parts their parameters name
// and write the whole back through Store.
InterfacePtr<IQVPaginationSettingsStore> RequireSettingsStore() {
    auto store = QueryWorkspaceInterface<IQVPaginationSettingsStore>();
    if (!store)
        Fail(kFailure);
    return store;
}

// The engine is queried from the view object itself, whereas the settings store comes from the
// workspace. The result is never null for a caller, since Fail ends the handler first.
InterfacePtr<IQVPaginationEngine> RequireEngine(const IQVDataSourceViewData& view) {
    InterfacePtr<IQVPaginationEngine> engine(&view);
    if (!engine)
        Fail(kFailure);
    return engine;
}

/// A view without selected items ends the handler with the message that says so.
void RequireSelection(const ScriptRequest& request) {
    if (!RequireItemList(request)->HasSelection())
        FailWithMessage(kFailure, kNoSelectionMessage);
}

// A non-zero code from the store ends the handler here, so no pagination runs after settings that
// could not be written.
void Store(const IQVDataSourceViewData& view, const QVPaginationSettings& settings) {
    if (const ErrorCode code = RequireSettingsStore()->Set(view.GetDataSourceName(), settings))
        Fail(code);
}

/// The text of a parameter that may be a text or a file: a file's path.
std::optional<PMString> TextOrPath(const ScriptRequest& request, const ScriptParameter& parameter) {
    // The result is empty both when the value is missing and when it is neither a file nor
    // readable as text; callers need only the one test.
    const auto value = ReadValue(request, parameter);
    if (!value)
        return std::nullopt;
    if (value->GetType() == ScriptDataType::File)
        return value->GetFile()->GetPath();
    return value->GetPMString();
}

/// The engine's answer: its failure as a dynamic code carrying its message.
ErrorCode Answered(ErrorCode code, const PMString& message) {
    return code == kSuccess ? kSuccess : ReportError(code, message);
}

} // namespace

// Paginates with a rule given as text or file. The text is first looked up as a rule in the
// target's document and otherwise taken as a file path, and the choice is stored before the engine
// runs, so that later calls of PaginateStored start from it.
ErrorCode PaginateByRules(ScriptRequest& request) {
    const auto text = TextOrPath(request, kRulesParameter);
    if (!text)
        return kFailure;
    const auto target = request.Object(kTargetParameter);
    const auto view = RequireViewData(request);
    RequireSelection(request);
    // The document itself, or one of its pages; a frame is neither.
    IDataBase* document = DocumentOf(target.get());
    // The document must be tested for null first, because both comparisons below read from it.
    const UIDRef targetRef = ::GetUIDRef(target.get());
    if (!document ||
        (targetRef.uid != document->GetRootUID() && document->GetClass(targetRef.uid) != kPageBoss))
        return kNotADocumentError;
    const auto engine = RequireEngine(*view);
    QVPaginationSettings settings = RequireSettingsStore()->Get(view->GetDataSourceName());
    // A rule in the document wins over a file of the same name. With the text "Catalog", a
    // document that has such a rule gives RuleSource::RuleSet; in any other document "Catalog" is
    // a path and the source is RuleSource::File.
    const bool ruleSet = engine->HasRule(document, *text);
    settings.ruleSource = ruleSet ? RuleSource::RuleSet : RuleSource::File;
    if (ruleSet)
        settings.ruleSetName = *text;
    settings.rulePath = *text;
    Store(*view, settings);
    // A page as the target is where the records start; a document gets them on new pages.
    PaginationTarget where{document, std::nullopt};
    // IndexOf counts from 0, so the document's third page as the target gives 2. The root UID
    // stands for the document itself and leaves the page unset.
    const UIDRef page = ::GetUIDRef(target.get());
    if (const auto pages = Instantiate<IPageList>({document, document->GetRootUID()}))
        where.page = page.uid == document->GetRootUID() ? std::nullopt : pages->IndexOf(page.uid);
    PMString message;
    // This engine call gets the settings as an argument. A failure is reported as kFailure
    // whatever the engine's code was, unlike in Answered, which keeps that code.
    const ErrorCode code = engine->Paginate(settings, where, message);
    return code == kSuccess ? kSuccess : ReportError(kFailure, message);
}

// Runs with what the store holds for the view's data source; the optional file replaces only the
// rule path. The page is optional too and may reach the engine unset.
ErrorCode PaginateStored(ScriptRequest& request) {
    const auto view = RequireViewData(request);
    RequireSelection(request);
    QVPaginationSettings settings = RequireSettingsStore()->Get(view->GetDataSourceName());
    // Starts from the stored wish to test the file, and a parameter can only switch the test off
    // for this call, never on.
    bool check = settings.checkFileExists;
    if (const auto value = ReadValue(request, kOptionalRulesParameter)) {
        const auto file = value->GetFile();
        if (!file)
            return kFailure;
        // A file without a name is never tested.
        check = check && !file->empty();
        settings.rulePath = file->GetPath();
        // The engine's PaginateStored is handed just the target and the message, so a new path has
        // to be in the store before that call.
        Store(*view, settings);
    }
    IDataBase* document = request.Document(kOptionalDocumentParameter);
    // The test covers the path in force: the one just given or, without a parameter, the one
    // stored earlier.
    if (check && !IDFile(settings.rulePath).Exists())
        return ReportError(kFailure, PMString("file not found - ") + settings.rulePath);
    PMString message;
    const auto page = ReadPageIndex(request, kPageParameter, document);
    return Answered(RequireEngine(*view)->PaginateStored({document, page}, message), message);
}

// Like PaginateStored, but the rule parameter is required and so is a valid page. The stored rule
// source decides how the parameter is read, and this method does not change that source.
ErrorCode PaginateUsingGuides(ScriptRequest& request) {
    const auto view = RequireViewData(request);
    RequireSelection(request);
    IDataBase* document = request.Document(kPaginationDocumentParameter);
    const auto value = ReadValue(request, kRulesParameter);
    if (!value)
        return ScriptUtils::ReportMissingParameter(&request.Data(), kRulesParameter.id());
    const auto engine = RequireEngine(*view);
    QVPaginationSettings settings = RequireSettingsStore()->Get(view->GetDataSourceName());
    // With a file as the stored source the parameter has to be a file; a plain text is refused as
    // invalid. With a rule set as the source it is read as the set's name.
    if (settings.ruleSource == RuleSource::File) {
        const auto file = value->GetFile();
        if (!file)
            return ScriptUtils::ReportInvalidParameter(&request.Data(), kRulesParameter.id());
        settings.rulePath = file->GetPath();
    } else {
        const auto name = value->GetPMString();
        if (!name)
            return ScriptUtils::ReportInvalidParameter(&request.Data(), kRulesParameter.id());
        // An empty name is allowed and keeps the stored set: with "A" stored, "" runs "A" again. A
        // name the document has no rule for ends here, before anything is stored.
        if (!name->empty() && !engine->HasRule(document, *name))
            return ReportError(kFailure, PMString("Rule Set '") + *name + "' does not exist");
        if (!name->empty())
            settings.ruleSetName = *name;
    }
    Store(*view, settings);
    // The page is read after the settings are stored, so a call that ends with kNoValidPageError
    // has still changed the rule for later calls.
    const auto page = ReadPageIndex(request, kPageParameter, document);
    if (!page)
        return kNoValidPageError;
    PMString message;
    return Answered(engine->PaginateStored({document, page}, message), message);
}

// The kind and the page are checked before the settings are touched, so a call refused for either
// leaves the store as it was. Unlike the methods above, it does not ask for selected items.
ErrorCode PaginateByPage(ScriptRequest& request) {
    IDataBase* document = request.Document(kPaginationDocumentParameter);
    const PMString kind = request.Text(kPageKindParameter);
    const PMString breakField = request.Text(kBreakFieldParameter);
    const PMString master = request.Text(kMasterParameter);
    PageKind pageKind = PageKind::Page;
    // Singular and plural mean the same: "spread" and "spreads" give PageKind::Spread, "page" and
    // "pages" keep the initial PageKind::Page. Other texts, the empty one included, end with
    // kUnknownPageKindError.
    if (kind == PMString("spread") || kind == PMString("spreads")) {
        pageKind = PageKind::Spread;
    } else if (kind != PMString("page") && kind != PMString("pages")) {
        return kUnknownPageKindError;
    }
    const auto page = ReadPageIndex(request, kPageParameter, document);
    if (!page)
        return kNoValidPageError;
    const auto view = RequireViewData(request);
    QVPaginationSettings settings = RequireSettingsStore()->Get(view->GetDataSourceName());
    settings.pageKind = pageKind;
    settings.masterText = master;
    settings.breakFieldText = breakField;
    Store(*view, settings);
    PMString message;
    const ErrorCode code = RequireEngine(*view)->PaginateByPage({document, page}, message);
    // A failure without a message goes back with the engine's own code; one with a message is
    // reported as kFailure together with that text.
    return code == kSuccess || message.empty() ? code : ReportError(kFailure, message);
}

// Places one named rule at a point on a page and answers with the script object of what was
// placed. The page parameter is read twice: first for the document it belongs to, then for its
// index in that document.
ErrorCode PlaceRule(ScriptRequest& request) {
    IDataBase* document = DocumentOf(request.Object(kRequiredPageParameter).get());
    if (!document)
        return ScriptUtils::ReportInvalidParameter(&request.Data(), kRequiredPageParameter.id());
    const auto page = ReadPageIndex(request, kRequiredPageParameter, document);
    if (!page)
        return ScriptUtils::ReportInvalidParameter(&request.Data(), kRequiredPageParameter.id());
    const PMString rule = request.Text(kRuleNameParameter);
    const auto view = RequireViewData(request);
    const auto engine = RequireEngine(*view);
    if (!engine->HasRule(document, rule))
        return kRuleNotFoundError;
    const PMPoint at{request.Number(kXParameter), request.Number(kYParameter)};
    UIDRef placed;
    PMString message;
    if (const ErrorCode code = engine->PlaceRule(rule, document, *page, at, placed, message))
        return ReportError(code, message);
    // When no script object can be had for the placed item, the call still succeeds, just without
    // an answer.
    if (const auto script = Instantiate<IScript>(placed))
        request.Answer(ScriptData::FromObject(script.get()));
    return kSuccess;
}

// Does not run the engine: it records the stored rule's name on the page items as an attribute
// action. The items come from the parameter, so the view is needed only for its data source's
// name.
ErrorCode PlaceOnPageItems(ScriptRequest& request) {
    const auto view = RequireViewData(request);
    const UIDList items = RequiredPageItems(request, kPaginationPageItemsParameter);
    const PMString rule = RequireSettingsStore()->Get(view->GetDataSourceName()).GetRuleName();
    if (rule.empty())
        return kNothingToPlaceError;
    const auto commands = QueryUtils<IQVPaginationRuleCommands>();
    if (!commands)
        return kFailure;
    const ErrorCode code =
        commands->AddRecord(items, QVPaginationRuleAction::Attribute(kRuleNameAttribute, rule));
    // A failure of the command is answered as kNoPaginationDataError, whatever its own code was.
    return code == kSuccess ? kSuccess : kNoPaginationDataError;
}

// Replaces the text between two insertion points with the selected records, one paragraph per
// record and a tab between fields. With two fields and two records the text is "a1\tb1\ra2\tb2".
ErrorCode PlaceAsText(ScriptRequest& request) {
    const auto start = request.Object<ITextRangeData>(kStartParameter);
    const auto end = request.Object<ITextRangeData>(kEndParameter);
    if (!start || !end)
        return kParameterUnreadableError;
    if (start->GetStory() != end->GetStory())
        return kFailure;
    // The range runs from the start of one place to the start of the other: 5 and 9 give a length
    // of 4. Equal or reversed places give less than 1 and are refused, so there must be text to
    // replace.
    const TextRange range{start->GetRange().start, end->GetRange().start};
    if (range.Length() < 1)
        return kFailure;
    const auto story = Instantiate<ITextModel>(start->GetStory());
    if (!story)
        return kParameterUnreadableError;
    const auto items = RequireItemList(request);
    const auto view = RequireViewData(request);
    const std::vector<PMString> fields = view->GetShownFieldNames();
    PMString text;
    for (const int32 position : items->GetSelectedPositions()) {
        // Positions without an item or without a record are skipped and leave no blank paragraph.
        const ViewItem* item = items->GetItem(position);
        if (!item || !item->record)
            continue;
        if (!text.empty())
            text += "\r";
        for (std::size_t index = 0; index < fields.size(); ++index) {
            // A shown field that the record lacks has a negative index. It adds an empty text but
            // keeps its tab, so the columns stay in line across records.
            const int32 field = item->record->GetFieldIndex(fields[index]);
            text += (index ? PMString("\t") : PMString()) +
                    (field < 0 ? PMString() : PMString(item->record->GetFieldText(field)));
        }
    }
    // Leaving here keeps the document's text; Replace with an empty text would delete the range.
    if (text.empty())
        return kNothingToPlaceError;
    return story->Replace(range, text);
}

} // namespace scripting
