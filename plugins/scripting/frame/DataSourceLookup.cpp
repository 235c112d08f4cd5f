#include "frame/DataSourceLookup.h"

#include "frame/ScriptIDs.h"
#include "host/api/Session.h"
#include "scripting/api/ScriptingIDs.h"

namespace scripting {

PMString GetScriptDataSourceName(const IScript* object) {
    const InterfacePtr<IStringData> name(object);
    return name && object->IsObjectType(kDataSourceClass) ? name->GetString() : PMString();
}

InterfacePtr<IQVWorkspaceDataSources> QueryWorkspaceDataSources() {
    return QueryWorkspaceInterface<IQVWorkspaceDataSources>();
}

PMString FieldNamesOf(const IQVFieldList& fields) {
    PMString names;
    for (int32 index = 0; index < fields.GetCount(); ++index) {
        if (const IQVFieldDefinition* definition = fields.GetFieldDefinition(index))
            names += PMString(names.empty() ? "" : ", ") + definition->GetName();
    }
    return names;
}

void FailNoSuchField(const PMString& field, const IPMUnknown& source) {
    const InterfacePtr<IQVFieldList> fields(&source);
    const InterfacePtr<IQVDataSourceState> state(&source);
    PMString message = PMString("There is no field '") + field + PMString("'");
    if (state)
        message += PMString(" in ") + state->GetName();
    if (fields)
        message += PMString(" (") + FieldNamesOf(*fields) + PMString(")");
    message += PMString(".");
    message.SetTranslatable(false);
    Fail(kFieldNotFoundError, message);
}

InterfacePtr<IQVDataSourceState> FindScriptDataSource(const IScript* object, ErrorCode& error) {
    error = kFailure;
    const auto sources = QueryWorkspaceDataSources();
    if (!object || !sources)
        return {};
    auto source = sources->FindDataSource(GetScriptDataSourceName(object));
    error = source ? kSuccess : kDataSourceNotFoundError;
    return source;
}

ErrorCode OpenForReading(IQVDataSourceState& source) {
    PMString message;
    if (const ErrorCode code = source.OpenDataSource(OpenMode::Read, message))
        return ReportError(code, message);
    return source.IsDataSourceOpen() ? kSuccess : kDataSourceNotOpenError;
}

InterfacePtr<IQVDataSourceState> OpenScriptDataSource(const IScript* object, ErrorCode& error) {
    auto source = FindScriptDataSource(object, error);
    if (!source)
        return {};
    error = OpenForReading(*source);
    if (error != kSuccess)
        return {};
    return source;
}

InterfacePtr<IQVDataSourceState> FindOrFail(const IScript& object) {
    ErrorCode error = kFailure;
    auto source = FindScriptDataSource(&object, error);
    if (!source)
        Fail(error);
    return source;
}

InterfacePtr<IQVDataSourceState> OpenOrFail(const IScript& object) {
    ErrorCode error = kFailure;
    auto source = OpenScriptDataSource(&object, error);
    if (!source)
        Fail(error);
    return source;
}

InterfacePtr<IQVDataSourceState> OtherSource(ScriptRequest& request, SourceLookup lookup) {
    const auto object = request.Object(kOtherSourceParameter);
    return lookup == SourceLookup::Open ? OpenOrFail(*object) : FindOrFail(*object);
}

PMString FieldOrEmpty(const ScriptRequest& request, const ScriptParameter& parameter,
                      const IQVFieldList& fields) {
    PMString name = request.Text(parameter);
    if (!name.empty() && !fields.FindFieldDefinition(name))
        FailNoSuchField(name, fields);
    return name;
}

ErrorCode ApplyChange(IQVDataSourceState& source, ChangeKind change) {
    PMString message;
    const ErrorCode code = source.ApplyChanges(change, message);
    return code == kSuccess ? kSuccess : ReportError(code, message);
}

InterfacePtr<IScript> MakeDataSourceObject(const PMString& name, IScript* parent, int32 position) {
    auto object =
        ScriptUtils::CreateProxyScriptObject(kDataSourceScriptBoss, kDataSourceClass, parent, position);
    const InterfacePtr<IStringData> text(object.get());
    if (!text)
        return {};
    PMString untranslated = name;
    untranslated.SetTranslatable(false);
    text->Set(untranslated);
    return object;
}

} // namespace scripting
