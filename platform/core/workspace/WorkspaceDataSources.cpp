/*
 * Keeps the workspace's data sources as a list of names and provider objects, mirrored in one JSON
 * file. The lookups, changes and packaging first call EnsureLoaded, which reads the file once and
 * rebuilds each provider from its stored settings, info and custom fields. Adding and deleting
 * alter the list first, then Save writes the whole of it, and a failed write puts the list back. A
 * file that could not be understood is remembered as unreadable_, and from then on Save refuses to
 * overwrite it.
 */
#include "workspace/WorkspaceDataSources.h"

#include "core/api/IQVDataProvider.h"
#include "core/api/IQVDataSourceInfo.h"
#include "core/api/IQVDataSourceUtils.h"
#include "core/api/IQVDataUtils.h"
#include "core/api/IQVFieldList.h"
#include "host/api/Alerts.h"
#include "host/api/IDFile.h"
#include "host/api/Registration.h"
#include "host/api/Session.h"
#include "ids/CoreImplementations.h"
#include "info/DataSourceInfo.h"
#include "source/DataSource.h"
#include "utils/ProviderClasses.h"
#include "workspace/JsonSettings.h"

#include <algorithm>
#include <cctype>

namespace core {
namespace {

constexpr const char* kStoreName = "data-sources.json";

// A default-constructed writer is in saving mode, so the provider's ExchangeSettings fills it;
// Load uses the same call with a loading writer.
nlohmann::ordered_json ExchangeOut(IQVDataProvider& provider) {
    JsonSettingsWriter writer;
    provider.ExchangeSettings(writer);
    return writer.json();
}

/// The custom fields of a data source, in their order: the rest of its fields is the source's.
nlohmann::ordered_json StoreCustomFields(const IQVFieldList& fields) {
    nlohmann::ordered_json stored = nlohmann::ordered_json::array();
    for (int32 index = 0; index < fields.GetCount(); ++index) {
        const IQVFieldDefinition* definition = fields.GetFieldDefinition(index);
        if (definition->IsCustom()) {
            stored.push_back({{"name", definition->GetName().ToUTF8()},
                              {"value", definition->GetCustomFieldValue().ToUTF8()},
                              {"kind", static_cast<int32>(definition->GetKind())}});
        }
    }
    return stored;
}

// Entries without a name and a value as strings are skipped silently, so one malformed field does
// not stop the others.
void LoadCustomFields(IQVFieldList& fields, const nlohmann::ordered_json& stored) {
    const auto utilities = QueryUtils<IQVDataUtils>();
    if (!utilities || !stored.is_array())
        return;
    for (const auto& field : stored) {
        if (!field.is_object() || !field.contains("name") || !field["name"].is_string() ||
            !field.contains("value") || !field["value"].is_string())
            continue;
        const auto name = PMString::FromUTF8(field["name"].get<std::string>());
        const auto value = PMString::FromUTF8(field["value"].get<std::string>());
        // Checking the list as it grows keeps names unique: a field already there wins over a
        // stored one, and the first of two stored namesakes wins.
        if (!name || !value || name->empty() || fields.FindFieldDefinition(*name))
            continue;
        auto definition = utilities->NewFieldDefinition();
        definition->SetName(*name);
        definition->SetCustomFlag(true);
        definition->SetCustomFieldValue(*value);
        // Any number other than that of Number reads as Text, so no unknown kind gets into the
        // definition.
        definition->SetKind(field.value("kind", 1) == static_cast<int32>(FieldKind::Number)
                                ? FieldKind::Number
                                : FieldKind::Text);
        fields.AddFieldDefinition(std::move(definition));
    }
}

} // namespace

// Empty when WorkspacePath gives no path; Load and Save then do nothing and report no error.
std::optional<std::filesystem::path> WorkspaceDataSources::StoreFile() const {
    return WorkspacePath(kStoreName);
}

void WorkspaceDataSources::EnsureLoaded() const {
    if (loaded_)
        return;
    // Set before loading, so a call that comes back here during Load does not start a second one.
    // A failed load is not repeated either.
    loaded_ = true;
    Load();
}

void WorkspaceDataSources::Load() const {
    const auto file = StoreFile();
    // A missing file is no error: the list simply starts empty.
    if (!file || !std::filesystem::exists(*file))
        return;
    FileError error;
    const auto text = FileUtils::ReadFile(IDFile(*file), &error);
    // With exceptions turned off, a parse error yields a discarded value, which is no object. A
    // failed read yields null, so both end in the check below.
    const auto json = text ? nlohmann::ordered_json::parse(*text, nullptr, false) : nlohmann::ordered_json();
    if (!json.is_object() || !json.contains("dataSources") || !json["dataSources"].is_array()) {
        // Keeping the message also blocks Save, so the file's contents are not replaced by an
        // empty list.
        unreadable_ = PMString("The workspace's data sources in \"") + PMString(file->generic_string()) +
                      PMString("\" cannot be read") +
                      (text ? PMString(".") : PMString(": ") + PMString(error.message));
        CAlert::ErrorAlert(*unreadable_);
        return;
    }
    for (const auto& stored : json["dataSources"]) {
        if (!stored.is_object() || !stored.contains("name") || !stored["name"].is_string() ||
            !stored.contains("settings") || !stored["settings"].is_object())
            continue;
        const auto& settings = stored["settings"];
        const std::string providerID = settings.value("provider", std::string());
        InterfacePtr<IPMUnknown> boss = NewProviderBoss(providerID);
        // The provider and the state are two interfaces of the same boss, so settings loaded
        // through one belong to the object that the other names.
        InterfacePtr<IQVDataProvider> provider(boss);
        InterfacePtr<IQVDataSourceState> state(boss);
        const auto name = PMString::FromUTF8(stored["name"].template get<std::string>());
        // Find sees the entries restored so far, so the first of two stored sources with the same
        // name is kept and the second gets the warning.
        if (!provider || !state || !name || name->empty() || Find(*name)) {
            CAlert::WarningAlert(PMString("A stored data source of the provider \"") + PMString(providerID) +
                                 PMString("\" cannot be restored."));
            continue;
        }
        JsonSettingsWriter loader(settings);
        provider->ExchangeSettings(loader);
        // Stores written before the data sources had an info have no "info"; it keeps its defaults.
        if (InterfacePtr<IQVDataSourceInfo> info(boss); info && stored.contains("info"))
            LoadInfo(*info, stored["info"]);
        // Comes after the provider's settings, so names are checked against the field list as it
        // stands once those are loaded.
        if (InterfacePtr<IQVFieldList> fields(boss); fields && stored.contains("customFields"))
            LoadCustomFields(*fields, stored["customFields"]);
        // The cast is unchecked: the state of a provider boss has to be a DataSource.
        // AddDataSource relies on the same rule.
        static_cast<DataSource*>(state.get())->SetName(*name);
        entries_.push_back({*name, boss});
    }
}

// Writes every entry, whichever one changed, and does not load first. Callers must have called
// EnsureLoaded, or the file would be replaced by a list that was never filled.
ErrorCode WorkspaceDataSources::Save(PMString& message) const {
    const auto file = StoreFile();
    // Without a workspace file this counts as success, and the sources live in memory only.
    if (!file)
        return kSuccess;
    if (unreadable_) {
        message = *unreadable_ + PMString(" It is left as it is.");
        return kWorkspaceWriteError;
    }
    nlohmann::ordered_json sources = nlohmann::ordered_json::array();
    for (const Entry& entry : entries_) {
        // StoredEntry dereferences the provider, so an entry without one must not reach it.
        if (InterfacePtr<IQVDataProvider>(entry.boss))
            sources.push_back(StoredEntry(entry));
    }
    const nlohmann::ordered_json json = {{"version", 1}, {"dataSources", sources}};
    // The error is not examined because a folder that could not be made also makes the write below
    // fail, and that failure is reported.
    std::error_code ignored;
    std::filesystem::create_directories(file->parent_path(), ignored);
    FileError error;
    // The providers' settings may hold a token.
    if (!FileUtils::WriteFileAtomically(IDFile(*file), json.dump(2) + "\n", &error, FileAccess::OwnerOnly)) {
        message = PMString(error.message);
        return kWorkspaceWriteError;
    }
    return kSuccess;
}

// Shared by Save and PackageDataSource, so a package has the same form as an entry of the store.
// The entry's boss must have a provider.
nlohmann::ordered_json WorkspaceDataSources::StoredEntry(const Entry& entry) {
    InterfacePtr<IQVDataProvider> provider(entry.boss);
    nlohmann::ordered_json stored = {{"name", entry.name.ToUTF8()}, {"settings", ExchangeOut(*provider)}};
    if (InterfacePtr<IQVDataSourceInfo> info(entry.boss); info)
        stored["info"] = StoreInfo(*info);
    if (InterfacePtr<IQVFieldList> fields(entry.boss); fields)
        stored["customFields"] = StoreCustomFields(*fields);
    return stored;
}

ErrorCode WorkspaceDataSources::PackageDataSource(const PMString& name, const IDFile& folder,
                                                  bool includeSource, PMString& message) const {
    EnsureLoaded();
    const Entry* entry = Find(name);
    // An unknown name leads to a null provider, so one check covers both a missing entry and a
    // missing interface.
    const InterfacePtr<IQVDataProvider> provider(entry ? entry->boss : InterfacePtr<IPMUnknown>());
    if (!provider) {
        message = PMString("There is no data source named \"") + name + PMString("\".");
        return kDataSourceNotFoundError;
    }
    std::error_code error;
    std::filesystem::create_directories(folder.path(), error);
    // A folder that already exists sets no error, so packaging into it again goes on.
    if (error) {
        message = PMString("The folder \"") + folder.GetPath() + PMString("\" cannot be made: ") +
                  PMString(error.message());
        return kWorkspaceWriteError;
    }
    nlohmann::ordered_json package = StoredEntry(*entry);
    // A source that is no local file (a workbook's sheet, a cloud sheet) has nothing to copy.
    const std::filesystem::path source(provider->GetSourceDescription().ToUTF8());
    if (includeSource && std::filesystem::is_regular_file(source)) {
        // Only the file name is kept: "/data/items.csv" packaged into "/out" becomes
        // "/out/items.csv", with "items.csv" as sourceFile. An older copy is replaced.
        std::filesystem::copy_file(source, folder.path() / source.filename(),
                                   std::filesystem::copy_options::overwrite_existing, error);
        if (error) {
            message = PMString("The source file cannot be copied: ") + PMString(error.message());
            return kWorkspaceWriteError;
        }
        package["sourceFile"] = source.filename().generic_string();
    }
    FileError written;
    // Written after the copy, so a failed copy never leaves a new description naming a file that
    // is not there. It holds the same settings as the store, hence the same owner-only access.
    if (!FileUtils::WriteFileAtomically(IDFile(folder.path() / "data-source.json"), package.dump(2) + "\n",
                                        &written, FileAccess::OwnerOnly)) {
        message = PMString(written.message);
        return kWorkspaceWriteError;
    }
    return kSuccess;
}

// The pointer refers into entries_ and is valid only until the list next changes. It does not load
// by itself, because Load calls it too.
const WorkspaceDataSources::Entry* WorkspaceDataSources::Find(const PMString& name) const {
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [&name](const Entry& entry) { return entry.name == name; });
    return found == entries_.end() ? nullptr : &*found;
}

