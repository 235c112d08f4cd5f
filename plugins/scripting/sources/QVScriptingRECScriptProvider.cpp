// Record script objects: the elements of a data-source object, one per record, in source order.
#include "core/api/IQVCoreUtils.h"
#include "core/api/IQVRecordSet.h"
#include "frame/DataSourceLookup.h"
#include "frame/ScriptClass.h"
#include "frame/ScriptIDs.h"
#include "frame/ViewIDs.h"
#include "frame/ViewObjects.h"
#include "host/api/ErrorStrings.h"
#include "host/api/Registration.h"
#include "host/api/Session.h"
#include "product/DocumentReaders.h"
#include "scripting/api/ScriptingIDs.h"
#include "sources/RecordObjects.h"
#include "sources/SourceClasses.h"
#include "sources/SourceIDs.h"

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

/// The three marks share one handler; the row says which mark.
ErrorCode GetMark(ScriptRequest& request) {
    const auto mark = request.GetPolicy<RecordMark>();
    const IQVRecord& record = RequireRecord(request);
    if (mark == RecordMark::Placed)
        RefreshPlacement(&request.Object());
    request.Answer(ScriptData::FromBoolean(record.HasMark(mark)));
    return kSuccess;
}

/// Whether the view the record object was listed from has the record's item selected; false for a
/// record of a data source.
ErrorCode GetSelected(ScriptRequest& request) {
    const IQVRecord& record = RequireRecord(request);
    const InterfacePtr<IScript> parent(kAdopt, request.Object().QueryParent());
    bool selected = false;
    if (parent && parent->IsObjectType(kViewClass)) {
        ErrorCode error = kFailure;
        const auto items = OpenViewItems(parent.get(), error);
        if (!items)
            return error;
        for (const int32 position : items->GetSelectedPositions()) {
            const ViewItem* item = items->GetItem(position);
            selected = selected || (item && item->record.get() == &record);
        }
    }
    request.Answer(ScriptData::FromBoolean(selected));
    return kSuccess;
}

/// Removes the record the object holds from its data source: that very record, whatever other records
/// share its key. A record that is no longer in the data source fails and changes nothing.
ErrorCode RemoveRecord(ScriptRequest& request) {
    IQVRecord& record = RequireRecord(request);
    const auto source = FindRecordDataSource(&request.Object());
    if (!source)
        return kFailure;
    const auto records = RequireOn<IQVRecordSet>(source.get());
    for (int32 index = records->GetCount() - 1; index >= 0; --index) {
        if (records->GetRecord(index) != &record)
            continue;
        records->RemoveRecord(index);
        return ApplyChange(*source, ChangeKind::Records);
    }
    return kFailure;
}

/// Places the record onto page items: every tag of its data source in them, and in what they hold,
/// comes to name this record and shows its texts. The core's failure reaches the script with its reason.
ErrorCode PlaceRecord(ScriptRequest& request) {
    const auto utils = QueryUtils<IQVCoreUtils>();
    const auto source = FindRecordDataSource(&request.Object());
    if (!utils || !source)
        return kFailure;
    const UIDList items = ReadPageItems(request);
    IQVRecord& record = RequireRecord(request);
    const ErrorCode code = utils->FillTags(items, source->GetName(), record);
    return code == kSuccess ? kSuccess : ReportError(kFailure, ErrorUtils::PMGetErrorString(code));
}

/// The records under a parent: those of a data-source object, which is opened for them
/// (kDataSourceNotOpenError when it cannot be), or those a view object shows, in the view's order.
class RecordsUnder {
public:
    RecordsUnder(const IScriptRequestData* request, const IScript* parent) {
        if (!request || request->GetRequestID() != kRecordClass || !parent)
            return;
        if (parent->IsObjectType(kViewClass)) {
            view_ = OpenViewItems(parent, error_);
            return;
        }
        if (!parent->IsObjectType(kDataSourceClass))
            return;
        const auto source = OpenScriptDataSource(parent, error_);
        set_ = InterfacePtr<IQVRecordSet>(source.get());
        if (source && !set_)
            error_ = kFailure;
    }

