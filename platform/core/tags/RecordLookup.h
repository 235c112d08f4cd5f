#pragma once
// Finds the records that tags name, by data-source name and key. A lookup lives for one update: it opens
// a data source once and indexes its records by key once, so that updating many tags stays linear.

#include "core/api/IQVDataSourceState.h"
#include "core/api/IQVRecord.h"

#include <unordered_map>

namespace core {

class RecordLookup {
public:
    /// For one look-up: the records are scanned instead of indexed.
    explicit RecordLookup(bool single = false) : single_(single) {}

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
    };
    Source& Open(const PMString& dataSource);

    std::unordered_map<PMString, Source> sources_;
    bool single_;
};

} // namespace core
