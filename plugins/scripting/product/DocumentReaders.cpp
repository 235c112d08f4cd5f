/*
 * Turns script objects into the references the document handlers work with, and does the longer
 * work of updating a book and running a script file. The yes-or-no tests serve as conditions on
 * parameters. Readers such as ReadPageItems end the handler through Fail on unusable input, so
 * callers need no further test; TextPlaceOf returns an empty result instead and leaves the
 * decision to its caller.
 */
#include "product/DocumentReaders.h"

#include "frame/ParameterReaders.h"
#include "host/api/Alerts.h"
#include "host/api/Books.h"
#include "host/api/Document.h"
#include "host/api/DocumentIDs.h"
#include "host/api/HostIDs.h"
#include "host/api/PageItems.h"
#include "host/api/Session.h"

namespace scripting {

InterfacePtr<IQVCoreUtils> RequireCoreUtils() {
    auto core = QueryUtils<IQVCoreUtils>();
    if (!core)
        Fail(kFailure);
    return core;
}

// A book gives only names, so they are matched against the open documents. The first name without
// an open document, or the first failed update, returns before MarkSucceeded.
ErrorCode UpdateBookDocuments(const IBook& book, IQVCoreUtils& core) {
    const auto documents = QuerySessionInterface<IDocumentList>();
    if (!documents)
        return kFailure;
    AbortableSequence sequence("Update book");
    for (const PMString& name : book.GetDocumentNames()) {
        IDataBase* found = nullptr;
        // The search stops at the first match; of two open documents with the same name the one
        // with the lower index is updated.
        for (int32 i = 0; i < documents->GetDocCount() && !found; ++i) {
            if (documents->GetNthDoc(i)->GetName() == name)
                found = documents->GetNthDoc(i);
        }
        if (!found)
            return ReportError(kFailure, "The book's document \"" + name + "\" is not open.");
        if (const ErrorCode code = core.UpdateDocument(found))
            return code;
    }
    sequence.MarkSucceeded();
    return kSuccess;
}

bool IsPageItem(const IScript& object) {
    const UIDRef ref = ::GetUIDRef(&object);
    // A null reference gets the default class without its database being read. Only text frames
    // and groups count as page items.
    const ClassID kind = ref.IsNull() ? ClassID() : ref.database->GetClass(ref.uid);
    return kind == kTextFrameBoss || kind == kGroupBoss;
}

bool HasGeometry(const IScript& object) {
    const UIDRef ref = ::GetUIDRef(&object);
    return !ref.IsNull() && Instantiate<IGeometry>(ref);
}

bool IsTextPlace(const IScript& object) {
    return TextPlaceOf(&object).has_value();
}

bool IsInDocument(const IScript& object) {
    return !::GetUIDRef(&object).IsNull();
}

// Keeps the order and any duplicates of the list. An empty list gives no UIDs and a null database.
UIDList ReadPageItems(const ScriptRequest& request) {
    UIDList items;
    for (const ScriptData& each : request.List(kPageItemsParameter)) {
        const UIDRef ref = ::GetUIDRef(each.QueryObject().get());
        // The first item sets the database and the others must share it, because a UIDList holds
        // just one.
        if (items.database && items.database != ref.database)
            Fail(kNotAnObjectError);
        items.database = ref.database;
        items.uids.push_back(ref.uid);
    }
    return items;
}

UIDRef ReadDocument(const ScriptRequest& request, const ScriptParameter& parameter) {
    IDataBase* document = request.Document(parameter);
    if (!document)
        Fail(kNotADocumentError);
    return {document, document->GetRootUID()};
}

UIDList PageItemsOf(const IScript* item) {
    if (!item || !IsPageItem(*item))
        Fail(kNotAnObjectError);
    const UIDRef ref = ::GetUIDRef(item);
    return {ref.database, {ref.uid}};
}

ErrorCode RunScriptFile(const ScriptRequest& request, const ScriptParameter& script) {
    // Lives until the function returns and so covers the whole script run.
    AlertsOn alerts;
    const ScriptData& value = request.Value(script);
    std::optional<IDFile> file = value.GetType() == ScriptDataType::File ? value.GetFile() : std::nullopt;
    // A value that is not a file is tried as a path in text form; one that is neither is reported
    // as invalid.
    if (!file) {
        const auto path = value.GetPMString();
        if (!path)
            return ScriptUtils::ReportInvalidParameter(&request.Data(), script.id());
        file = IDFile(*path);
    }
    if (!file->Exists())
        return kFileNotFoundError;
    const ScriptResult result = ::RunScriptFile(*file, std::vector<ScriptData>{});
    return result.succeeded ? kSuccess : ReportError(kFailure, PMString(result.error));
}

std::optional<std::pair<UIDRef, TextRange>> TextPlaceOf(const IScript* object) {
    const auto data = InterfacePtr<ITextRangeData>(object);
    // Holding range data is not enough: the story must also resolve to a text model, or there is
    // no place.
    if (!data || !Instantiate<ITextModel>(data->GetStory()))
        return std::nullopt;
    return std::pair{data->GetStory(), data->GetRange()};
}

} // namespace scripting
