#pragma once
// Making data sources: the providers there are, and a new provider boss for one of them.

#include "core/api/CoreIDs.h"
#include "core/api/QVTable.h"
#include "host/api/InterfacePtr.h"
#include "host/api/PMString.h"

#include <string>
#include <vector>

struct ProviderKey {
    std::string id; ///< "File", "Excel", ...
    PMString displayName;
};

class IQVDataSourceUtils : public IPMUnknown {
public:
    static constexpr PMIID kIID = core::kDataSourceUtilsIID;

    /// Every provider of the loaded plug-ins, in load order.
    virtual std::vector<ProviderKey> GetDataProviderKeys() const = 0;
    /// A new provider boss for the provider of that ID with the stored defaults applied; null when no
    /// provider has it.
    virtual InterfacePtr<IPMUnknown> CreateProvider(const std::string& providerID) const = 0;
    /// The table that a table field's text names: a workbook path, read by the Excel provider as that
    /// provider takes a source path. None, with the reason, when it cannot be read or there is no such
    /// provider.
    virtual std::optional<QVTable> ReadTableField(const PMString& text, PMString& message) const = 0;
};
