#pragma once
// The core's side of a data source, on the provider's boss: its name and status, reading through the
// provider into empty lists, merging, editing and writing back.

#include "core/api/IQVDataProvider.h"
#include "core/api/IQVDataSourceScriptData.h"
#include "core/api/IQVDataSourceState.h"
#include "host/api/CPMUnknown.h"

namespace core {

class DataSource final : public CPMUnknown<IQVDataSourceState> {
public:
    using CPMUnknown::CPMUnknown;

    const PMString& GetName() const override { return name_; }
    DataSourceStatus GetDataSourceStatus() const override;
    ErrorCode OpenDataSource(OpenMode mode, PMString& message) override;
    ErrorCode Synchronize(PMString& message) override;
    ErrorCode ApplyChanges(ChangeKind change, PMString& message) override;
    ErrorCode SaveChanges(PMString& message) override;
    ErrorCode SetFieldValue(IQVRecord& record, int32 fieldIndex, const PMString& text) override;
    int32 CountRecordsInState(RecordState state) const override;
    int32 CountRecordErrors() const override;
    void SetEnabled(bool enabled) override { enabled_ = enabled; }
    uint64 GetContentGeneration() const override { return generation_; }
    void RefreshPlacement() override;
    PMString GetDataSourceTypeText() const override;
    ErrorCode ChangeConnection(const PMString& source, PMString& message) override;
    ErrorCode AddCustomField(InterfacePtr<IQVFieldDefinition> definition, PMString& message) override;
    ErrorCode RemoveCustomField(const PMString& name, PMString& message) override;
    ErrorCode RecalculateCustomFields(const std::vector<PMString>& names, PMString& message) override;
    ErrorCode SetKeyFields(const std::vector<PMString>& names, PMString& message) override;

    /// The workspace names the data source when it takes it in.
    void SetName(const PMString& name) { name_ = name; }

private:
    ErrorCode Read(OpenMode mode, PMString& message);
    /// Stores the data source with the workspace, when it belongs to one.
    ErrorCode Store(PMString& message) const;

    PMString name_;
    DataSourceStatus status_ = DataSourceStatus::Closed;
    bool enabled_ = true;
    uint64 generation_ = 0;

    /// What the placement was last worked out from.
    struct PlacementStamp {
        uint64 changeCount = ~uint64(0);
        uint64 generation = 0;
        const void* records = nullptr;
        std::size_t recordCount = 0;
        PMString name;
    };
    PlacementStamp placementStamp_;
    /// The records that page items show, so that what no longer shows them is cleared.
    std::vector<InterfacePtr<IQVRecord>> placed_;
};

class DataSourceScriptData final : public CPMUnknown<IQVDataSourceScriptData> {
public:
    using CPMUnknown::CPMUnknown;

    void SetSourceDescription(const PMString& description) override { description_ = description; }
    const PMString& GetSourceDescription() const override { return description_; }
    bool ExportToFile(const IDFile& file, PMString& message) const override;
    bool ImportFromFile(const IDFile& file, PMString& message) override;
    bool LoadFieldGroups(const IDFile& file, PMString& message) override;
    ErrorCode UpdateFieldInDocument(IDataBase* document, const PMString& key, const PMString& field,
                                    UpdateCount* count) override;

private:
    PMString description_;
};

} // namespace core
