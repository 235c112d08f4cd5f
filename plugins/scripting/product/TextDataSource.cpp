// app.quorvel.createTextDataSource: a data source of a delimited text file, made without a dialog. Its
// first read makes its records; a file that cannot be read with the separators given makes no data
// source, and any failure leaves nothing behind.
#include "core/api/IQVDataProvider.h"
#include "core/api/IQVDataSourceUtils.h"
#include "frame/DataSourceLookup.h"
#include "frame/ScriptIDs.h"
#include "host/api/Services.h"
#include "host/api/Session.h"
#include "product/ProductHandlers.h"
#include "scripting/api/ScriptingIDs.h"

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

/// The first read of a new data source, which makes its records: the file is read once. The key fields
/// are marked by their names as the file writes them; the reader's own reason for a file it cannot read
/// reaches the script.
ErrorCode ReadNewSource(IQVDataSourceState& source, const PMString& path, const PMString& keyFields,
                        PMString& message) {
    if (source.OpenDataSource(OpenMode::Read, message) != kSuccess || !source.IsDataSourceOpen())
        return IDFile(path).Exists() ? kPreviewFailedError : kFileNotFoundError;
    const auto fields = RequireOn<IQVFieldList>(&source);
    if (fields->GetCount() == 0) {
        message = PMString("The file \"") + path + PMString("\" is empty: it holds no field names.");
        return kPreviewFailedError;
    }
    const std::vector<PMString> names = KeyFieldNames(keyFields);
    // The read keyed every record by its row, as a source without key fields is keyed: only the
    // settings that the read found are stored.
    if (names.empty() && fields->GetKeyFieldIndexes().empty())
        return source.ApplyChanges(ChangeKind::DataSourceSettings, message);
    std::vector<PMString> keys;
    for (const PMString& name : names) {
        const IQVFieldDefinition* definition = fields->FindFieldDefinition(name);
        if (!definition) {
            message = PMString("There is no key field '") + name + PMString("' in ") + source.GetName() +
                      PMString(" (") + FieldNamesOf(*fields) + PMString(").");
            return kKeyFieldNotFoundError;
        }
        keys.push_back(definition->GetName());
    }
    return source.SetKeyFields(keys, message);
}

} // namespace

ErrorCode CreateTextDataSource(ScriptRequest& request) {
    PMString name = request.Text(kSourceNameParameter);
    const PMString path = request.Text(kPathParameter);
    const PMString fieldSeparator = request.Text(kFieldSeparatorParameter);
    const PMString recordSeparator = RecordSeparator(request.Text(kRecordSeparatorParameter));
    const PMString keyFields = request.Text(kKeyFieldsParameter);
    const auto format = FormatName(request.OptionalText(kEncodingParameter));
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
        Fail(kFileNotFoundError, PMString("The file \"") + path + PMString("\" does not exist."));
    if (std::filesystem::is_directory(IDFile(path).path()))
        Fail(kFileNotFoundError, PMString("\"") + path + PMString("\" is a folder, not a text file."));

    // Until the workspace takes it, the new provider boss goes with its last reference.
    const auto boss = utilities->CreateProvider(kTextProviderID);
    const auto provider = RequireOn<IQVDataProvider>(boss.get());
    provider->SetSourcePath(path);
    Apply(*provider, "fieldsep", fieldSeparator);
    Apply(*provider, "recordsep", recordSeparator);
    Apply(*provider, "header", PMString("true"));
    if (format)
        Apply(*provider, "format", *format);

    PMString message;
    if (const ErrorCode code = sources->AddDataSource(boss.get(), name, message))
        return ReportError(code, message);
    const auto source = sources->FindDataSource(name);
    const ErrorCode code = source ? ReadNewSource(*source, path, keyFields, message) : kFailure;
    const auto object = code == kSuccess ? MakeDataSourceObject(name, ScriptUtils::GetScriptRoot().get(), 0)
                                         : InterfacePtr<IScript>();
    if (!object) {
        PMString ignored;
        sources->DeleteDataSource(name, ignored);
        // The code stays what it is; the reader's own reason is its message.
        Fail(code == kSuccess ? kFailure : code, message);
    }
    request.Answer(ScriptData::FromObject(object.get()));
    return kSuccess;
}

} // namespace scripting
