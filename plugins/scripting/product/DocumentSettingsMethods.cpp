// The product object's methods on a document's own settings (its versions and its data source), on the
// product's text pair, and those whose work this host has no part to do.
#include "core/api/IQVDataSourceState.h"
#include "core/api/IQVDocumentSettings.h"
#include "core/api/IQVFormattingRules.h"
#include "core/api/IQVProductPrefs.h"
#include "core/api/IQVWorkspaceDataSources.h"
#include "frame/ParameterReaders.h"
#include "frame/StringHelpers.h"
#include "host/api/Document.h"
#include "host/api/PageItems.h"
#include "host/api/Session.h"
#include "product/DocumentReaders.h"
#include "product/ProductHandlers.h"
#include "scripting/api/ScriptingIDs.h"

namespace scripting {
namespace {

/// 'pQVD': the settings on the document's root. Absent: kFailure; not a document: kNotADocumentError.
InterfacePtr<IQVDocumentSettings> RequireDocumentSettings(const ScriptRequest& request) {
    ScriptData value;
    if (request.Data().ReadRequestParameter(kDocumentParameter.id, value) != kSuccess)
        Fail(kFailure);
    const UIDRef ref = ::GetUIDRef(value.QueryObject().get());
    if (ref.IsNull() || ref.uid != ref.database->GetRootUID() || !DocumentUtils::QueryDocument(ref.database))
        Fail(kNotADocumentError);
    auto settings = Instantiate<IQVDocumentSettings>(ref);
    if (!settings)
        Fail(kFailure);
    return settings;
}

PMString RequiredText(const ScriptRequest& request, ScriptID id) {
    PMString text;
    if (ReadStringParameter(&request.Data(), id, text) != kSuccess)
        Fail(kValueMissingOrWrongError);
    return text;
}

std::optional<PMString> OptionalText(const ScriptRequest& request, ScriptID id) {
    PMString text;
    if (ReadStringParameter(&request.Data(), id, text) != kSuccess)
        return std::nullopt;
    return text;
}

std::vector<PMString> CommaList(const PMString& text) {
    std::vector<PMString> pieces;
    SplitString(text, U',', pieces);
    return pieces;
}

} // namespace

ErrorCode SetDocumentVersions(ScriptRequest& request) {
    const auto document = RequireDocumentSettings(request);
    core::DocumentSettings settings = document->GetSettings();
    settings.firstAxis = RequiredText(request, ScriptID("QVp1"));
    settings.firstValues = CommaList(RequiredText(request, ScriptID("QVp2")));
    settings.secondAxis = RequiredText(request, ScriptID("QVp3"));
    settings.secondValues = CommaList(RequiredText(request, ScriptID("QVp4")));
    settings.firstChoice = OptionalText(request, ScriptID("QVp5")).value_or(core::kDefaultVersion);
    settings.secondChoice = OptionalText(request, ScriptID("QVp6")).value_or(core::kDefaultVersion);
    if (const auto description = OptionalText(request, ScriptID("QVp7")))
        settings.description = *description;
    settings.versionsOn = OptionalFlag(request, ScriptID("QVp8"));
    return document->SetSettings(settings);
}

ErrorCode SetDocumentDataSource(ScriptRequest& request) {
    const auto document = RequireDocumentSettings(request);
    const ScriptID parameter("pDSX");
    PMString name;
    if (ReadStringParameter(&request.Data(), parameter, name) == kSuccess) {
        const auto sources = QueryWorkspaceInterface<IQVWorkspaceDataSources>();
        if (!sources)
            return kFailure;
        if (!sources->FindDataSource(name))
            return kDataSourceNotFoundError;
    } else {
        // A data-source object names its source itself.
        const auto object = ReadOptionalObjectParameter(parameter, &request.Data(), true);
        if (!object)
            return kFailure;
        const InterfacePtr<IStringData> objectName(object.get());
        if (!objectName || !object->IsObjectType(ScriptID("QVDS")))
            return ScriptUtils::ReportInvalidParameter(&request.Data(), parameter);
        name = objectName->GetString();
    }
    core::DocumentSettings settings = document->GetSettings();
    settings.dataSource = name;
    return document->SetSettings(settings);
}

ErrorCode FindDocumentVersion(ScriptRequest& request) {
    const auto document = RequireDocumentSettings(request);
    const core::VersionSlot slot(RequiredText(request, ScriptID("QVp1")),
                                 RequiredText(request, ScriptID("QVp2")));
    IDataBase* database = ::GetUIDRef(document.get()).database;
    ScriptData::List found;
    for (const UID item : document->FindVersionItems(slot)) {
        if (const auto script = Instantiate<IScript>({database, item}))
            found.push_back(ScriptData::FromObject(script.get()));
    }
    request.Answer(ScriptData::FromList(std::move(found)));
    return kSuccess;
}

ErrorCode SetProductTextPair(ScriptRequest& request) {
    const PMString first = request.Required({ScriptID("QVp1"), "first"});
    const PMString second = request.Required({ScriptID("QVp2"), "second"});
    const auto prefs = QueryWorkspaceInterface<IQVProductPrefs>();
    if (!prefs)
        return kFailure;
    return prefs->SetTextPair(first, second);
}

// The methods below check what they are given as their callers rely on, then answer that the work is not
// this host's: it lies with the core's document imports and job utility, which this host does not have.

ErrorCode CreateDataSourceFromTexts(ScriptRequest& request) {
    for (const ScriptID id : {ScriptID("pnam"), ScriptID("path"), ScriptID("fnam")}) {
        ScriptData value;
        if (request.Data().ReadRequestParameter(id, value) != kSuccess || !value.GetPMString())
            return kFailure;
    }
    return kNotSupportedError;
}

ErrorCode ImportDocumentFile(ScriptRequest& request) {
    ReadDocument(request);
    PMString path;
    if (ReadStringParameter(&request.Data(), ScriptID("path"), path) != kSuccess)
        return kFileParameterError;
    OptionalFlag(request, ScriptID("pIHF"));
    return kNotSupportedError;
}

ErrorCode ImportDocumentFiles(ScriptRequest& request) {
    ReadDocument(request);
    PMString first, second;
    if (ReadStringParameter(&request.Data(), ScriptID("path"), first) != kSuccess || !IDFile(first).Exists())
        return kFileParameterError;
    if (ReadStringParameter(&request.Data(), ScriptID("pELP"), second) != kSuccess)
        return kFileParameterError;
    return kNotSupportedError;
}

ErrorCode AddDocumentText(ScriptRequest& request) {
    ScriptData value;
    if (request.Data().ReadRequestParameter(kDocumentParameter.id, value) != kSuccess)
        return kFailure;
    if (!value.QueryObject())
        return kNotADocumentError;
    RequiredText(request, ScriptID("QVp1"));
    return kNotSupportedError;
}

ErrorCode SendFrameText(ScriptRequest& request) {
    if (ReadPageItems(request).uids.empty())
        return kFailure;
    return kNotSupportedError;
}

ErrorCode ImportRulesFile(ScriptRequest& request) {
    ScriptData value;
    if (request.Data().ReadRequestParameter(kDocumentParameter.id, value) != kSuccess || !value.QueryObject())
        return kNotADocumentError;
    ScriptData file;
    if (request.Data().ReadRequestParameter(ScriptID("pPat"), file) != kSuccess ||
        file.GetType() != ScriptDataType::File || !file.GetFile())
        return kFailure;
    // Rules files belong to the pagination panels of a desktop host.
    return kNotSupportedError;
}

ErrorCode MakeRecordFilter(ScriptRequest& request) {
    const auto object = ReadOptionalObjectParameter(ScriptID("pEIp"), &request.Data(), true);
    if (!object)
        return kValueMissingOrWrongError;
    RequiredText(request, ScriptID("QVp1"));
    RequiredText(request, ScriptID("QVp2"));
    // The rule that concerns a page item is its own or that of the nearest group around it that has one.
    for (UIDRef item = ::GetUIDRef(object.get()); !item.IsNull();) {
        const auto rules = Instantiate<IQVFormattingRuleData>(item);
        // A record filter made from a rule is kept by the pagination panels of a desktop host.
        if (rules && !rules->FindRules().empty())
            return kNotSupportedError;
        const auto hierarchy = Instantiate<IHierarchy>(item);
        item = {item.database, hierarchy ? hierarchy->GetParentUID() : kInvalidUID};
    }
    return kSuccess;
}

} // namespace scripting
