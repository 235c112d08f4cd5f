#pragma once
// The half of a cloud worker that differs between the services: how books are listed, which sheets a
// read takes and what a write opens and closes. The other half, the records and the write-back, is one.

#include "cloud/CloudSheet.h"
#include "textfeed/api/IQVCloudDataProviderData.h"

#include <string>
#include <vector>

namespace cloud {

class CloudBackend {
public:
    virtual ~CloudBackend() = default;

    virtual void Drop() = 0;
    /// Lists the account's books anew.
    virtual void Refresh() = 0;
    virtual std::vector<std::string> BookNames() const = 0;
    virtual std::vector<std::string> SheetNames(const std::string& book) = 0;
    virtual std::vector<std::string> NamedRanges(const std::string& book, const std::string& sheet) = 0;

    /// Reads the sheet of the settings, or every sheet of the book when none is named; each grid is
    /// fresh.
    virtual std::vector<CloudSheet*> ReadSheets(const IQVCloudDataProviderData& settings, bool preview) = 0;

    /// Finds the book to write to and opens what a write needs; EndWrite closes it again.
    virtual void BeginWrite(const IQVCloudDataProviderData& settings) = 0;
    /// Reads a sheet afresh for the write and empties its queue.
    virtual CloudSheet& LoadSheet(const std::string& name, const IQVCloudDataProviderData& settings) = 0;
    /// Sends every queue; answers how many updates were given up unconfirmed.
    virtual std::size_t WriteUpdates() = 0;
    virtual void EndWrite() noexcept = 0;
};

} // namespace cloud
