#include "frame/ScriptRequest.h"

#include "frame/ParameterReaders.h"
#include "host/api/ErrorStrings.h"
#include "host/api/Session.h"
#include "scripting/api/IQVScriptingErrorData.h"

namespace scripting {

PMString ScriptRequest::Required(const ScriptParameterInfo& parameter) const {
    PMString value;
    if (const ErrorCode code = ReadStringParameter(&data_, parameter.id, value))
        Fail(code);
    return value;
}

std::optional<PMString> ScriptRequest::Optional(const ScriptParameterInfo& parameter) const {
    ScriptData data;
    if (data_.ReadRequestParameter(parameter.id, data) != kSuccess)
        return std::nullopt;
    auto text = data.GetPMString();
    if (!text)
        Fail(ScriptUtils::ReportInvalidParameter(&data_, parameter.id));
    return text;
}

PMString ScriptRequest::WrittenText() const {
    PMString value;
    if (const ErrorCode code = ReadStringParameter(&data_, id_, value))
        Fail(code);
    return value;
}

bool ScriptRequest::WrittenBoolean() const {
    bool value = false;
    if (const ErrorCode code = ReadBooleanParameter(&data_, id_, value))
        Fail(code);
    return value;
}

IDFile ScriptRequest::WrittenFile() const {
    ScriptData value;
    if (data_.ReadRequestParameter(id_, value) != kSuccess)
        Fail(ScriptUtils::ReportMissingParameter(&data_, id_));
    const auto file = value.GetFile();
    if (!file)
        Fail(ScriptUtils::ReportInvalidParameter(&data_, id_));
    return *file;
}

ErrorCode ReportError(ErrorCode code, const PMString& message) {
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    if (code == kSuccess || message.empty())
        return code;
    const auto errors = QuerySessionInterface<IQVScriptingErrorData>();
    return errors ? errors->AddScriptError(code, message) : code;
}

} // namespace scripting
