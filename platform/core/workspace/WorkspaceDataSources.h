#pragma once
// The data sources of the workspace, in the order they were made, and their store in the workspace
// folder: one JSON file that names each source and holds its settings. Names are data, never paths.

#include "core/api/IQVWorkspaceDataSources.h"
#include "host/api/CPMUnknown.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

namespace core {

class WorkspaceDataSources final : public CPMUnknown<IQVWorkspaceDataSources> {
public:
    using CPMUnknown::CPMUnknown;

    bool DataSourceExists(const PMString& name) const override;
    InterfacePtr<IQVDataSourceState> FindDataSource(const PMString& name) const override;
    std::vector<PMString> GetDataSourceNames() const override;
    ErrorCode AddDataSource(IPMUnknown* providerBoss, const PMString& name, PMString& message) override;
    ErrorCode DeleteDataSource(const PMString& name, PMString& message) override;
    ErrorCode StoreDataSource(const PMString& name, PMString& message) override;
    std::optional<IDFile> GetScriptsFolder(const PMString& name) const override;
    ErrorCode PackageDataSource(const PMString& name, const IDFile& folder, bool includeSource,
                                PMString& message) const override;

private:
    struct Entry {
        PMString name;
        InterfacePtr<IPMUnknown> boss;
    };

    /// Reads the stored sources the first time anyone asks: the plug-ins are all loaded by then.
    void EnsureLoaded() const;
    void Load() const;
    ErrorCode Save(PMString& message) const;
    /// What the store holds of one data source.
    static nlohmann::ordered_json StoredEntry(const Entry& entry);
    std::optional<std::filesystem::path> StoreFile() const;
    const Entry* Find(const PMString& name) const;

    mutable std::vector<Entry> entries_;
    mutable bool loaded_ = false;
    /// Set when the store could not be read: it is then never overwritten.
    mutable std::optional<PMString> unreadable_;
};

} // namespace core
