#pragma once
// Running a script file for a place in text or an object, with a data source and some of its records as
// the script's arguments, and making the script objects of data sources and records: for the product's
// other plug-ins.

#include "host/api/Database.h"
#include "host/api/IDFile.h"
#include "host/api/Script.h"
#include "scripting/api/ScriptingIDs.h"

#include <vector>

class IQVRecord;

class IQVScriptingUtils : public IPMUnknown {
public:
    static constexpr PMIID kIID = scripting::kScriptingUtilsIID;

    /// Runs the script with arguments [an insertion point at the position, the records' objects, the data
    /// source's object]; without a data source the records are left out and the third is empty. The run
    /// flag is the caller's while the script runs. kFailure with errorText "Invalid Insertion Point",
    /// "Invalid Datasource" or "Invalid Records" when an argument cannot be made (then nothing runs), or
    /// the script's error and its text.
    virtual ErrorCode RunScriptForInsertionPoint(const IDFile& script, const UIDRef& story, int32 position,
                                                 const PMString& dataSource,
                                                 const std::vector<IQVRecord*>& records, bool flag,
                                                 PMString* errorText) = 0;
    /// The same with the caller's object in place of the insertion point.
    virtual ErrorCode RunScriptForDataSource(const IDFile& script, IScript* target,
                                             const PMString& dataSource,
                                             const std::vector<IQVRecord*>& records, bool flag,
                                             PMString* errorText) = 0;
    /// The flag of the run in progress; false outside runs.
    virtual bool GetScriptRunFlag() const = 0;
    /// A new script object of the data source of that name, or null when there is none.
    virtual InterfacePtr<IScript> GetDataSourceScriptObject(const PMString& name) const = 0;
    /// A new script object of a record under a data-source object, or null when the record is not one of
    /// that data source's.
    virtual InterfacePtr<IScript> GetRecordScriptObject(IScript* dataSourceObject,
                                                        IQVRecord& record) const = 0;
};
