#pragma once
// Finds the records that tags name, by data-source name and key. A lookup lives for one update: it opens
// a data source once and indexes its records by key once, so that updating many tags stays linear.

#include "core/api/IQVDataSourceState.h"
#include "core/api/IQVRecord.h"
#include "core/api/IQVRecordSet.h"
#include "core/api/IQVRecordSorter.h"

#include <span>
#include <unordered_map>
#include <vector>

namespace core {

class RecordLookup {
public:
    /// For one look-up: the records are scanned instead of indexed.
    explicit RecordLookup(bool single = false) : single_(single) {}

    /// Looks a data source's records up in an order: where several share a key, the first in it wins.
    /// Before the first look-up of that data source.
    void SetOrder(const PMString& dataSource, std::span<const SortKey> keys) {
        orders_[dataSource].assign(keys.begin(), keys.end());
    }

    /// kSuccess with the field, or kDataSourceNotFoundError, kRecordNotFoundError, kFieldNotFoundError.
    ErrorCode FindField(const PMString& dataSource, const PMString& key, const PMString& field,
                        IQVRecordField& found);
    /// The record, or null.
    IQVRecord* FindRecord(const PMString& dataSource, const PMString& key, ErrorCode* code = nullptr);

private:
    struct Source {
        bool found = false;
        std::unordered_map<PMString, IQVRecord*> byKey;
        InterfacePtr<IQVDataSourceState> state;
        bool indexed = false;
        InterfacePtr<IQVRecordSet> ordered;
    };
    Source& Open(const PMString& dataSource);

    std::unordered_map<PMString, Source> sources_;
    std::unordered_map<PMString, std::vector<SortKey>> orders_;
    bool single_;
};

} // namespace core
