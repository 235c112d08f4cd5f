/*
 * Lets scripts place a field's text, linked, at an insertion point. InsertFieldText climbs from
 * the field object to its record and data source, then has the core insert tagged text under the
 * source's name, the record's key and the field's name. Nothing is inserted until the source, the
 * field, the text position and the core's utilities have all been found. InsertionPointMethods
 * lists this handler beside the row kInsertFieldLinkRow, and the registration at the end offers
 * the table to the host.
 */
#include "links/QVScriptingINSERTIONScriptProvider.h"

#include "core/api/IQVCoreUtils.h"
#include "frame/ScriptIDs.h"
#include "host/api/HostIDs.h"
#include "host/api/Registration.h"
#include "host/api/Session.h"
#include "links/LinkClasses.h"
#include "links/LinkIDs.h"
#include "links/QVLINKTagProcessor.h"
#include "sources/RecordObjects.h"

namespace scripting {
namespace {

constexpr ScriptParameter kInsertedFieldParameter =
    ObjectParameter(kFieldNameID, "field", {}, "field", "A field of a record or of a view's record.")
        .IfMissingOrWrong(kValueMissingOrWrongError);

/// 'eIiF': inserts a field's text at the insertion point, linked; answers the position after it.
ErrorCode InsertFieldText(ScriptRequest& request) {
    const auto object = request.Object(kInsertedFieldParameter);
    // The dereference relies on request.Object not returning for a missing or wrong field, which
    // the parameter covers with IfMissingOrWrong.
    const InterfacePtr<IScript> recordObject(kAdopt, object->QueryParent());
    const auto source = FindRecordDataSource(recordObject.get());
    if (!source) {
        // The code is shared with the text-file preview, whose text would mislead here.
        request.Data().SetErrorText(PMString("The field's data source is no longer in the workspace."));
        return kFieldSourceMissingError;
    }
    const IQVRecordField field = GetFieldOf(object.get());
    if (!field)
        return kLinkFieldMissingError;
    const auto text = TextOfObject(&request.Object());
    const auto core = QueryUtils<IQVCoreUtils>();
    if (!text || !core)
        return kFailure;
    TextRange inserted;
    // Only the start of the range is used and no text is removed. A non-zero code ends the request
    // before inserted is read.
    if (const ErrorCode code = core->InsertFieldTag(text->story, text->range.start, source->GetName(),
                                                    field.GetRecord()->GetKey(), field.GetFieldName(),
                                                    core::TagKind::FieldStart, &inserted))
        return code;
    // The answer is a plain position in the story, not an insertion point object.
    request.Answer(ScriptData::FromInt32(inserted.end));
    return kSuccess;
}

} // namespace

const ScriptClass& InsertionPointMethods() {
    static const ScriptClass table{
        kHostInsertionPointClass,
        "",
        nullptr,
        {},
        kInsertionProviderBoss,
        {kInsertFieldLinkRow,
         {kInsertFieldMethod,
          "insertField",
          ScriptMemberKind::Method,
          {kInsertedFieldParameter},
          InsertFieldText,
          "Inserts a field's text at the point, linked, and answers the position after it."}},
        "Links at an insertion point."};
    return table;
}

} // namespace scripting

using scripting::QVScriptingINSERTIONScriptProvider;
QV_REGISTER_IMPLEMENTATION(QVScriptingINSERTIONScriptProvider, IScriptProvider,
                           scripting::kInsertionProviderImpl)
