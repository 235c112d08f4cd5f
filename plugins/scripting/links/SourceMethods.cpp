// What data sources and their views do to the documents that show their records: bring those documents'
// links of the data source up to date.
#include "core/api/IQVCoreUtils.h"
#include "core/api/IQVGeneralUtils.h"
#include "core/api/IQVViewItemList.h"
#include "frame/DataSourceLookup.h"
#include "frame/ParameterReaders.h"
#include "frame/ScriptClass.h"
#include "frame/ScriptIDs.h"
#include "frame/ViewIDs.h"
#include "frame/ViewObjects.h"
#include "host/api/Document.h"
#include "host/api/Registration.h"
#include "host/api/Selection.h"
#include "host/api/Session.h"
#include "links/LinkClasses.h"
#include "links/LinkIDs.h"
#include "links/QVLINKTagProcessor.h"
#include "product/DocumentReaders.h"
#include "scripting/api/ScriptingIDs.h"

#include <algorithm>

namespace scripting {
namespace {

/// 'DSUs' on a data source: the document in front.
ErrorCode UpdateFrontDocumentOfSource(ScriptRequest& request) {
    // The source is opened before a document is looked for, so a source that cannot be opened is
    // the error reported even when no document is in front.
    const auto source = OpenOrFail(request.Object());
    const auto documents = QuerySessionInterface<IDocumentList>();
    IDataBase* front = documents ? documents->GetFrontDocument() : nullptr;
    if (!front)
        return kFailure;
    return RequireCoreUtils()->UpdateDocumentFromSource(front, source->GetName());
}

// Gives the name of the data source behind the view, or fails the call with the code the look-up
// left in error. The other view handlers start with this, so a view without a source ends them
// before they read a parameter or touch a document.
PMString ViewSourceName(const ScriptRequest& request) {
    ErrorCode error = kFailure;
    const auto source = FindViewDataSource(&request.Object(), error);
    if (!source)
        Fail(error);
    return source->GetName();
}

/// 'DVUD' on a view: a document.
ErrorCode UpdateDocumentFromView(ScriptRequest& request) {
    // The name is read before the document, so a call wrong in both respects reports the view's
    // error.
    const PMString source = ViewSourceName(request);
    const UIDRef document = ReadDocument(request);
    return RequireCoreUtils()->UpdateDocumentFromSource(document.database, source);
}

/// 'eEUF' on a view: a document or a text.
ErrorCode UpdateFieldsFromView(ScriptRequest& request) {
    const PMString source = ViewSourceName(request);
    const auto core = RequireCoreUtils();
    const auto object = request.Object(kFieldsTargetParameter);
    const UIDRef ref = ::GetUIDRef(object.get());
    // An object whose UID is the root of its database stands for a whole document. The null test
    // must come first, because the database is dereferenced right after it, and QueryDocument
    // confirms that the database does belong to a document.
    if (!ref.IsNull() && ref.uid == ref.database->GetRootUID() && DocumentUtils::QueryDocument(ref.database))
        return core->UpdateDocumentFromSource(ref.database, source);
    // Anything else is tried as text, and then only the links within its range of the story are
    // updated. An object that is neither fails the call with nothing changed.
    if (const auto text = TextOfObject(object.get()))
        return core->UpdateTextFromSource(text->story, text->range, source);
    return kFailure;
}

/// The keys of the view's selected records; kNothingSelectedError without any.
std::vector<PMString> SelectedKeys(const ScriptRequest& request) {
    // Collects keys by way of the selected positions. The result is never empty, so callers need
    // no test of their own.
    ErrorCode error = kFailure;
    const auto items = OpenViewItems(&request.Object(), error);
    if (!items)
        Fail(error);
    std::vector<PMString> keys;
    for (const int32 position : items->GetSelectedPositions()) {
        const ViewItem* item = items->GetItem(position);
        // A selected position may have no item, or an item without a record; it is passed over. A
        // selection made up only of such positions therefore counts as nothing selected.
        if (item && item->record)
            keys.push_back(item->record->GetKey());
    }
    if (keys.empty())
        Fail(kNothingSelectedError);
    return keys;
}

/// 'DVUs' on a view: the links of its selected records in a document.
ErrorCode UpdateSelectionInDocument(ScriptRequest& request) {
    // Source, document and keys are settled before the core is asked to update, so a failing
    // parameter or an empty selection leaves the document as it was.
    const PMString source = ViewSourceName(request);
    const UIDRef document = ReadDocument(request);
    return RequireCoreUtils()->UpdateDocumentRecords(document.database, source, SelectedKeys(request));
}

/// 'DVss' on a view: selects in a document the frames that show its selected records.
ErrorCode SelectInDocument(ScriptRequest& request) {
    // Works in two steps: a walk over the document's tags gathers the matching frames, then the
    // selection is set once from the whole list. The selection is not touched while the walk runs.
    const PMString source = ViewSourceName(request);
    const UIDRef document = ReadDocument(request);
    const auto keys = SelectedKeys(request);
    const auto utils = QueryUtils<IQVGeneralUtils>();
    const auto selection = Instantiate<ISelection>(document);
    if (!utils || !selection)
        return kFailure;
    // Receives the tags during the walk. It holds only pointers to the name and the keys, so both
    // locals must outlive it and must be set before the walk starts.
    struct Finder final : IQVTagProcessor {
        const PMString* source;
        const std::vector<PMString>* keys;
        std::vector<UID> frames;
        // Both parts must match, since records of different data sources can have the same key.
        bool Wanted(const PMString& name, const PMString& key) const {
            return name == *source && std::find(keys->begin(), keys->end(), key) != keys->end();
        }
        // Keeps the frames in the order they are found and drops null UIDs and repeats. A frame
        // whose text has three tags of selected records is added once.
        void Add(UID frame) {
            if (frame && std::find(frames.begin(), frames.end(), frame) == frames.end())
                frames.push_back(frame);
        }
        // A text tag has no frame of its own, so the frame comes from the text model of its story.
        // A frame tag, below, is given with its frame.
        bool TextTagFound(const UIDRef& story, int32, core::IQVTextTag& tag) override {
            const auto text = Instantiate<ITextModel>(story);
            if (text && Wanted(tag.GetDataSourceName(), tag.GetKey()))
                Add(text->GetFrameUID());
            return true;
        }
        bool FrameTagFound(const UIDRef& frame, IQVFrameTagData& tag) override {
            if (Wanted(tag.GetDataSourceName(), tag.GetKey()))
                Add(frame.uid);
            return true;
        }
    } finder;
    finder.source = &source;
    finder.keys = &keys;
    utils->WalkDocumentTags(document.database, finder);
    // With no match the earlier selection is cleared, not kept, so that what is selected
    // afterwards never shows other records. This counts as success.
    if (finder.frames.empty()) {
        selection->Deselect();
        return kSuccess;
    }
    return selection->SelectPageItems(finder.frames) ? kSuccess : kFailure;
}

/// 'dvUp' on a view: the links of one field of its data source in a document: the first found, the last,
/// or all of them.
ErrorCode UpdateFieldInDocument(ScriptRequest& request) {
    // Narrows the document's links in steps: by source and field, then by the wanted word, then by
    // link type. The updates run in one sequence.
    const PMString source = ViewSourceName(request);
    const PMString field = request.Text(kUpdatedFieldParameter);
    const PMString which = request.Text(kWhichLinksParameter);
    // The word in any letter case, white space anywhere in it ignored.
    std::u16string word;
    // Dropping white space and then lowering the case makes " First " and "FI RST" both read as
    // "first".
    for (const char16_t c : which.view()) {
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r')
            word.push_back(c);
    }
    const PMString mode = PMString(word).ToLower();
    const UIDRef document = ReadDocument(request);
    const auto utils = QueryUtils<IQVGeneralUtils>();
    if (!utils)
        return kFailure;
    // The list owns the links, while chosen holds plain pointers into it, so it must live until
    // the last update is done.
    const auto links = CollectLinks(Instantiate<IScript>(document).get());
    std::vector<Link*> chosen;
    for (const auto& link : links) {
        // Source and field are compared exactly here, unlike the word for first or last.
        if (link->GetDataSourceName() == source && link->GetFieldName() == field)
            chosen.push_back(link.get());
    }
    // Any word other than first or last, an empty one included, keeps every match. Of five
    // matches, first leaves the one at index 0, last the one at index 4, and all leaves five. The
    // test for empty guards front and back, which need an element.
    if (!chosen.empty() && mode == PMString("first")) {
        chosen = {chosen.front()};
    } else if (!chosen.empty() && mode == PMString("last")) {
        chosen = {chosen.back()};
    }
    AbortableSequence sequence("Update field");
    for (Link* link : chosen) {
        ScriptID type;
        // A link whose type cannot be read, or is neither a field nor an alternate, is passed over
        // without an error.
        if (link->GetLinkType(type) != kSuccess || (type != kTypeField && type != kTypeAlternate))
            continue;
        // The first failing update ends the call before MarkSucceeded, so the sequence closes
        // unmarked.
        if (const ErrorCode code = link->UpdateLinkedItem())
            return code;
    }
    // Also reached when no link matched, so a field that the document does not show is no error.
    sequence.MarkSucceeded();
    return kSuccess;
}

const ScriptClass& SourceDocumentMethods() {
    static const ScriptClass table{
        kDataSourceClass,
        "",
        nullptr,
        {},
        kSourceDocumentProviderBoss,
        {{kUpdateFrontDocumentMethod,
          "updateDocument",
          ScriptMemberKind::Method,
          {},
          UpdateFrontDocumentOfSource,
          "Brings the links of this data source in the document in front up to date."}},
        "Documents that show a data source's records."};
    return table;
}

// A table of its own, because it extends the view class while the one above extends the data
// source class. Each has its own provider boss.
const ScriptClass& ViewDocumentMethods() {
    using enum ScriptMemberKind;
    static const ScriptClass table{
        kViewClass,
        "",
        nullptr,
        {},
        kViewDocumentProviderBoss,
        {{kViewUpdateDocumentMethod,
          "updateDocument",
          Method,
          {kDocumentParameter},
          UpdateDocumentFromView,
          "Brings the links of the view's data source in a document up to date."},
         {kUpdateFieldsMethod,
          "updateFields",
          Method,
          {kFieldsTargetParameter, kReportOnlyParameter},
          UpdateFieldsFromView,
          "Brings the links of the view's data source in a document or a text up to date."},
         {kUpdateFieldMethod,
          "updateField",
          Method,
          {kUpdatedFieldParameter, kWhichLinksParameter, kDocumentParameter, kSortFieldUnusedParameter,
           kChangedOnlyParameter},
          UpdateFieldInDocument,
          "Brings the links of one field of the view's data source in a document up to date: the first "
          "link found, the last, or all."},
         {kViewUpdateSelectionMethod,
          "updateSelection",
          Method,
          {kDocumentParameter},
          UpdateSelectionInDocument,
          "Brings the links of the view's selected records in a document up to date."},
         {kSelectInDocumentMethod,
          "selectInDocument",
          Method,
          {kDocumentParameter},
          SelectInDocument,
          "Selects in a document the frames that show the view's selected records; nothing when none do."}},
        "Documents that show a view's records."};
    return table;
}

using SourceDocumentProvider = TableScriptProvider<SourceDocumentMethods>;
using ViewDocumentProvider = TableScriptProvider<ViewDocumentMethods>;

} // namespace

// Hands both tables to LinkClassInfos, which registers them together with the link classes.
std::vector<ScriptClassInfo> SourceDocumentClassInfos() {
    return {SourceDocumentMethods().Info(), ViewDocumentMethods().Info()};
}

} // namespace scripting

using scripting::SourceDocumentProvider;
using scripting::ViewDocumentProvider;
QV_REGISTER_IMPLEMENTATION(SourceDocumentProvider, IScriptProvider, scripting::kSourceDocumentProviderImpl)
QV_REGISTER_IMPLEMENTATION(ViewDocumentProvider, IScriptProvider, scripting::kViewDocumentProviderImpl)
