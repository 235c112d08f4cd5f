#include "pagination/PaginationReaders.h"

#include "frame/ParameterReaders.h"
#include "host/api/Document.h"
#include "host/api/PageItems.h"
#include "pagination/PaginationIDs.h"
#include "scripting/api/ScriptingIDs.h"

namespace scripting {

std::optional<ScriptData> ReadValue(const ScriptRequest& request, const ScriptParameterInfo& parameter) {
    ScriptData value;
    if (request.Data().ReadRequestParameter(parameter.id, value) != kSuccess ||
        value.GetType() == ScriptDataType::Empty)
        return std::nullopt;
    return value;
}

IDataBase* DocumentOf(const IScript* object) {
    const UIDRef ref = ::GetUIDRef(object);
    return !ref.IsNull() && DocumentUtils::QueryDocument(ref.database) ? ref.database : nullptr;
}

IDataBase* OptionalDocument(const ScriptRequest& request, const ScriptParameterInfo& parameter) {
    const auto value = ReadValue(request, parameter);
    if (!value)
        return nullptr;
    const auto object = value->QueryObject();
    // The document itself: a frame or a page is no document, though a document holds it.
    IDataBase* document = DocumentItself(object.get());
    if (!document)
        Fail(kNotADocumentError);
    return document;
}

IDataBase* RequiredDocument(const ScriptRequest& request, const ScriptParameterInfo& parameter) {
    if (!ReadValue(request, parameter))
        Fail(ScriptUtils::ReportMissingParameter(&request.Data(), parameter.id));
    return OptionalDocument(request, parameter);
}

std::optional<int32> ReadPageIndex(const ScriptRequest& request, const ScriptParameterInfo& parameter,
                                   IDataBase* document) {
    const auto value = ReadValue(request, parameter);
    const auto pages =
        document ? Instantiate<IPageList>({document, document->GetRootUID()}) : InterfacePtr<IPageList>();
    if (!value || !pages)
        return std::nullopt;
    if (const auto number = value->GetInt32()) {
        if (*number < 1 || *number > pages->GetPageCount())
            return std::nullopt;
        return *number - 1;
    }
    const UIDRef page = ::GetUIDRef(value->QueryObject().get());
    if (page.database != document)
        return std::nullopt;
    return pages->IndexOf(page.uid);
}

UIDList RequiredPageItems(const ScriptRequest& request, const ScriptParameterInfo& parameter, bool list) {
    const auto value = ReadValue(request, parameter);
    if (!value)
        Fail(ScriptUtils::ReportMissingParameter(&request.Data(), parameter.id));
    ScriptData::List values{*value};
    if (list && value->GetType() == ScriptDataType::List)
        values = *value->GetList();
    UIDList items;
    for (const ScriptData& each : values) {
        const UIDRef item = ::GetUIDRef(each.QueryObject().get());
        if (item.IsNull() || !Instantiate<IHierarchy>(item) ||
            (items.database && items.database != item.database))
            Fail(ScriptUtils::ReportInvalidParameter(&request.Data(), parameter.id));
        items.database = item.database;
        items.uids.push_back(item.uid);
    }
    if (items.uids.empty())
        Fail(ScriptUtils::ReportInvalidParameter(&request.Data(), parameter.id));
    return items;
}

double RequiredNumber(const ScriptRequest& request, const ScriptParameterInfo& parameter) {
    const auto value = ReadValue(request, parameter);
    if (!value)
        Fail(ScriptUtils::ReportMissingParameter(&request.Data(), parameter.id));
    auto number = value->GetDouble();
    if (!number) {
        const auto text = value->GetPMString();
        number = text ? text->ToDouble() : std::nullopt;
    }
    if (!number)
        Fail(ScriptUtils::ReportInvalidParameter(&request.Data(), parameter.id));
    return *number;
}

void FailWithMessage(ErrorCode code, const PMString& message) {
    Fail(ReportError(code, message));
}

} // namespace scripting
