/*
 * Turns script values into database references, page indexes and item lists for the handlers.
 * ReadValue, DocumentOf and ReadPageIndex answer none or null and leave the error to the caller,
 * while RequiredPageItems and FailWithMessage end the handler through Fail.
 */
#include "pagination/PaginationReaders.h"

#include "frame/ParameterReaders.h"
#include "host/api/Document.h"
#include "host/api/PageItems.h"
#include "pagination/PaginationIDs.h"
#include "scripting/api/ScriptingIDs.h"

namespace scripting {

bool HasHierarchy(const IScript& object) {
    const UIDRef item = ::GetUIDRef(&object);
    return !item.IsNull() && Instantiate<IHierarchy>(item);
}

std::optional<ScriptData> ReadValue(const ScriptRequest& request, const ScriptParameter& parameter) {
    if (!request.Has(parameter))
        return std::nullopt;
    return request.Value(parameter);
}

IDataBase* DocumentOf(const IScript* object) {
    const UIDRef ref = ::GetUIDRef(object);
    // The database alone is not enough: one that belongs to no document gives null.
    return !ref.IsNull() && DocumentUtils::QueryDocument(ref.database) ? ref.database : nullptr;
}

std::optional<int32> ReadPageIndex(const ScriptRequest& request, const ScriptParameter& parameter,
                                   IDataBase* document) {
    const auto value = ReadValue(request, parameter);
    const auto pages =
        document ? Instantiate<IPageList>({document, document->GetRootUID()}) : InterfacePtr<IPageList>();
    if (!value || !pages)
        return std::nullopt;
    // Of five pages, number 3 gives index 2, while 0 and 6 give none.
    if (const auto number = value->GetInt32()) {
        if (*number < 1 || *number > pages->GetPageCount())
            return std::nullopt;
        return *number - 1;
    }
    const UIDRef page = ::GetUIDRef(value->QueryObject().get());
    // A UID has meaning only within its database, so a page of another document must be turned
    // away before the lookup.
    if (page.database != document)
        return std::nullopt;
    return pages->IndexOf(page.uid);
}

UIDList RequiredPageItems(const ScriptRequest& request, const ScriptParameter& parameter) {
    const ScriptData& value = request.Value(parameter);
    const ScriptData::List values =
        value.GetType() == ScriptDataType::List ? *value.GetList() : ScriptData::List{value};
    UIDList items;
    for (const ScriptData& each : values) {
        const UIDRef item = ::GetUIDRef(each.QueryObject().get());
        // The first item sets the database and each later one has to match it, since the list
        // holds a single database for all its UIDs.
        if (items.database && items.database != item.database)
            Fail(ScriptUtils::ReportInvalidParameter(&request.Data(), parameter.id()));
        items.database = item.database;
        items.uids.push_back(item.uid);
    }
    // An empty list from the script skips the loop and is caught here, so callers can rely on at
    // least one item.
    if (items.uids.empty())
        Fail(ScriptUtils::ReportInvalidParameter(&request.Data(), parameter.id()));
    return items;
}

void FailWithMessage(ErrorCode code, const PMString& message) {
    Fail(ReportError(code, message));
}

} // namespace scripting
