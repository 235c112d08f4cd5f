// Field script objects: the elements of a record object, one per field, in column order.
#include "frame/ScriptClass.h"
#include "frame/ScriptIDs.h"
#include "host/api/Registration.h"
#include "scripting/api/ScriptingIDs.h"
#include "sources/RecordObjects.h"
#include "sources/SourceClasses.h"

#include <algorithm>

namespace scripting {
namespace {

// Offers the fields of a record as script objects and serves their properties. FieldProvider takes
// the record from the parent object through RecordUnder and wraps field positions with
// MakeFieldObject. When a property is read or written, its handler turns the object back into a
// field with RequireField, which ends the handler with kFailure if there is none. The table in
// FieldClass ties property names to these handlers. The provider adds no data members of its own,
// so each call starts again from the request and the parent.
IQVRecordField RequireField(const ScriptRequest& request) {
    IQVRecordField field = GetFieldOf(&request.Object());
    if (!field)
        Fail(kFailure);
    return field;
}

ErrorCode GetFieldName(ScriptRequest& request) {
    request.Answer(ScriptData::FromText(RequireField(request).GetFieldName()));
    return kSuccess;
}

/// The field's text; written, it is edited as a person would, through its data source when there is one.
ErrorCode AccessContent(ScriptRequest& request) {
    const IQVRecordField field = RequireField(request);
    if (!request.IsWrite()) {
        request.Answer(ScriptData::FromText(field.GetText()));
        return kSuccess;
    }
    const PMString text = request.WrittenText();
    // QueryParent hands over a counted reference; kAdopt takes it as it is, so that it is released
    // once when the pointer goes out of scope.
    const InterfacePtr<IScript> recordObject(kAdopt, request.Object().QueryParent());
    // With a data source, the edit and its result code are the source's. Without one, the text
    // goes straight into the record's field and the handler answers kSuccess.
    if (const auto source = FindRecordDataSource(recordObject.get()))
        return source->SetFieldValue(*field.GetRecord(), field.GetIndex(), text);
    field.SetText(text.view(), FieldChange::Edit);
    return kSuccess;
}

/// "updated" only for a field that was edited in an updated record.
ErrorCode GetFieldState(ScriptRequest& request) {
    const IQVRecordField field = RequireField(request);
    // This word is answered only if the record's state is none of the four cases below.
    PMString word("unknown");
    switch (field.GetRecord()->GetState()) {
    case RecordState::Unchanged:
        word = "unchanged";
        break;
    case RecordState::Updated:
        // A record becomes updated as a whole, so the field's own mark decides. If only the second
        // of two fields was edited, the first answers unchanged and the second updated. Inserted
        // and deleted records give the same word for each field, edited or not.
        word = field.IsChanged() ? "updated" : "unchanged";
        break;
    case RecordState::Inserted:
        word = "inserted";
        break;
    case RecordState::Deleted:
        word = "deleted";
        break;
    }
    request.Answer(ScriptData::FromText(word));
    return kSuccess;
}

/// The record of a record-object parent.
IQVRecord* RecordUnder(const IScriptRequestData* request, const IScript* parent) {
    // The null tests come before the calls they protect. Callers treat the null result as no
    // fields: the count is 0 and the other lookups answer kFailure.
    if (!request || request->GetRequestID() != kFieldClass || !parent || !parent->IsObjectType(kRecordClass))
        return nullptr;
    return GetRecordOf(parent);
}

// Each override checks the parent through RecordUnder and does its work inside Guarded. Objects
// are appended to the caller's list, which is never cleared here.
class FieldProvider final : public TableScriptProvider<FieldClass> {
public:
    using TableScriptProvider::TableScriptProvider;

    int32 GetNumObjects(const IScriptRequestData* request, IScript* parent) override {
        return Guarded([&] {
            const IQVRecord* record = RecordUnder(request, parent);
            // kLastFieldPosition is an index, so one is added to make it a count. If it were 9, a
            // record with 12 fields would answer 10. The loops in AppendAllObjects and
            // AppendObjectsWhose use the same limit and must stay in step with this count.
            return record ? std::min(record->GetFieldCount(), kLastFieldPosition + 1) : 0;
        });
    }

