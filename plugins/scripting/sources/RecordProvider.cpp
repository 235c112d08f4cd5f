// Record script objects: the elements of a data-source object, one per record, in source order.
#include "core/api/IQVRecordSet.h"
#include "frame/ScriptClass.h"
#include "frame/ScriptIDs.h"
#include "host/api/Registration.h"
#include "scripting/api/ScriptingIDs.h"
#include "sources/DataSourceLookup.h"
#include "sources/RecordObjects.h"
#include "sources/SourceClasses.h"

namespace scripting {
namespace {

IQVRecord& RequireRecord(const ScriptRequest& request) {
    IQVRecord* record = GetRecordOf(&request.Object());
    if (!record)
        Fail(kFailure);
    return *record;
}

PMString StateWord(RecordState state) {
    switch (state) {
    case RecordState::Unchanged:
        return "unchanged";
    case RecordState::Updated:
        return "updated";
    case RecordState::Inserted:
        return "inserted";
    case RecordState::Deleted:
        return "deleted";
    }
    return "unknown";
}

ErrorCode GetKey(ScriptRequest& request) {
    request.Answer(ScriptData::FromText(RequireRecord(request).GetKey()));
    return kSuccess;
}

ErrorCode GetState(ScriptRequest& request) {
    request.Answer(ScriptData::FromText(StateWord(RequireRecord(request).GetState())));
    return kSuccess;
}

ErrorCode GetChanged(ScriptRequest& request) {
    request.Answer(ScriptData::FromBoolean(RequireRecord(request).GetState() != RecordState::Unchanged));
    return kSuccess;
}

/// The records of a data-source parent, which is opened for them; kDataSourceNotOpenError when it
/// cannot be.
InterfacePtr<IQVRecordSet> RecordsUnder(const IScriptRequestData* request, const IScript* parent,
                                        ErrorCode& error) {
    error = kFailure;
    if (!request || request->GetRequestID() != kRecordClass || !parent ||
        !parent->IsObjectType(kDataSourceClass))
        return {};
    const auto source = OpenScriptDataSource(parent, error);
    InterfacePtr<IQVRecordSet> records(source.get());
    if (source && !records)
        error = kFailure;
    return records;
}

class RecordProvider final : public TableScriptProvider<RecordClass> {
public:
    using TableScriptProvider::TableScriptProvider;

    int32 GetNumObjects(const IScriptRequestData* request, IScript* parent) override {
        return Guarded([&] {
            ErrorCode error = kFailure;
            const auto records = RecordsUnder(request, parent, error);
            return records ? records->GetCount() : 0;
        });
    }

    ErrorCode AppendNthObject(const IScriptRequestData* request, IScript* parent, int32 index,
                              std::vector<InterfacePtr<IScript>>& out) override {
        return Guarded([&] {
            ErrorCode error = kFailure;
            const auto records = RecordsUnder(request, parent, error);
            if (!records)
                return error;
            IQVRecord* record = records->GetRecord(index);
            auto object = record ? MakeRecordObject(*record, parent, index) : InterfacePtr<IScript>();
            if (!object)
                return kFailure;
            out.push_back(std::move(object));
            return kSuccess;
        });
    }

    ErrorCode AppendAllObjects(const IScriptRequestData* request, IScript* parent,
                               std::vector<InterfacePtr<IScript>>& out) override {
        return Guarded([&] {
            ErrorCode error = kFailure;
            const auto records = RecordsUnder(request, parent, error);
            if (!records)
                return error;
            int32 position = 0;
            for (const auto& record : records->Records()) {
                auto object = MakeRecordObject(*record, parent, position++);
                if (!object)
                    return kFailure;
                out.push_back(std::move(object));
            }
            return kSuccess;
        });
    }

    /// By key: the first record of the set whose key is exactly the name.
    ErrorCode GetObjectByName(const IScriptRequestData* request, IScript* parent, const PMString& name,
                              std::vector<InterfacePtr<IScript>>& out) override {
        return Guarded([&] {
            ErrorCode error = kFailure;
            const auto records = RecordsUnder(request, parent, error);
            if (!records)
                return error;
            const auto all = records->Records();
            for (std::size_t index = 0; index < all.size(); ++index) {
                if (all[index]->GetKey() != name)
                    continue;
                auto object = MakeRecordObject(*all[index], parent, static_cast<int32>(index));
                if (!object)
                    return kFailure;
                out.push_back(std::move(object));
                return kSuccess;
            }
            return kSuccess;
        });
    }
};

} // namespace

const ScriptClass& RecordClass() {
    using enum ScriptMemberKind;
    // clang-format off
    static const ScriptClass table{
        kRecordClass, "Record", "records", {kDataSourceClass}, kRecordProviderBoss,
        {
            {"pnam", "name", ReadOnlyProperty, {}, GetKey,
             "The record's key: the texts of its key fields, or its row number from 1."},
            {"REC5", "state", ReadOnlyProperty, {}, GetState,
             "What the last read or edit did to the record: unchanged, updated, inserted or deleted."},
            {"REC3", "changed", ReadOnlyProperty, {}, GetChanged, "Whether the record is anything but unchanged."},
        },
        "A record of a data source. item(name) finds a record by its key."};
    // clang-format on
    return table;
}

} // namespace scripting

using scripting::RecordProvider;
QV_REGISTER_IMPLEMENTATION(RecordProvider, IScriptProvider, scripting::kRecordProviderImpl)
