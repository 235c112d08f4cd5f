#pragma once
// The core's own settings of a data source, on the provider's boss: a label, key/value settings, a list
// of properties and six flags. They are stored with the workspace beside the provider's settings.

#include "core/api/CoreIDs.h"
#include "host/api/IPMUnknown.h"
#include "host/api/PMString.h"

#include <optional>
#include <vector>

/// The flags of a data source.
enum class DataSourceFlag : int32 {
    UnicodeText,         ///< the source's texts are Unicode
    UpdateChangedFields, ///< an update from another source takes only changed fields
    AutoDeleteLinks,     ///< deleting a record deletes its links
    DisabledAtStart,     ///< the data source starts disabled
    KeepPageItemIDs,     ///< page items keep their record IDs
    UpdateAddsRecords,   ///< an update from another source adds the records it lacks
};
inline constexpr int32 kDataSourceFlagCount = 6;

/// One entry of the property list.
struct DataSourceProperty {
    PMString key;
    PMString value;
};

class IQVDataSourceInfo : public IPMUnknown {
public:
    static constexpr PMIID kIID = core::kDataSourceInfoIID;

    virtual const PMString& GetLabelText() const = 0;
    virtual void SetLabelText(const PMString& label) = 0;

    virtual bool GetFlag(DataSourceFlag flag) const = 0;
    virtual void SetFlag(DataSourceFlag flag, bool value) = 0;

    /// The value of a setting; none for a key that was never set.
    virtual std::optional<PMString> GetDataSourceSetting(const PMString& key) const = 0;
    virtual void SetDataSourceSetting(const PMString& key, const PMString& value) = 0;
    virtual std::vector<std::pair<PMString, PMString>> GetDataSourceSettings() const = 0;

    virtual const std::vector<DataSourceProperty>& GetProperties() const = 0;
    virtual void ClearProperties() = 0;
    virtual void AddProperty(const DataSourceProperty& property) = 0;
};
