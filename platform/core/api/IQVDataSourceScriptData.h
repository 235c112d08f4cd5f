#pragma once
// What scripts ask of a data source beyond its state.

#include "core/api/CoreIDs.h"
#include "core/api/IQVCoreUtils.h"
#include "host/api/Database.h"
#include "host/api/IDFile.h"
#include "host/api/IPMUnknown.h"
#include "host/api/PMString.h"

class IQVDataSourceScriptData : public IPMUnknown {
public:
    static constexpr PMIID kIID = core::kDataSourceScriptDataIID;

    /// A description that replaces the provider's for display; empty gives the provider's back.
    virtual void SetSourceDescription(const PMString& description) = 0;
    virtual const PMString& GetSourceDescription() const = 0;

    /// Writes the field definitions to a file: per field its name, kind, key flag, formats and, for a
    /// custom field, its value text. False with the reason when the file cannot be written.
    virtual bool ExportToFile(const IDFile& file, PMString& message) const = 0;
    /// Takes a file written by ExportToFile: fields of the same name take its key flag and formats,
    /// and its custom fields are added or replaced. A file that is not such a file changes nothing.
    virtual bool ImportFromFile(const IDFile& file, PMString& message) = 0;
    /// Replaces the field groups with those of a field-group file: {"groups": [{"name": ..., "fields":
    /// [...]}]}, every field one of the data source's. A file that is not such a file changes nothing.
    virtual bool LoadFieldGroups(const IDFile& file, PMString& message) = 0;
    /// Rewrites, from the record as it is now, the frames and text of a document tied to one field of
    /// one record of this data source, as one undoable step; the first failure undoes it all.
    virtual ErrorCode UpdateFieldInDocument(IDataBase* document, const PMString& key, const PMString& field,
                                            core::UpdateCount* count = nullptr) = 0;
};
