// Field script objects: the elements of a record object, one per field, in column order.
#include "core/api/IQVDataSourceUtils.h"
#include "frame/DataSourceLookup.h"
#include "frame/ScriptClass.h"
#include "frame/ScriptIDs.h"
#include "host/api/Registration.h"
#include "host/api/Session.h"
#include "product/DocumentReaders.h"
#include "scripting/api/ScriptingIDs.h"
#include "sources/DataSourceHandlers.h"
#include "sources/RecordObjects.h"
#include "sources/SourceClasses.h"
#include "sources/SourceIDs.h"

#include <algorithm>

namespace scripting {
namespace {

IQVRecordField RequireField(const ScriptRequest& request) {
    IQVRecordField field = GetFieldOf(&request.Object());
    if (!field)
        Fail(kFailure);
    return field;
}

/// The table a table field's text names; none for a field of another kind. A table that cannot be read
/// ends the handler with the reason in the error channel.
std::optional<QVTable> TableOf(const IQVRecordField& field) {
    const IQVFieldDefinition* definition = field.GetFieldDefinition();
    if (!definition || definition->GetKind() != FieldKind::Table)
        return std::nullopt;
    const auto utilities = QueryUtils<IQVDataSourceUtils>();
    if (!utilities)
        Fail(kFailure);
    PMString message;
    auto table = utilities->ReadTableField(field.GetText(), message);
    if (!table)
        Fail(ReportError(kFailure, message));
    return table;
}

/// A table as one text: each cell as "[row,column]" from 1 and its text, row by row.
PMString TableText(const QVTable& table) {
    std::u16string text;
    for (int32 row = 0; row < table.GetRowCount(); ++row) {
        for (int32 column = 0; column < table.GetColumnCount(); ++column) {
            const std::string place = "[" + std::to_string(row + 1) + "," + std::to_string(column + 1) + "]";
            text.append(place.begin(), place.end());
            if (const QVTableCell* cell = table.GetCell(row, column))
                text.append(cell->text.view());
        }
    }
    return PMString(std::move(text));
}

ErrorCode GetFieldName(ScriptRequest& request) {
    request.Answer(ScriptData::FromText(RequireField(request).GetFieldName()));
    return kSuccess;
}

/// The field's text; written, it is edited as a person would, through its data source when there is one.
ErrorCode AccessContent(ScriptRequest& request) {
    const IQVRecordField field = RequireField(request);
    if (!request.IsWrite()) {
        const auto table = TableOf(field);
        request.Answer(ScriptData::FromText(table ? TableText(*table) : field.GetText()));
        return kSuccess;
    }
    const PMString text = request.WrittenText();
    const InterfacePtr<IScript> recordObject(kAdopt, request.Object().QueryParent());
    if (const auto source = FindRecordDataSource(recordObject.get()))
        return source->SetFieldValue(*field.GetRecord(), field.GetIndex(), text);
    field.SetText(text.view(), FieldChange::Edit);
    return kSuccess;
}

/// "updated" only for a field that was edited in an updated record.
ErrorCode GetFieldState(ScriptRequest& request) {
    const IQVRecordField field = RequireField(request);
    PMString word("unknown");
    switch (field.GetRecord()->GetState()) {
    case RecordState::Unchanged:
        word = "unchanged";
        break;
    case RecordState::Updated:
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

/// Where page items show the field, as the documents have it now.
FieldPlacement CurrentPlacement(const ScriptRequest& request) {
    const IQVRecordField field = RequireField(request);
    const InterfacePtr<IScript> recordObject(kAdopt, request.Object().QueryParent());
    RefreshPlacement(recordObject.get());
    return field.GetPlacement();
}

ErrorCode GetPlaced(ScriptRequest& request) {
    request.Answer(ScriptData::FromBoolean(CurrentPlacement(request).placed));
    return kSuccess;
}

ErrorCode GetPlacedCount(ScriptRequest& request) {
    request.Answer(ScriptData::FromInt32(CurrentPlacement(request).count));
    return kSuccess;
}

ErrorCode GetPlacedAsImage(ScriptRequest& request) {
    const FieldPlacement placement = CurrentPlacement(request);
    request.Answer(ScriptData::FromBoolean(placement.placed && placement.kind == FieldPlacementKind::Image));
    return kSuccess;
}

/// The text when it is the message of a failure to compute the field, else an empty text.
ErrorCode GetErrorText(ScriptRequest& request) {
    const IQVRecordField field = RequireField(request);
    request.Answer(ScriptData::FromText(field.IsTextAnError() ? field.GetText() : PMString()));
    return kSuccess;
}

/// Marks the field for its page items to be updated; a change that cannot be stored is taken back.
ErrorCode AccessUpdateMark(ScriptRequest& request) {
    const IQVRecordField field = RequireField(request);
    const InterfacePtr<IScript> recordObject(kAdopt, request.Object().QueryParent());
    const auto source = FindRecordDataSource(recordObject.get());
    if (!source)
        return kDataSourceNotFoundError;
    IQVRecord& record = *field.GetRecord();
    const bool current = record.IsFieldMarkedForUpdate(field.GetIndex());
    if (!request.IsWrite()) {
        request.Answer(ScriptData::FromBoolean(current));
        return kSuccess;
    }
    const bool marked = request.Written().GetBoolean().value_or(false);
    if (marked == current)
        return kSuccess;
    record.SetFieldMarkedForUpdate(field.GetIndex(), marked);
    const ErrorCode code = ApplyChange(*source, ChangeKind::Records);
    if (code != kSuccess)
        record.SetFieldMarkedForUpdate(field.GetIndex(), current);
    return code;
}

/// The text of one cell of a table field, at a row and column from 0; empty where there is no cell.
ErrorCode GetTableCell(ScriptRequest& request) {
    const IQVRecordField field = RequireField(request);
    const IQVFieldDefinition* definition = field.GetFieldDefinition();
    if (!definition || definition->GetKind() != FieldKind::Table)
        return kFailure;
    const int32 place[2] = {request.Integer(kCellColumnParameter), request.Integer(kCellRowParameter)};
    const std::optional<QVTable> table = TableOf(field);
    const QVTableCell* cell = table->GetCell(place[1], place[0]);
    request.Answer(ScriptData::FromText(cell ? cell->text : PMString()));
    return kSuccess;
}

/// The record of a record-object parent.
IQVRecord* RecordUnder(const IScriptRequestData* request, const IScript* parent) {
    if (!request || request->GetRequestID() != kFieldClass || !parent || !parent->IsObjectType(kRecordClass))
        return nullptr;
    return GetRecordOf(parent);
}

class QVScriptingFLDScriptProvider final : public TableScriptProvider<FieldClass> {
public:
    using TableScriptProvider::TableScriptProvider;

    int32 GetNumObjects(const IScriptRequestData* request, IScript* parent) override {
        return Guarded([&] {
            const IQVRecord* record = RecordUnder(request, parent);
            return record ? std::min(record->GetFieldCount(), kLastFieldPosition + 1) : 0;
        });
    }

    ErrorCode AppendNthObject(const IScriptRequestData* request, IScript* parent, int32 index,
                              std::vector<InterfacePtr<IScript>>& out) override {
        return Guarded([&] {
            IQVRecord* record = RecordUnder(request, parent);
            return AppendMade(record ? MakeFieldObject(*record, index, parent) : InterfacePtr<IScript>(),
                              out);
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
                if (const ErrorCode code = AppendMade(MakeFieldObject(*record, index, parent), out))
                    return code;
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
            // A name that no field has finds nothing: the script reads undefined.
            const int32 index = record->GetFieldIndex(name);
            if (index < 0)
                return kSuccess;
            return AppendMade(MakeFieldObject(*record, index, parent), out);
        });
    }

    /// Fields whose name or content is exactly the value; a name matches once. Answers kSuccess when
    /// anything matched, kFailure when nothing did.
    ErrorCode AppendObjectsWhose(const IScriptRequestData* request, IScript* parent, ScriptID property,
                                 const ScriptData& value, std::vector<InterfacePtr<IScript>>& out) override {
        return Guarded([&] {
            IQVRecord* record = RecordUnder(request, parent);
            const auto wanted = value.GetPMString();
            if (!record || !wanted || (property != kNameProperty && property != kContentProperty))
                return kFailure;
            bool matched = false;
            const int32 count = std::min(record->GetFieldCount(), kLastFieldPosition + 1);
            for (int32 index = 0; index < count; ++index) {
                const IQVRecordField field = record->GetField(index);
                const bool match = property == kNameProperty ? field.GetFieldName() == *wanted
                                                             : field.GetTextView() == wanted->view();
                if (!match)
                    continue;
                if (const ErrorCode code = AppendMade(MakeFieldObject(*record, index, parent), out))
                    return code;
                matched = true;
                if (property == kNameProperty)
                    break;
            }
            return matched ? kSuccess : kFailure;
        });
    }
};

} // namespace

const ScriptClass& FieldClass() {
    using enum ScriptMemberKind;
    // clang-format off
    static const ScriptClass table{
        kFieldClass, "Field", "fields", {kRecordClass}, kFieldProviderBoss,
        {
            {kNameProperty, "name", ReadOnlyProperty, {}, GetFieldName, "The name of the field's column."},
            {kContentProperty, "content", Property, {}, AccessContent,
             "The field's text; for a table field, whose text names a workbook, the table's cells as "
             "[row,column] and text, row by row. Writing it edits the field: the record becomes updated."},
            {kTextProperty, "text", Property, {}, AccessContent,
             "The same as content: the field's text, or the text of the table a table field names."},
            {kToUpdateProperty, "toUpdate", Property, {}, AccessUpdateMark,
             "Whether the page items that show the field are to be updated from it."},
            {kTableCellMethod, "tableCell", Method, {kCellColumnParameter, kCellRowParameter}, GetTableCell,
             "The text of one cell of the table a table field names; empty where there is no cell."},
            {kFieldStateProperty, "fieldState", ReadOnlyProperty, {}, GetFieldState,
             "unchanged, updated (only an edited field of an updated record), inserted or deleted."},
            {kPlacedProperty, "placed", ReadOnlyProperty, {}, GetPlaced, "Whether page items show the field."},
            {kPlacedCountProperty, "placedCount", ReadOnlyProperty, {}, GetPlacedCount,
             "How many page items show the field."},
            {kPlacedAsImageProperty, "placedAsImage", ReadOnlyProperty, {}, GetPlacedAsImage,
             "Whether page items show the field as the image its text names."},
            {kErrorTextProperty, "errorText", ReadOnlyProperty, {}, GetErrorText,
             "The field's text when it says why the field's value could not be computed; else empty."},
            {kApplyToMethod, "applyTo", Method, {kFieldTargetParameter}, ApplyFieldToObject,
             "Puts the field into a document's selection, tied to this record: selected text becomes the "
             "field's text in a tag, selected frames are tagged and show it. Fails when nothing that can take "
             "a field is selected."},
            {kShowInDocumentMethod, "showInDocument", Method, {kDocumentParameter}, ShowFieldInDocument,
             "Selects in a document the first frame or text that shows this field of this record; where none "
             "does, the selection stays."},
            {kUpdateInDocumentMethod, "updateInDocument", Method, {kDocumentParameter}, UpdateFieldInDocument,
             "Rewrites the frames and text of a document that show this field of this record from its text "
             "now, as one undoable step."},
        },
        "A field of a record. item(name) finds a field by its column name."};
    // clang-format on
    return table;
}

} // namespace scripting

using scripting::QVScriptingFLDScriptProvider;
QV_REGISTER_IMPLEMENTATION(QVScriptingFLDScriptProvider, IScriptProvider, scripting::kFieldProviderImpl)
