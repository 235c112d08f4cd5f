// app.quorvel.createTextDataSource: a data source of a delimited text file, made without a dialog. The
// text provider's worker previews the file's first records first, so that a file that cannot be read
// with the separators given makes no data source; the whole file is read once, when the data source
// opens, and any failure there leaves nothing behind either.
#include "core/api/IQVDataProvider.h"
#include "core/api/IQVDataSourceUtils.h"
#include "frame/DataSourceLookup.h"
#include "frame/ScriptIDs.h"
#include "host/api/Services.h"
#include "host/api/Session.h"
#include "product/ProductHandlers.h"
#include "scripting/api/ScriptingIDs.h"
#include "textfeed/api/IQVTextfeedProcessor.h"

namespace scripting {
namespace {

constexpr const char* kTextProviderID = "File";

/// Whether a provider of that ID is registered as a data provider service. Services without a provider
/// are passed over, so that one odd service does not hide the rest.
bool FindDataProviderService(const std::string& providerID) {
    const auto services = QuerySessionInterface<IK2ServiceRegistry>();
    if (!services)
        return false;
    for (int32 index = 0; index < services->GetServiceProviderCount(kDataProviderService); ++index) {
        const InterfacePtr<IPMUnknown> service(
            kAdopt, services->QueryNthServiceProvider(kDataProviderService, index));
        const InterfacePtr<IQVDataProvider> provider(service);
        if (provider && provider->GetProviderID() == providerID)
            return true;
    }
    return false;
}

/// "CR", "LF" and "CR/LF", exactly so written, stand for those characters; any other text for itself.
PMString RecordSeparator(const PMString& given) {
    if (given == PMString("CR"))
        return PMString(std::u16string(u"\r"));
    if (given == PMString("LF"))
        return PMString(std::u16string(u"\n"));
    if (given == PMString("CR/LF"))
        return PMString(std::u16string(u"\r\n"));
    return given;
}

/// The provider's name of an encoding that a script gave; none leaves it to the file.
std::optional<PMString> FormatName(const std::optional<PMString>& encoding) {
    if (!encoding)
        return std::nullopt;
    const PMString upper = encoding->ToUpper();
    if (upper == PMString("UTF8") || upper == PMString("UTF-8"))
        return PMString("UTF-8");
    if (upper == PMString("UTF16") || upper == PMString("UTF-16"))
        return PMString("UTF-16");
    return std::nullopt;
}

/// The names of the key fields: one name, or several joined by "||", ending at the first empty one.
std::vector<PMString> KeyFieldNames(const PMString& given) {
    static const PMString kJoin("||");
    std::vector<PMString> names;
    if (!given.Contains(kJoin)) {
        if (!given.empty())
            names.push_back(given);
        return names;
    }
    for (std::size_t start = 0;;) {
        const std::size_t end = given.IndexOf(kJoin, start);
        PMString name =
            given.Substring(start, end == PMString::kNotFound ? PMString::kNotFound : end - start);
        if (name.empty())
            break;
        names.push_back(std::move(name));
        if (end == PMString::kNotFound)
            break;
        start = end + kJoin.size();
    }
    return names;
}

void Apply(IQVDataProvider& provider, const char* key, const PMString& value) {
    if (!provider.ApplyOption(WideString(key), value))
        Fail(kFailure);
}

/// Reads a preview of the first records into the provider boss's own lists and marks the key fields in
/// its field list, which the first read of the data source keeps.
ErrorCode PreviewWithKeys(IPMUnknown& boss, const PMString& keyFields) {
    const auto records = RequireOn<IQVRecordSet>(&boss);
    const auto fields = RequireOn<IQVFieldList>(&boss);
    const auto processor = RequireOn<IQVTextfeedProcessor>(&boss);
    records->Clear();
    fields->Clear();
    if (!processor->LoadTextSourceFile())
        return kFileNotFoundError;
    if (!processor->PreviewTextFile() || fields->GetCount() == 0)
        return kPreviewFailedError;
    for (int32 index = 0; index < fields->GetCount(); ++index)
        fields->GetFieldDefinition(index)->SetKeyFlag(false);
    for (const PMString& name : KeyFieldNames(keyFields)) {
        IQVFieldDefinition* definition = fields->FindFieldDefinition(name);
        if (!definition)
            return kKeyFieldNotFoundError;
        definition->SetKeyFlag(true);
    }
    records->Clear();
    return kSuccess;
}

} // namespace

ErrorCode CreateTextDataSource(ScriptRequest& request) {
    PMString name = request.Required(kNameParameter);
    const PMString path = request.Required(kPathParameter);
    const PMString fieldSeparator = request.Required(kFieldSeparatorParameter);
    const PMString recordSeparator = RecordSeparator(request.Required(kRecordSeparatorParameter));
    const PMString keyFields = request.Required(kKeyFieldsParameter);
    const auto format = FormatName(request.Optional(kEncodingParameter));
    name.SetTranslatable(false);

    if (!FindDataProviderService(kTextProviderID))
        return kTextProviderMissingError;
    const auto sources = QueryWorkspaceDataSources();
    const auto utilities = QueryUtils<IQVDataSourceUtils>();
    if (!sources || !utilities)
        return kFailure;
    if (sources->DataSourceExists(name))
        return kDataSourceNameTakenError;
    if (fieldSeparator.empty() || recordSeparator.empty())
        return kPreviewFailedError;
    if (!IDFile(path).Exists())
        return kFileNotFoundError;

    // Until the workspace takes it, the new provider boss goes with its last reference.
    const auto boss = utilities->CreateProvider(kTextProviderID);
    const auto provider = RequireOn<IQVDataProvider>(boss.get());
    provider->SetSourcePath(path);
    Apply(*provider, "fieldsep", fieldSeparator);
    Apply(*provider, "recordsep", recordSeparator);
    Apply(*provider, "header", PMString("true"));
    if (format)
        Apply(*provider, "format", *format);
    if (const ErrorCode code = PreviewWithKeys(*boss, keyFields))
        return code;

    PMString message;
    if (const ErrorCode code = sources->AddDataSource(boss.get(), name, message))
        return ReportError(code, message);
    const auto source = sources->FindDataSource(name);
    ErrorCode code = source ? source->OpenDataSource(OpenMode::Read, message) : kFailure;
    if (code == kSuccess && !source->IsDataSourceOpen())
        code = kDataSourceNotOpenError;
    const auto object = code == kSuccess ? MakeDataSourceObject(name, ScriptUtils::GetScriptRoot().get(), 0)
                                         : InterfacePtr<IScript>();
    if (!object) {
        PMString ignored;
        sources->DeleteDataSource(name, ignored);
        return code == kSuccess ? kFailure : ReportError(code, message);
    }
    request.Answer(ScriptData::FromObject(object.get()));
    return kSuccess;
}

} // namespace scripting