    ErrorCode AppendNthObject(const IScriptRequestData* request, IScript* parent, int32 index,
                              std::vector<InterfacePtr<IScript>>& out) override {
        return Guarded([&] {
            IQVRecord* record = RecordUnder(request, parent);
            auto object = record ? MakeFieldObject(*record, index, parent) : InterfacePtr<IScript>();
            // The index is not compared with the limit used by GetNumObjects; an index for which
            // no object can be made ends here, with nothing appended.
            if (!object)
                return kFailure;
            out.push_back(std::move(object));
            return kSuccess;
        });
    }

    ErrorCode AppendAllObjects(const IScriptRequestData* request, IScript* parent,
                               std::vector<InterfacePtr<IScript>>& out) override {
        return Guarded([&] {
            IQVRecord* record = RecordUnder(request, parent);
            if (!record)
                return kFailure;
            const int32 count = std::min(record->GetFieldCount(), kLastFieldPosition + 1);
            for (int32 index = 0; index < count; ++index) {
                auto object = MakeFieldObject(*record, index, parent);
                // Objects of earlier columns are already in the list at this point and stay there
                // when the call fails.
                if (!object)
                    return kFailure;
                out.push_back(std::move(object));
            }
            return kSuccess;
        });
    }

    ErrorCode GetObjectByName(const IScriptRequestData* request, IScript* parent, const PMString& name,
                              std::vector<InterfacePtr<IScript>>& out) override {
        return Guarded([&] {
            IQVRecord* record = RecordUnder(request, parent);
            if (!record)
                return kFailure;
            const int32 index = record->GetFieldIndex(name);
            // An unknown column name gets its own code, so it can be told apart from a wrong
            // parent or an object that could not be made.
            if (index < 0)
                return kFieldNotFoundError;
            auto object = MakeFieldObject(*record, index, parent);
            if (!object)
                return kFailure;
            out.push_back(std::move(object));
            return kSuccess;
        });
    }

    /// Fields whose name or content is exactly the value; a name matches once. Answers kSuccess when
    /// anything matched, kFailure when nothing did.
    ErrorCode AppendObjectsWhose(const IScriptRequestData* request, IScript* parent, ScriptID property,
                                 const ScriptData& value, std::vector<InterfacePtr<IScript>>& out) override {
        return Guarded([&] {
            IQVRecord* record = RecordUnder(request, parent);
            const auto wanted = value.GetPMString();
            // Only name and content can be searched. Other properties, fieldState among them, and
            // values that give no text are refused before any field is looked at.
            if (!record || !wanted || (property != kNameProperty && property != kContentProperty))
                return kFailure;
            bool matched = false;
            const int32 count = std::min(record->GetFieldCount(), kLastFieldPosition + 1);
            for (int32 index = 0; index < count; ++index) {
                const IQVRecordField field = record->GetField(index);
                // The test above leaves only two properties, so whatever is not the name is the
                // content.
                const bool match = property == kNameProperty ? field.GetFieldName() == *wanted
                                                             : field.GetTextView() == wanted->view();
                if (!match)
                    continue;
                auto object = MakeFieldObject(*record, index, parent);
                if (!object)
                    return kFailure;
                out.push_back(std::move(object));
                matched = true;
                // Content goes on to the last column: for the texts a, b, a, a search for a gives
                // the fields at 0 and 2. A search by name stops at its first match.
                if (property == kNameProperty)
                    break;
            }
            return matched ? kSuccess : kFailure;
        });
    }
};

} // namespace

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. A handler listed as Property must deal with writes itself, as AccessContent does.
const ScriptClass& FieldClass() {
    using enum ScriptMemberKind;
    // clang-format off
    static const ScriptClass table{
        kFieldClass, "Field", "fields", {kRecordClass}, kFieldProviderBoss,
        {
            {"pnam", "name", ReadOnlyProperty, {}, GetFieldName, "The name of the field's column."},
            {"FLDc", "content", Property, {}, AccessContent,
             "The field's text. Writing it edits the field: the record becomes updated."},
            {"FLSS", "fieldState", ReadOnlyProperty, {}, GetFieldState,
             "unchanged, updated (only an edited field of an updated record), inserted or deleted."},
        },
        "A field of a record. item(name) finds a field by its column name."};
    // clang-format on
    return table;
}

} // namespace scripting

using scripting::FieldProvider;
// The macro stands outside the namespace and is given the plain class name, which the
// using-declaration above makes visible here.
QV_REGISTER_IMPLEMENTATION(FieldProvider, IScriptProvider, scripting::kFieldProviderImpl)
