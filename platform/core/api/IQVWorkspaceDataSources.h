#pragma once
// The data sources of the workspace, by name. With a workspace folder they are stored there and found
// again at the next start.

#include "core/api/CoreIDs.h"
#include "host/api/IDFile.h"
#include "host/api/InterfacePtr.h"
#include "host/api/PMString.h"

#include <optional>
#include <vector>

class IQVDataSourceState;

class IQVWorkspaceDataSources : public IPMUnknown {
public:
    static constexpr PMIID kIID = core::kWorkspaceDataSourcesIID;

    virtual bool DataSourceExists(const PMString& name) const = 0;
    /// The data source of that name (its boss's state interface), or null.
    virtual InterfacePtr<IQVDataSourceState> FindDataSource(const PMString& name) const = 0;
    virtual std::vector<PMString> GetDataSourceNames() const = 0;

    /// Adds a provider's boss as a closed data source of that name. kDataSourceExistsError for a
    /// name in use, kBadNameError for an empty one.
    virtual ErrorCode AddDataSource(IPMUnknown* providerBoss, const PMString& name, PMString& message) = 0;
    virtual ErrorCode DeleteDataSource(const PMString& name, PMString& message) = 0;
    /// Stores the data source's settings with the workspace.
    virtual ErrorCode StoreDataSource(const PMString& name, PMString& message) = 0;
    /// The folder of a data source's scripts, inside the workspace folder; none for a workspace in memory.
    virtual std::optional<IDFile> GetScriptsFolder(const PMString& name) const = 0;
    /// Writes a data source into a folder, made when missing: "data-source.json" with what the
    /// workspace stores of it and, with includeSource and a source that is a file, a copy of that file
    /// beside it, named in "sourceFile".
    virtual ErrorCode PackageDataSource(const PMString& name, const IDFile& folder, bool includeSource,
                                        PMString& message) const = 0;
};
