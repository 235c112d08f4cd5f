// Adding and removing fields of a data source: custom fields, which the core computes from a value text,
// and fields the data provider adds to the source itself.
#include "core/api/IQVDataUtils.h"
#include "core/api/IQVFieldList.h"
#include "frame/ScriptIDs.h"
#include "host/api/HostIDs.h"
#include "host/api/Session.h"
#include "scripting/api/ScriptingIDs.h"
#include "sources/DataSourceHandlers.h"
#include "sources/DataSourceLookup.h"

namespace scripting {
namespace {

constexpr const char* kNotCustomMessage = "field is not a custom field";

/// An optional boolean; a value that is no boolean ends the handler with the host's report.
bool OptionalBoolean(ScriptRequest& request, const ScriptParameterInfo& parameter, bool fallback) {
    ScriptData value;
    if (request.Data().ReadRequestParameter(parameter.id, value) != kSuccess)
        return fallback;
    const auto given = value.GetBoolean();
    if (!given)
        Fail(ScriptUtils::ReportInvalidParameter(&request.Data(), parameter.id));
    return *given;
}

ErrorCode Answered(ErrorCode code, const PMString& message) {
    return code == kSuccess ? kSuccess : ReportError(code, message);
}

} // namespace

/// Adds a custom field, or replaces the custom field of that name; a refused field leaves the old one.
ErrorCode AddCustomField(ScriptRequest& request) {
    const auto source = FindOrFail(request.Object());
    const PMString name = request.Required(kCustomFieldNameParameter);
    const PMString value = request.Required(kCustomFieldValueParameter);
    const auto utilities = QueryUtils<IQVDataUtils>();
    if (!utilities)
        return kFailure;
    auto definition = utilities->NewFieldDefinition();
    definition->SetKind(value.view().find(u"_numeric") != std::u16string_view::npos ? FieldKind::Number
                                                                                    : FieldKind::Text);
    definition->SetCustomFlag(true);
    definition->SetName(name);
    definition->SetCustomFieldValue(value);
    PMString message;
    return Answered(source->AddCustomField(std::move(definition), message), message);
}

ErrorCode RemoveCustomField(ScriptRequest& request) {
    const auto source = FindOrFail(request.Object());
    const PMString name = request.Required(kCustomFieldNameParameter);
    const IQVFieldDefinition* definition = RequireOn<IQVFieldList>(source.get())->FindFieldDefinition(name);
    if (!definition)
        return kFieldNotFoundError;
    if (!definition->IsCustom())
        return ReportError(kFailure, PMString(kNotCustomMessage));
    PMString message;
    return Answered(source->RemoveCustomField(name, message), message);
}

ErrorCode RecalculateCustomField(ScriptRequest& request) {
    const auto source = OpenOrFail(request.Object());
    ScriptData given;
    const auto name = request.Data().ReadRequestParameter(kCustomFieldParameter.id, given) == kSuccess &&
                              given.GetType() == ScriptDataType::Text
                          ? given.GetPMString()
                          : std::nullopt;
    if (!name)
        return kValueMissingOrWrongError;
    const IQVFieldDefinition* definition = RequireOn<IQVFieldList>(source.get())->FindFieldDefinition(*name);
    if (!definition)
        return kFieldNotFoundError;
    if (!definition->IsCustom())
        return ReportError(kFailure, PMString(kNotCustomMessage));
    PMString message;
    return Answered(source->RecalculateCustomFields({*name}, message), message);
}

ErrorCode RecalculateCustomFields(ScriptRequest& request) {
    const auto source = OpenOrFail(request.Object());
    PMString message;
    return Answered(source->RecalculateCustomFields({}, message), message);
}

/// A field of the source itself: only providers that can change their source's columns add one.
ErrorCode AddProviderField(ScriptRequest& request) {
    const auto source = FindOrFail(request.Object());
    const auto provider = RequireOn<IQVDataProvider>(source.get());
    const PMString name = request.Required(kCustomFieldNameParameter);
    const PMString value = request.Required(kCustomFieldValueParameter);
    OptionalBoolean(request, kAdoptParameter, false);
    OptionalBoolean(request, kUniqueKeysParameter, false);
    return provider->AddField(name, value);
}

ErrorCode RemoveProviderField(ScriptRequest& request) {
    const auto source = OpenOrFail(request.Object());
    const auto provider = RequireOn<IQVDataProvider>(source.get());
    return provider->RemoveField(request.Required(kCustomFieldNameParameter));
}

} // namespace scripting
