#pragma once
// The core's own settings of a data source, on the provider's boss: a label, key/value settings, a list
// of properties and six flags. They are stored with the workspace beside the provider's settings.

#include "core/api/CoreIDs.h"
#include "host/api/IPMUnknown.h"
#include "host/api/PMString.h"

#include <algorithm>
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

/// A named list of fields, loaded from a field-group file.
struct NamedFieldGroup {
    PMString name;
    std::vector<PMString> fields;
    bool operator==(const NamedFieldGroup&) const = default;
};

/// A field of this data source related to another data source: records of this one find their record
/// of the other where the other's key field (its key when empty) holds this field's text.
struct FieldRelation {
    PMString field;
    PMString otherSource;
    PMString otherField;    ///< the field of the other data source shown for this field
    PMString otherKeyField; ///< the field of the other data source that is matched; empty: its key
    PMString before;        ///< a text put before the related text
    PMString after;         ///< a text put after it
    bool operator==(const FieldRelation&) const = default;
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

    virtual const std::vector<NamedFieldGroup>& GetFieldGroups() const = 0;
    virtual void SetFieldGroups(std::vector<NamedFieldGroup> groups) = 0;

    /// The relations, one per field of this data source: relating a field again replaces its relation.
    virtual const std::vector<FieldRelation>& GetRelations() const = 0;
    virtual void SetRelation(const FieldRelation& relation) = 0;
    /// The other data sources that the relations name, each once, in the relations' order.
    std::vector<PMString> GetRelatedNames() const {
        std::vector<PMString> names;
        for (const FieldRelation& relation : GetRelations()) {
            if (std::find(names.begin(), names.end(), relation.otherSource) == names.end())
                names.push_back(relation.otherSource);
        }
        return names;
    }
    /// Disabled relations are kept but not followed.
    virtual bool GetRelationsDisabled() const = 0;
    virtual void SetRelationsDisabled(bool disabled) = 0;
    /// Whether reading a record follows relations to other data sources, which formatting rules cannot.
    bool FollowsRelations() const { return !GetRelationsDisabled() && !GetRelations().empty(); }

    /// The data source's pagination options, by key.
    virtual void SetPaginationOption(const PMString& key, const PMString& value) = 0;
    virtual std::vector<std::pair<PMString, PMString>> GetPaginationOptions() const = 0;
};
