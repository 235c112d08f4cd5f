// The product object's methods on documents: updating links by page, document, book, text or item, tagging
// page items and text, listing tags, exporting page items, running scripts and writing messages.
#include "core/api/IQVCoreUtils.h"
#include "core/api/IQVDataProvider.h"
#include "core/api/IQVDataSourceState.h"
#include "core/api/IQVGeneralUtils.h"
#include "core/api/IQVProductPrefs.h"
#include "core/api/IQVWorkspaceDataSources.h"
#include "host/api/Books.h"
#include "host/api/Document.h"
#include "host/api/DocumentIDs.h"
#include "host/api/PageItems.h"
#include "host/api/Selection.h"
#include "host/api/Session.h"
#include "product/DocumentHandlers.h"
#include "product/DocumentReaders.h"
#include "scripting/api/ScriptingIDs.h"

namespace scripting {
namespace {

// Ends the handler when the utilities are absent, so callers use the result without a test.
InterfacePtr<IQVGeneralUtils> General() {
    auto utils = QueryUtils<IQVGeneralUtils>();
    if (!utils)
        Fail(kFailure);
    return utils;
}

ErrorCode Answered(const ScriptRequest& request, ScriptData::List values) {
    request.Answer(ScriptData::FromList(std::move(values)));
    return kSuccess;
}

/// A page number from 1, or a page of the document.
int32 ReadPagePosition(const ScriptRequest& request, const IPageList& pages) {
    const ScriptData& value = request.Value(kPagePositionParameter);
    int32 position = 0;
    // IndexOf counts from 0 and the position from 1: the page at index 2 becomes position 3. An
    // object without a reference, or a page of another document, ends the handler.
    if (value.GetType() == ScriptDataType::Object) {
        const UIDRef page = ::GetUIDRef(value.QueryObject().get());
        const auto index = page.IsNull() ? std::nullopt : pages.IndexOf(page.uid);
        if (!index)
            Fail(kPagePositionError);
        position = *index + 1;
    } else if (value.GetType() == ScriptDataType::Int32 || value.GetType() == ScriptDataType::Double) {
        // A number that cannot be read as an integer becomes 0, which the range test below
        // refuses.
        position = value.GetInt32().value_or(0);
    } else {
        Fail(ScriptUtils::ReportInvalidParameter(&request.Data(), kPagePositionParameter.id()));
    }
    // In a document of four pages 1 to 4 pass, while 0 and 5 end the handler. Callers can thus
    // subtract 1 and have a valid index.
    if (position < 1 || position > pages.GetPageCount())
        Fail(kPagePositionError);
    return position;
}

} // namespace

ErrorCode UpdatePageLinks(ScriptRequest& request) {
    const auto core = RequireCoreUtils();
    const UIDRef document = ReadDocument(request);
    const auto pages = InterfacePtr<IPageList>(Instantiate<IDocument>(document));
    if (!pages)
        return kFailure;
    const int32 position = ReadPagePosition(request, *pages);
    return core->UpdatePage({document.database, pages->GetNthPageUID(position - 1)});
}

// Finds out what the object is by trying one kind after another: document, book, text range, whole
// story. The first that fits decides, so the order matters.
ErrorCode UpdateAllLinks(ScriptRequest& request) {
    const auto core = RequireCoreUtils();
    const auto object = request.Object(kUpdateTargetParameter);
    const UIDRef ref = ::GetUIDRef(object.get());
    // The null test has to come first, since the rest reads the reference's database. Comparing
    // with the root UID keeps a page or a frame from being taken for its whole document.
    if (!ref.IsNull() && ref.uid == ref.database->GetRootUID() && DocumentUtils::QueryDocument(ref.database))
        return core->UpdateDocument(ref.database);
    if (const auto book = Instantiate<IBook>(ref))
        return UpdateBookDocuments(*book, *core);
    // The range is asked of the script object itself, because the reference carries no range.
    // Tried after the story test, a range whose reference leads to a text model would be updated
    // as the whole story.
    if (const auto text = TextPlaceOf(object.get()))
        return core->UpdateText(text->first, text->second);
    // A story is updated over its full length: 120 characters give the range from 0 to 120.
    if (const auto story = Instantiate<ITextModel>(ref))
        return core->UpdateText(ref, {0, story->GetLength()});
    return kFailure;
}

ErrorCode UpdateDocumentLinks(ScriptRequest& request) {
    const auto core = RequireCoreUtils();
    return core->UpdateDocument(ReadDocument(request).database);
}

// Only the first item of the list is updated. The test for an empty list has to stay before
// front(), which needs at least one element.
ErrorCode UpdateItemLinks(ScriptRequest& request) {
    const auto core = RequireCoreUtils();
    const UIDList items = ReadPageItems(request);
    if (items.uids.empty())
        return kFailure;
    return core->UpdatePageItems({items.database, {items.uids.front()}});
}

ErrorCode UpdateLinksAtPoint(ScriptRequest& request) {
    const auto core = RequireCoreUtils();
    const auto item = request.Object(kPointItemParameter);
    const PMRect box = PageItemUtils::GetSpreadBounds(::GetUIDRef(item.get()));
    const double x = request.Number(kPointXParameter), y = request.Number(kPointYParameter);
    // The edges count as inside: with a box from 10 to 110, an x of 110 still updates and 111 does
    // not. A point outside is no error; the call succeeds and changes nothing.
    if (x < box.left || x > box.right || y < box.top || y > box.bottom)
        return kSuccess;
    return core->UpdatePageItems(PageItemsOf(item.get()));
}

ErrorCode UpdatePagesLinks(ScriptRequest& request) {
    const auto core = RequireCoreUtils();
    const UIDRef ref = ::GetUIDRef(request.Object(kPagesDocumentParameter).get());
    const PMString text = request.Text(kPagesParameter);
    // An empty text means the whole document and needs neither the page list nor a sequence.
    if (text.empty())
        return core->UpdateDocument(ref.database);
    const auto pages =
        InterfacePtr<IPageList>(Instantiate<IDocument>({ref.database, ref.database->GetRootUID()}));
    const auto named = pages ? pages->PagesOfRange(text) : std::nullopt;
    if (!named)
        return kPagesNotFoundError;
    // Groups the page updates under one name. A failing page returns before MarkSucceeded, so the
    // sequence ends without being marked as a success and the remaining pages are not tried.
    AbortableSequence sequence("Update pages");
    for (const UID page : *named) {
        if (const ErrorCode code = core->UpdatePage({ref.database, page}))
            return code;
    }
    sequence.MarkSucceeded();
    return kSuccess;
}

// Answers a flat list with eight values per tag, so the tag at index n starts at 8n. Scripts
// depend on this order and count.
ErrorCode ListPageItemTags(ScriptRequest& request) {
    const UIDList items = ReadPageItems(request);
    ScriptData::List values;
    for (const core::TagEntry& tag : General()->ListPageItemTags(items)) {
        values.push_back(ScriptData::FromText(tag.dataSource));
        values.push_back(ScriptData::FromText(tag.key));
        values.push_back(ScriptData::FromText(tag.field));
        values.push_back(ScriptData::FromInt32(tag.kind));
        values.push_back(ScriptData::FromDouble(tag.bounds.left));
        values.push_back(ScriptData::FromDouble(tag.bounds.top));
        // The size is given and not the far corner: bounds with left 10, top 20, right 60 and
        // bottom 50 give 10, 20, 50, 30.
        values.push_back(ScriptData::FromDouble(tag.bounds.Width()));
        values.push_back(ScriptData::FromDouble(tag.bounds.Height()));
    }
    return Answered(request, std::move(values));
}

// Answers a flat list of three texts per tag: data source, key, field. The tags come from the
// given range or, failing that, from the selection in the front document, be it text or page
// items.
ErrorCode ListTextTags(ScriptRequest& request) {
    const auto utils = General();
    std::vector<std::vector<PMString>> records;
    const auto from = TextPlaceOf(request.Object(kRangeStartParameter).get());
    const auto to = TextPlaceOf(request.Object(kRangeEndParameter).get());
    // Both places must be in one story and the second must start after the first: 4 and 9 give the
    // range from 4 to 9. Equal or reversed places are not reported as an error but lead to the
    // selection.
    if (from && to && from->first == to->first && to->second.start > from->second.start) {
        records = utils->ListTextRangeTags(from->first, {from->second.start, to->second.start});
    } else {
        // Without a range in one story, the tags of the front document's selection.
        const auto documents = QuerySessionInterface<IDocumentList>();
        IDataBase* front = documents ? documents->GetFrontDocument() : nullptr;
        const auto selection =
            front ? Instantiate<ISelection>({front, front->GetRootUID()}) : InterfacePtr<ISelection>();
        if (!selection)
            return kFailure;
        if (selection->GetKind() == SelectionKind::Text) {
            records = utils->ListTextRangeTags({front, selection->GetTextStory()}, selection->GetTextRange());
        } else {
            // Page item tags are cut down to the same three texts; their kind and bounds are left
            // out, so both sources can share the loop below.
            for (const core::TagEntry& tag :
                 utils->ListPageItemTags(UIDList{front, selection->GetPageItems()}))
                records.push_back({tag.dataSource, tag.key, tag.field});
        }
    }
    ScriptData::List values;
    // Records are answered last to first: for A, B, C the list begins with the three texts of C.
    // The inner loop reads indices 0 to 2, so a record needs at least three entries.
    for (auto record = records.rbegin(); record != records.rend(); ++record) {
        for (std::size_t i = 0; i < 3; ++i)
            values.push_back(ScriptData::FromText((*record)[i]));
    }
    return Answered(request, std::move(values));
}

ErrorCode TagPageItems(ScriptRequest& request) {
    const auto core = RequireCoreUtils();
    const UIDList items = ReadPageItems(request);
    // The field goes before the key here and in TagText, while the listing methods give the key
    // before the field.
    return core->TagPageItems(items, request.Text(kTagSourceParameter), request.Text(kTagFieldParameter),
                              request.Text(kTagKeyParameter));
}

ErrorCode TagText(ScriptRequest& request) {
    const auto core = RequireCoreUtils();
    // Only the start of the place is used; the length parameter says how far the tag reaches, even
    // if the object itself covers a range.
    const auto place = TextPlaceOf(request.Object(kTextStartParameter).get());
    return core->CreateTextTag(place->first, place->second.start, request.Integer(kTextLengthParameter),
                               request.Text(kTagSourceParameter), request.Text(kTextFieldParameter),
                               request.Text(kTextKeyParameter));
}

ErrorCode ExportPageItems(ScriptRequest& request) {
    const auto utils = General();
    const UIDList items = ReadPageItems(request);
    const IDFile file = request.File(kExportItemsFileParameter);
    core::ExportCount count;
    if (const ErrorCode code = utils->ExportPageItems(file, items, count))
        return ReportError(code, "The page items could not be written to " + file.GetPath() + ".");
    // The script gets two numbers in this order: the items and the tags that the export counted.
    return Answered(request, {ScriptData::FromInt32(count.items), ScriptData::FromInt32(count.tags)});
}

ErrorCode RunScript(ScriptRequest& request) {
    return RunScriptFile(request, kRunScriptParameter);
}

// Writes the text as UTF-8 to the file set in the product's preferences. The preferences stay held
// while the file is used, since the reference may point into them.
ErrorCode WriteMessage(ScriptRequest& request) {
    const PMString text = request.Text(kMessageParameter);
    const auto prefs = QueryWorkspaceInterface<IQVProductPrefs>();
    if (!prefs)
        return kFailure;
    const IDFile& file = prefs->GetMessageFile();
    // Without a message file there is nowhere to write: nothing to do.
    if (file.empty())
        return kSuccess;
    FileError error;
    if (!FileUtils::WriteFileAtomically(file, text.ToUTF8(), &error)) {
        return ReportError(kFailure,
                           PMString("The message file cannot be written: ") + PMString(error.message));
    }
    return kSuccess;
}

ErrorCode StoreDataSources(ScriptRequest&) {
    const auto sources = QueryWorkspaceInterface<IQVWorkspaceDataSources>();
    if (!sources)
        return kFailure;
    // The first source that cannot be stored ends the loop with its message; those stored before
    // it are not undone here, and those after it are not tried.
    for (const PMString& name : sources->GetDataSourceNames()) {
        PMString message;
        if (const ErrorCode code = sources->StoreDataSource(name, message))
            return ReportError(code, message);
    }
    return kSuccess;
}

// Separates two outcomes: an unknown name gives kDataSourceNotFoundError, and a known source
// without an existing file gives core::kSourceFileMissingError.
ErrorCode CheckDataSourceFile(ScriptRequest& request) {
    const auto sources = QueryWorkspaceInterface<IQVWorkspaceDataSources>();
    if (!sources)
        return kFailure;
    const auto source = sources->FindDataSource(request.Text(kCheckedSourceParameter));
    if (!source)
        return kDataSourceNotFoundError;
    // The file a data source reads is the one its provider describes it by.
    const auto provider = InterfacePtr<IQVDataProvider>(source.get());
    // A source without a provider gets an empty path and so counts as having no file. So does one
    // whose description is not the path of an existing file.
    const PMString path = provider ? provider->GetSourceDescription() : PMString();
    return !path.empty() && IDFile(path).Exists() ? kSuccess : core::kSourceFileMissingError;
}

// Takes no parameters: it does for the front document what UpdateDocumentLinks does for a given
// one, and fails when no document is in front.
ErrorCode UpdateFrontDocument(ScriptRequest&) {
    const auto documents = QuerySessionInterface<IDocumentList>();
    IDataBase* front = documents ? documents->GetFrontDocument() : nullptr;
    if (!front)
        return kFailure;
    return RequireCoreUtils()->UpdateDocument(front);
}

} // namespace scripting