bool WorkspaceDataSources::DataSourceExists(const PMString& name) const {
    EnsureLoaded();
    return Find(name) != nullptr;
}

// An unknown name gives a null pointer, which callers have to test.
InterfacePtr<IQVDataSourceState> WorkspaceDataSources::FindDataSource(const PMString& name) const {
    EnsureLoaded();
    const Entry* entry = Find(name);
    return entry ? InterfacePtr<IQVDataSourceState>(entry->boss) : InterfacePtr<IQVDataSourceState>();
}

// Names come in list order: first those from the file, then added ones at the end.
std::vector<PMString> WorkspaceDataSources::GetDataSourceNames() const {
    EnsureLoaded();
    std::vector<PMString> names;
    for (const Entry& entry : entries_)
        names.push_back(entry.name);
    return names;
}

ErrorCode WorkspaceDataSources::AddDataSource(IPMUnknown* providerBoss, const PMString& name,
                                              PMString& message) {
    EnsureLoaded();
    InterfacePtr<IQVDataSourceState> state(providerBoss);
    if (!state || !InterfacePtr<IQVDataProvider>(providerBoss)) {
        message = PMString("This object is no data provider.");
        return kFailure;
    }
    if (name.empty()) {
        message = PMString("A data source needs a name.");
        return kBadNameError;
    }
    if (Find(name)) {
        message = PMString("A data source named \"") + name + PMString("\" already exists.");
        return kDataSourceExistsError;
    }
    static_cast<DataSource*>(state.get())->SetName(name);
    // Save writes entries_, so the new entry has to be in it beforehand. It is the last one, which
    // is why pop_back is enough to take it out again.
    entries_.push_back({name, InterfacePtr<IPMUnknown>(providerBoss)});
    const ErrorCode saved = Save(message);
    if (saved != kSuccess)
        entries_.pop_back();
    return saved;
}

