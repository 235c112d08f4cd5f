// The product object's methods on a document's own settings (its versions and its data source), on the
// product's text pair, and those whose work this host has no part to do.
#include "core/api/IQVDataSourceState.h"
#include "core/api/IQVDocumentSettings.h"
#include "core/api/IQVFormattingRules.h"
#include "core/api/IQVProductPrefs.h"
#include "core/api/IQVWorkspaceDataSources.h"
#include "frame/StringHelpers.h"
#include "host/api/Document.h"
#include "host/api/PageItems.h"
#include "host/api/Session.h"
#include "product/DocumentReaders.h"
#include "product/ProductHandlers.h"
#include "scripting/api/ScriptingIDs.h"

namespace scripting {
namespace {

/// The settings on the document's root.
InterfacePtr<IQVDocumentSettings> RequireDocumentSettings(const ScriptRequest& request) {
    auto settings = Instantiate<IQVDocumentSettings>(ReadDocument(request, kSettingsDocumentParameter));
    if (!settings)
        Fail(kFailure);
    return settings;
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
    settings.firstAxis = request.Text(kFirstAxisParameter);
    settings.firstValues = CommaList(request.Text(kFirstValuesParameter));
    settings.secondAxis = request.Text(kSecondAxisParameter);
    settings.secondValues = CommaList(request.Text(kSecondValuesParameter));
    settings.firstChoice = request.Text(kFirstVersionParameter);
    settings.secondChoice = request.Text(kSecondVersionParameter);
    if (const auto description = request.OptionalText(kVersionsDescriptionParameter))
        settings.description = *description;
    settings.versionsOn = request.Flag(kVersionsOnParameter);
    return document->SetSettings(settings);
}

ErrorCode SetDocumentDataSource(ScriptRequest& request) {
    const auto document = RequireDocumentSettings(request);
    const ScriptData& given = request.Value(kDocumentSourceParameter);
    PMString name;
    if (const auto text = given.GetPMString()) {
        name = *text;
        const auto sources = QueryWorkspaceInterface<IQVWorkspaceDataSources>();
        if (!sources)
            return kFailure;
        if (!sources->FindDataSource(name))
            return kDataSourceNotFoundError;
    } else {
        // A data-source object names its source itself.
        const auto object = given.QueryObject();
        if (!object) {
            ScriptUtils::ReportMissingParameter(&request.Data(), kDocumentSourceParameter.id());
            return kFailure;
        }
        const InterfacePtr<IStringData> objectName(object.get());
        if (!objectName || !object->IsObjectType(kDataSourceClass))
            return ScriptUtils::ReportInvalidParameter(&request.Data(), kDocumentSourceParameter.id());
        name = objectName->GetString();
    }
    core::DocumentSettings settings = document->GetSettings();
    settings.dataSource = name;
    return document->SetSettings(settings);
}

ErrorCode FindDocumentVersion(ScriptRequest& request) {
    const auto document = RequireDocumentSettings(request);
    const core::VersionSlot slot(request.Text(kFirstValueParameter), request.Text(kSecondValueParameter));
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
    const auto prefs = QueryWorkspaceInterface<IQVProductPrefs>();
    if (!prefs)
        return kFailure;
    return prefs->SetTextPair(request.Text(kFirstTextParameter), request.Text(kSecondTextParameter));
}

// The methods below have their parameters checked by their rows, as their callers rely on, then answer
// that the work is not this host's: it lies with the core's document imports and job utility, which this
// host does not have.

ErrorCode CreateDataSourceFromTexts(ScriptRequest&) {
    return kNotSupportedError;
}

ErrorCode ImportDocumentFile(ScriptRequest&) {
    return kNotSupportedError;
}

ErrorCode ImportDocumentFiles(ScriptRequest& request) {
    if (!IDFile(request.Text(kFirstImportPathParameter)).Exists())
        return kFileParameterError;
    return kNotSupportedError;
}

ErrorCode AddDocumentText(ScriptRequest&) {
    return kNotSupportedError;
}

ErrorCode SendFrameText(ScriptRequest& request) {
    if (ReadPageItems(request).uids.empty())
        return kFailure;
    return kNotSupportedError;
}

ErrorCode ImportRulesFile(ScriptRequest&) {
    // Rules files belong to the pagination panels of a desktop host.
    return kNotSupportedError;
}

ErrorCode MakeRecordFilter(ScriptRequest& request) {
    // The rule that concerns a page item is its own or that of the nearest group around it that has one.
    for (UIDRef item = ::GetUIDRef(request.Object(kFilterItemParameter).get()); !item.IsNull();) {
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
