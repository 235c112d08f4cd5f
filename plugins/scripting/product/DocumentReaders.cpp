#include "product/DocumentReaders.h"

#include "frame/ParameterReaders.h"
#include "host/api/Alerts.h"
#include "host/api/Document.h"
#include "host/api/DocumentIDs.h"
#include "host/api/PageItems.h"
#include "host/api/Session.h"
#include "scripting/api/ScriptingIDs.h"

namespace scripting {

UIDList ReadPageItems(const ScriptRequest& request) {
    ScriptData value;
    if (request.Data().ReadRequestParameter(kPageItemsParameter.id, value) != kSuccess)
        Fail(ScriptUtils::ReportMissingParameter(&request.Data(), kPageItemsParameter.id));
    ScriptData::List values;
    if (auto list = value.GetList()) {
        values = std::move(*list);
    } else {
        values.push_back(value);
    }
    UIDList items;
    for (const ScriptData& each : values) {
        const UIDRef ref = ::GetUIDRef(each.QueryObject().get());
        const ClassID kind = ref.IsNull() ? ClassID() : ref.database->GetClass(ref.uid);
        if ((kind != kTextFrameBoss && kind != kGroupBoss) ||
            (items.database && items.database != ref.database))
            Fail(kNotAnObjectError);
        items.database = ref.database;
        items.uids.push_back(ref.uid);
    }
    return items;
}

UIDRef ReadDocument(const ScriptRequest& request) {
    ScriptData value;
    if (request.Data().ReadRequestParameter(kDocumentParameter.id, value) != kSuccess)
        Fail(ScriptUtils::ReportMissingParameter(&request.Data(), kDocumentParameter.id));
    IDataBase* document = DocumentItself(value.QueryObject().get());
    if (!document)
        Fail(kNotADocumentError);
    return {document, document->GetRootUID()};
}

bool OptionalFlag(const ScriptRequest& request, ScriptID id) {
    ScriptData value;
    if (request.Data().ReadRequestParameter(id, value) != kSuccess)
        return false;
    return value.GetBoolean().value_or(false);
}

bool PointOnPageItem(const ScriptRequest& request) {
    ScriptData y, x;
    if (request.Data().ReadRequestParameter(ScriptID("DVyy"), y) != kSuccess || !y.GetDouble() ||
        request.Data().ReadRequestParameter(ScriptID("DVxx"), x) != kSuccess || !x.GetDouble())
        Fail(kValueMissingOrWrongError);
    ScriptData item;
    if (request.Data().ReadRequestParameter(kPageItemsParameter.id, item) != kSuccess)
        Fail(ScriptUtils::ReportMissingParameter(&request.Data(), kPageItemsParameter.id));
    const UIDRef ref = ::GetUIDRef(item.QueryObject().get());
    if (ref.IsNull() || !Instantiate<IGeometry>(ref))
        Fail(kNotAnObjectError);
    const PMRect box = PageItemUtils::GetSpreadBounds(ref);
    const double px = *x.GetDouble(), py = *y.GetDouble();
    return px >= box.left && px <= box.right && py >= box.top && py <= box.bottom;
}

ErrorCode RunScriptFile(const ScriptRequest& request, const PMString& dataSource) {
    AlertsOn alerts;
    ScriptData value;
    if (request.Data().ReadRequestParameter(ScriptID("path"), value) != kSuccess)
        return kFailure;
    std::optional<IDFile> file = value.GetType() == ScriptDataType::File ? value.GetFile() : std::nullopt;
    if (!file) {
        const auto path = value.GetPMString();
        if (!path)
            return ScriptUtils::ReportInvalidParameter(&request.Data(), ScriptID("path"));
        file = IDFile(*path);
        const ISession* session = GetExecutionContextSession();
        if (file->path().is_relative() && !dataSource.empty() && session && session->GetWorkspaceFolder())
            file = IDFile(*session->GetWorkspaceFolder() / "Scripts" / dataSource.ToUTF8() / file->path());
    }
    if (!file->Exists())
        return kFileNotFoundError;
    const ScriptResult result = ::RunScriptFile(*file, std::vector<ScriptData>{});
    return result.succeeded ? kSuccess : ReportError(kFailure, PMString(result.error));
}

std::optional<std::pair<UIDRef, TextRange>> TextPlaceOf(const IScript* object) {
    const auto data = InterfacePtr<ITextRangeData>(object);
    if (!data || !Instantiate<ITextModel>(data->GetStory()))
        return std::nullopt;
    return std::pair{data->GetStory(), data->GetRange()};
}

} // namespace scripting