ErrorCode WorkspaceDataSources::DeleteDataSource(const PMString& name, PMString& message) {
    EnsureLoaded();
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [&name](const Entry& entry) { return entry.name == name; });
    if (found == entries_.end()) {
        message = PMString("There is no data source named \"") + name + PMString("\".");
        return kDataSourceNotFoundError;
    }
    Entry removed = *found;
    // Kept as an index because erase invalidates the iterator. Deleting B from A, B, C notes 1; if
    // saving fails, inserting the copy at 1 restores A, B, C.
    const auto position = found - entries_.begin();
    entries_.erase(found);
    const ErrorCode saved = Save(message);
    if (saved != kSuccess)
        entries_.insert(entries_.begin() + position, removed);
    return saved;
}

// The name only has to exist; the current state of all the sources is written, since they share
// one file.
ErrorCode WorkspaceDataSources::StoreDataSource(const PMString& name, PMString& message) {
    EnsureLoaded();
    if (!Find(name)) {
        message = PMString("There is no data source named \"") + name + PMString("\".");
        return kDataSourceNotFoundError;
    }
    return Save(message);
}

/// A name as one part of a path: letters, digits, blanks, "-" and "_" stand as they are, every other
/// byte of its UTF-8 as "%" and two hex digits, so that no name leaves the folder.
std::string PathPartOf(const PMString& name) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string part;
    for (const char character : name.ToUTF8()) {
        // isalnum is undefined for negative values, and a plain char may be negative for bytes
        // above 127. The shift below also needs the unsigned value.
        const auto byte = static_cast<unsigned char>(character);
        if (std::isalnum(byte) || byte == ' ' || byte == '-' || byte == '_') {
            part.push_back(character);
            continue;
        }
        // "/" is 0x2F, so its halves 2 and 15 give "%2F", and "A/B" becomes "A%2FB". A "%" in the
        // name becomes "%25", which keeps it distinct from an escape.
        part += {'%', kHex[byte >> 4], kHex[byte & 0xF]};
    }
    return part;
}

// Only computes the path: it neither checks that the data source exists nor creates the folder.
// The result is empty when there is no workspace path.
std::optional<IDFile> WorkspaceDataSources::GetScriptsFolder(const PMString& name) const {
    const auto folder = WorkspacePath(std::filesystem::path("scripts") / PathPartOf(name));
    return folder ? std::optional<IDFile>(IDFile(*folder)) : std::nullopt;
}

QV_REGISTER_IMPLEMENTATION(WorkspaceDataSources, IQVWorkspaceDataSources, kWorkspaceDataSourcesImpl)

} // namespace core
