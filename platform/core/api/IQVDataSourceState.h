#pragma once
// A data source as the core keeps it: on the provider's boss, beside the provider, its record set and its
// field list. It reads the source into empty lists and takes them over only when the read succeeded.

#include "core/api/IQVDataProvider.h"
#include "core/api/IQVRecord.h"
#include "host/api/PMString.h"

#include <vector>

/// Whether a data source can be used.
enum class DataSourceStatus : int32 {
    Closed = 1, ///< not read yet
    Open = 2,
    Failed = 3, ///< the last read failed
    Disabled = 4,
};

/// What changed, so that ApplyChanges knows what to do.
enum class ChangeKind : uint32 {
    Records = 0x1,
    PaginationSettings = 0x2,
    ProviderSettings = 0x8, ///< read the source again when it names one
    FieldGroups = 0x10,
    DataSourceSettings = 0x20,
    FieldValues = 0x100,
};
constexpr ChangeKind operator|(ChangeKind left, ChangeKind right) {
    return static_cast<ChangeKind>(static_cast<uint32>(left) | static_cast<uint32>(right));
}
constexpr bool Has(ChangeKind set, ChangeKind kind) {
    return (static_cast<uint32>(set) & static_cast<uint32>(kind)) != 0;
}

class IQVDataSourceState : public IPMUnknown {
public:
    static constexpr PMIID kIID = core::kDataSourceStateIID;

    virtual const PMString& GetName() const = 0;
    virtual DataSourceStatus GetDataSourceStatus() const = 0;
    bool IsDataSourceOpen() const { return GetDataSourceStatus() == DataSourceStatus::Open; }

    /// Reads the source when it is not open yet. kSuccess, or an error code with the provider's
    /// message. A disabled source does not open.
    virtual ErrorCode OpenDataSource(OpenMode mode, PMString& message) = 0;
    /// Reads the source again and merges what it holds into the records: by key, so that records
    /// become updated, inserted or deleted, and by field name, so that key flags, options and custom
    /// fields stay. A failed or cancelled read changes nothing.
    virtual ErrorCode Synchronize(PMString& message) = 0;
    /// Makes a change take effect and stores the data source with the workspace.
    virtual ErrorCode ApplyChanges(ChangeKind change, PMString& message) = 0;
    /// Writes the records back to the source; afterwards every record is unchanged and deleted ones are gone.
    virtual ErrorCode SaveChanges(PMString& message) = 0;

    /// Edits a field of one of its records, as a person would.
    virtual ErrorCode SetFieldValue(IQVRecord& record, int32 fieldIndex, const PMString& text) = 0;
    virtual int32 CountRecordsInState(RecordState state) const = 0;
    /// The records that did not fit the fields when they were read: more or fewer texts than fields.
    virtual int32 CountRecordErrors() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    /// Counts the reads, edits and write-backs that may have changed the records' texts, so that what is
    /// computed from them (a view's items) knows when to compute again.
    virtual uint64 GetContentGeneration() const = 0;
    /// Brings the records' placement (which fields page items show, and how many) up to date with the
    /// tags of the open documents; cheap when neither they nor the records changed since. A change of
    /// placement counts as a change of content.
    virtual void RefreshPlacement() = 0;
    /// The kind of source in one word: the provider's ID ("File", "Excel", ...).
    virtual PMString GetDataSourceTypeText() const = 0;

    /// Points the provider at another source (a path) and reads it. A source that cannot be read
    /// leaves the data source as it was and answers kConnectionFailedError; a provider that has no
    /// source path kConnectionRefusedError.
    virtual ErrorCode ChangeConnection(const PMString& source, PMString& message) = 0;

    /// Adds a custom field at the end of the fields, or replaces the custom field of its name in place,
    /// and computes its texts for every record. An empty name, a source field of that name, or a value
    /// that names a field not before it refuses it with kFailure and changes nothing.
    virtual ErrorCode AddCustomField(InterfacePtr<IQVFieldDefinition> definition, PMString& message) = 0;
    /// Removes a custom field and its texts; kFailure for a field that is none or not custom.
    virtual ErrorCode RemoveCustomField(const PMString& name, PMString& message) = 0;
    /// Computes the texts of the named custom fields again, or of all of them for an empty list.
    virtual ErrorCode RecalculateCustomFields(const std::vector<PMString>& names, PMString& message) = 0;
    /// Makes the named fields the key fields, in the list's order, and keys the records anew; empty
    /// names are passed over. A name that is no field refuses with kFailure and changes nothing.
    virtual ErrorCode SetKeyFields(const std::vector<PMString>& names, PMString& message) = 0;
};