    explicit operator bool() const { return set_ || view_; }
    ErrorCode GetError() const { return error_; }
    int32 GetCount() const { return set_ ? set_->GetCount() : (view_ ? view_->GetRecordCount() : 0); }
    /// The record at an index (not a new reference), or null.
    IQVRecord* GetRecord(int32 index) const {
        return set_ ? set_->GetRecord(index) : (view_ ? view_->GetRecord(index) : nullptr);
    }

private:
    ErrorCode error_ = kFailure;
    InterfacePtr<IQVRecordSet> set_;
    InterfacePtr<IQVViewItemList> view_;
};

class QVScriptingRECScriptProvider final : public TableScriptProvider<RecordClass> {
public:
    using TableScriptProvider::TableScriptProvider;

    int32 GetNumObjects(const IScriptRequestData* request, IScript* parent) override {
        return Guarded([&] { return RecordsUnder(request, parent).GetCount(); });
    }

    ErrorCode AppendNthObject(const IScriptRequestData* request, IScript* parent, int32 index,
                              std::vector<InterfacePtr<IScript>>& out) override {
        return Guarded([&] {
            const RecordsUnder records(request, parent);
            if (!records)
                return records.GetError();
            IQVRecord* record = records.GetRecord(index);
            return AppendMade(record ? MakeRecordObject(*record, parent, index) : InterfacePtr<IScript>(),
                              out);
        });
    }

    ErrorCode AppendAllObjects(const IScriptRequestData* request, IScript* parent,
                               std::vector<InterfacePtr<IScript>>& out) override {
        return AppendRecords(
            request, parent, out, [](const IQVRecord&) { return true; }, false);
    }

    /// By key: the first record of the set whose key is exactly the name. A key that no record has finds
    /// nothing: the script reads undefined.
    ErrorCode GetObjectByName(const IScriptRequestData* request, IScript* parent, const PMString& name,
                              std::vector<InterfacePtr<IScript>>& out) override {
        return AppendRecords(
            request, parent, out, [&](const IQVRecord& record) { return record.GetKey() == name; }, true);
    }

private:
    /// Adds an object of each record under the parent that the test takes, or of the first one only.
    template <typename Take>
    static ErrorCode AppendRecords(const IScriptRequestData* request, IScript* parent,
                                   std::vector<InterfacePtr<IScript>>& out, Take take, bool firstOnly) {
        return Guarded([&] {
            const RecordsUnder records(request, parent);
            if (!records)
                return records.GetError();
            for (int32 index = 0; index < records.GetCount(); ++index) {
                IQVRecord* record = records.GetRecord(index);
                if (!take(*record))
                    continue;
                const ErrorCode code = AppendMade(MakeRecordObject(*record, parent, index), out);
                if (code != kSuccess || firstOnly)
                    return code;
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
            {kNameProperty, "name", ReadOnlyProperty, {}, GetKey,
             "The record's key: the texts of its key fields, or its row number from 1."},
            {kStateProperty, "state", ReadOnlyProperty, {}, GetState,
             "What the last read or edit did to the record: unchanged, updated, inserted or deleted."},
            {kChangedProperty, "changed", ReadOnlyProperty, {}, GetChanged, "Whether the record is anything but unchanged."},
            {kHasReadErrorProperty, "hasReadError", ReadOnlyProperty, {}, GetMark,
             "Whether the source gave more or fewer texts for the record than there are fields.", Policy(RecordMark::ReadError)},
            {kRecordPlacedProperty, "placed", ReadOnlyProperty, {}, GetMark, "Whether page items show the record.", Policy(RecordMark::Placed)},
            {kRecordToUpdateProperty, "toUpdate", ReadOnlyProperty, {}, GetMark,
             "Whether the record's page items are to be updated from it.", Policy(RecordMark::Update)},
            {kSelectedProperty, "selected", ReadOnlyProperty, {}, GetSelected,
             "Whether the view the record was listed from has it selected; false for a data source's record."},
            {kPlaceOnPageItemsMethod, "placeOnPageItems", Method, {kPageItemsParameter}, PlaceRecord,
             "Places the record onto page items: the tags of its data source in them, and in their groups and "
             "stories, come to name this record and show its texts."},
            {kRemoveMethod, "remove", Method, {}, RemoveRecord,
             "Removes this record from its data source, not another of the same key; save writes the source "
             "without it."},
        },
        "A record of a data source. item(name) finds a record by its key."};
    // clang-format on
    return table;
}

} // namespace scripting

using scripting::QVScriptingRECScriptProvider;
QV_REGISTER_IMPLEMENTATION(QVScriptingRECScriptProvider, IScriptProvider, scripting::kRecordProviderImpl)
