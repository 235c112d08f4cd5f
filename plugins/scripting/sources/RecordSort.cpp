// Sorting record objects of a data source: the criteria and the records are checked here, the order is
// the core's record sorter's. The records stay where they are; the answer is new record objects.
#include "core/api/IQVFieldList.h"
#include "core/api/IQVRecordSet.h"
#include "core/api/IQVRecordSorter.h"
#include "frame/DataSourceLookup.h"
#include "frame/ScriptIDs.h"
#include "frame/ViewIDs.h"
#include "host/api/ObjectModel.h"
#include "scripting/api/ScriptingIDs.h"
#include "sources/DataSourceHandlers.h"
#include "sources/RecordObjects.h"

namespace scripting {
namespace {

/// A failure of the criteria or the records: its message goes through the error channel.
[[noreturn]] void Refuse(const char* message) {
    Fail(ReportError(kFailure, PMString(message)));
}

/// A key for a field of the list: its column index and its name.
SortKey KeyFor(const IQVFieldList& fields, const PMString& name, bool ascending) {
    const int32 column = fields.IndexOfField(name);
    if (column < 0)
        FailNoSuchField(name, fields);
    return SortKey{column, name, ascending};
}

/// The keys of the criteria: one field name, or a list of names each followed by an optional direction.
std::vector<SortKey> KeysOf(ScriptRequest& request, const IQVFieldList& fields) {
    const ScriptData& criteria = request.Value(kSortFieldsParameter);
    if (const auto name =
            criteria.GetType() == ScriptDataType::Text ? criteria.GetPMString() : std::nullopt) {
        bool ascending = true;
        if (request.Has(kSortAscendingParameter)) {
            const ScriptData& direction = request.Value(kSortAscendingParameter);
            if (direction.GetType() != ScriptDataType::Boolean)
                Fail(ScriptUtils::ReportMissingParameter(&request.Data(), kSortAscendingParameter.id()));
            ascending = *direction.GetBoolean();
        }
        return {KeyFor(fields, *name, ascending)};
    }
    const auto items = criteria.GetList();
    if (!items)
        Fail(ScriptUtils::ReportMissingParameter(&request.Data(), kSortFieldsParameter.id()));
    if (items->empty())
        Refuse("Expects array of fieldname, [sort direction] pairs");
    std::vector<SortKey> keys;
    bool pending = false;
    for (const ScriptData& item : *items) {
        if (item.GetType() == ScriptDataType::Text) {
            keys.push_back(KeyFor(fields, *item.GetPMString(), true));
            pending = true;
        } else if (item.GetType() == ScriptDataType::Boolean) {
            if (!pending)
                Refuse("Invalid sort criteria, expecting string with optional boolean");
            keys.back().ascending = *item.GetBoolean();
            pending = false;
        } else {
            Refuse("Invalid sort criteria, expecting string, boolean pairs");
        }
    }
    return keys;
}

} // namespace

ErrorCode SortRecords(ScriptRequest& request) {
    const auto source = OpenOrFail(request.Object());
    const auto fields = RequireOn<IQVFieldList>(source.get());
    const std::vector<SortKey> keys = KeysOf(request, *fields);

    const ScriptData::List objects = request.List(kSortRecordsParameter);

    const auto records = CreateObject<IQVRecordSet>(core::kRecordSetBoss);
    if (!records)
        return kFailure;
    std::vector<InterfacePtr<IScript>> given;
    for (const ScriptData& item : objects) {
        auto object = item.QueryObject();
        if (!object)
            return ScriptUtils::ReportMissingParameter(&request.Data(), kSortRecordsParameter.id());
        given.push_back(std::move(object));
    }
    for (const InterfacePtr<IScript>& object : given) {
        // A record belongs when its name finds this same data source.
        if (FindRecordDataSource(object.get()).get() != source.get())
            Refuse("Record passed is not data source member");
        if (!object->IsObjectType(kRecordClass))
            Refuse("Invalid record");
        // A record of a view's rows is sorted by its view, not on its own.
        const InterfacePtr<IScript> parent(kAdopt, object->QueryParent());
        if (parent && parent->IsObjectType(kViewClass))
            Refuse("Cannot sort records of this type");
        IQVRecord* record = GetRecordOf(object.get());
        if (!record)
            return kFailure;
        records->AddRecord(InterfacePtr<IQVRecord>::Share(record));
    }
    const InterfacePtr<IQVRecordSorter> sorter(records.get());
    if (!sorter)
        return kFailure;
    if (!sorter->Sort(keys, *fields))
        return kFailure;

    ScriptData::List sorted;
    for (const InterfacePtr<IQVRecord>& record : records->Records()) {
        const auto object = MakeRecordObject(*record, &request.Object(), 0);
        if (!object)
            return kFailure;
        sorted.push_back(ScriptData::FromObject(object.get()));
    }
    request.Answer(ScriptData::FromList(std::move(sorted)));
    return kSuccess;
}

} // namespace scripting
