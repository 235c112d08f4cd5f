/*
 * Turns one request's raw parameters into typed values for a handler, and ends the handler by
 * throwing ScriptFailure when it cannot. Convert has to run before the parameter readers: it puts
 * what the script gave into given_ and what it left out into defaults_, and the readers look a
 * parameter up by ID in the first, then in the second. The Written readers use neither store; they
 * read the request's own ID straight from data_. ReportError is the last step for failures whose
 * text goes through the session's error channel.
 */
#include "frame/ScriptRequest.h"

#include "frame/ParameterReaders.h"
#include "host/api/ErrorStrings.h"
#include "host/api/Session.h"
#include "scripting/api/IQVScriptingErrorData.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace scripting {
namespace {

/// The value converted to the kind, or none when it is not of it.
std::optional<ScriptData> ConvertTo(ScriptParameterKind kind, const ScriptParameter& parameter,
                                    const ScriptData& value) {
    switch (kind) {
    case ScriptParameterKind::Any:
        return value;
    case ScriptParameterKind::Text:
        // An exact parameter turns down a value of another type here, before GetPMString gets a
        // chance to read it as text. Integer, Number and Enumeration do not consult the flag.
        if (parameter.exact && value.GetType() != ScriptDataType::Text)
            break;
        if (auto text = value.GetPMString())
            return ScriptData::FromText(std::move(*text));
        break;
    case ScriptParameterKind::Boolean:
        if (parameter.exact && value.GetType() != ScriptDataType::Boolean)
            break;
        if (const auto flag = value.GetBoolean())
            return ScriptData::FromBoolean(*flag);
        break;
    case ScriptParameterKind::Integer:
        if (const auto number = value.GetInt32())
            return ScriptData::FromInt32(*number);
        break;
    case ScriptParameterKind::Number:
        if (const auto number = value.GetDouble())
            return ScriptData::FromDouble(*number);
        break;
    case ScriptParameterKind::File:
        if (parameter.exact && value.GetType() != ScriptDataType::File)
            break;
        if (auto file = value.GetFile())
            return ScriptData::FromFile(std::move(*file));
        break;
    case ScriptParameterKind::Enumeration:
        // An enumeration stays text after conversion; Choice later finds its position by searching
        // the same values again.
        if (const auto text = value.GetPMString()) {
            const auto& values = parameter.info.values;
            if (std::any_of(values.begin(), values.end(), [&](const char* each) { return *text == each; }))
                return ScriptData::FromText(*text);
        }
        break;
    case ScriptParameterKind::Object:
        if (const auto object = value.QueryObject()) {
            // Both tests are optional: without an objectClass and an accepts predicate, whatever
            // object the value holds will do. The value is returned as it came, not rebuilt.
            if ((!parameter.objectClass || object->IsObjectType(parameter.objectClass)) &&
                (!parameter.accepts || parameter.accepts(*object)))
                return value;
        }
        break;
    case ScriptParameterKind::List: {
        auto list = value.GetList();
        // With single set, a value that is no list is treated as a list of one: the text "a"
        // becomes {"a"}. Otherwise it is of the wrong kind.
        if (!list && !parameter.single)
            break;
        ScriptData::List items = list ? std::move(*list) : ScriptData::List{value};
        for (ScriptData& item : items) {
            // Items are checked against the same parameter, so exact, values, objectClass and
            // accepts apply to each item as they would to a lone value.
            auto converted = ConvertTo(parameter.info.element, parameter, item);
            // One item of the wrong kind refuses the whole list; no shortened list reaches the
            // handler.
            if (!converted)
                return std::nullopt;
            item = std::move(*converted);
        }
        return ScriptData::FromList(std::move(items));
    }
    }
    return std::nullopt;
}

/// An optional parameter's value when the script leaves it out: its default read as its kind.
ScriptData DefaultOf(const ScriptParameter& parameter) {
    const char* text = parameter.info.defaultValue;
    // Without a default the value is an empty ScriptData, which OptionalText reports as none and
    // the other typed readers turn into an empty text, false, 0 and so on.
    if (!text)
        return {};
    // Defaults are written as text in the row and parsed here. For a Boolean, "true" gives true
    // and whatever else stands there gives false; strtol and strtod give 0 for a text that does
    // not start with a number.
    switch (parameter.info.kind) {
    case ScriptParameterKind::Boolean:
        return ScriptData::FromBoolean(std::strcmp(text, "true") == 0);
    case ScriptParameterKind::Integer:
        return ScriptData::FromInt32(static_cast<int32>(std::strtol(text, nullptr, 10)));
    case ScriptParameterKind::Number:
        return ScriptData::FromDouble(std::strtod(text, nullptr));
    case ScriptParameterKind::File:
        return ScriptData::FromFile(IDFile(PMString(text)));
    default:
        return ScriptData::FromText(PMString(text));
    }
}

} // namespace

void ScriptRequest::Convert(std::span<const ScriptParameter> parameters) {
    for (const ScriptParameter& parameter : parameters) {
        const ScriptID id = parameter.id();
        // Does not return: each path ends in a Fail, which throws. The callers below rely on this,
        // since nothing after a refuse call in their branch would stop the handler.
        const auto refuse = [&](const std::optional<ErrorCode>& code, bool missing) {
            if (parameter.reportMissing || (parameter.reportFirst && missing))
                ScriptUtils::ReportMissingParameter(&data_, id);
            else if (parameter.reportFirst)
                ScriptUtils::ReportInvalidParameter(&data_, id);
            // The row's own code wins over the host's. The Report functions are called here for
            // the code they return, whereas the calls above drop it and serve only to make the
            // report.
            const ErrorCode answer = code      ? *code
                                     : missing ? ScriptUtils::ReportMissingParameter(&data_, id)
                                               : ScriptUtils::ReportInvalidParameter(&data_, id);
            // The code goes through ReportError first, so the script gets the code that
            // AddScriptError returns. The next branch keeps the number and carries the message
            // beside it.
            if (parameter.message && parameter.channelMessage)
                Fail(ReportError(answer, PMString(parameter.message)));
            if (parameter.message)
                Fail(answer, PMString(parameter.message));
            Fail(answer);
        };
        ScriptData value;
        std::optional<ScriptData> converted;
        // With emptyAsAbsent, a parameter passed as an empty value takes the same path as one that
        // was not passed.
        const bool present = data_.ReadRequestParameter(id, value) == kSuccess &&
                             !(parameter.emptyAsAbsent && value.GetType() == ScriptDataType::Empty);
        if (present) {
            converted = ConvertTo(parameter.info.kind, parameter, value);
            // With wrongAsAbsent nothing is refused here; converted stays empty and the value
            // falls through to the branches for an absent parameter. An optional Boolean with
            // default "true" that receives an unreadable value thus reads as true, and Has answers
            // false.
            if (!converted && !parameter.wrongAsAbsent)
                refuse(parameter.wrongCode, false);
        }
        if (converted) {
            given_.emplace_back(id, std::move(*converted));
        } else if (parameter.info.optional || parameter.LeftToHandler()) {
            // A parameter left to the handler is stored like an optional one, so reading it does
            // not fail and Has tells the handler that it was absent.
            defaults_.emplace_back(id, DefaultOf(parameter));
        } else if (parameter.missingAsInvalid) {
            refuse(std::nullopt, false);
        } else {
            refuse(parameter.missingCode, true);
        }
    }
}

const ScriptData* ScriptRequest::Given(const ScriptParameter& parameter) const {
    // Entries are matched by ID alone, and the first match wins. Two row constants with the same
    // ID therefore read the same value, so they cannot stand for different parameters of one
    // method. The pointer returned points into given_, so it must not be kept across another
    // Convert.
    for (const auto& [id, value] : given_) {
        if (id == parameter.id())
            return &value;
    }
    return nullptr;
}

const ScriptData& ScriptRequest::Read(const ScriptParameter& parameter) const {
    if (const ScriptData* value = Given(parameter))
        return *value;
    for (const auto& [id, value] : defaults_) {
        if (id == parameter.id())
            return value;
    }
    // A handler reads only what its row declares.
    Fail(kFailure);
}

PMString ScriptRequest::Text(const ScriptParameter& parameter) const {
    return Read(parameter).GetPMString().value_or(PMString());
}

std::optional<PMString> ScriptRequest::OptionalText(const ScriptParameter& parameter) const {
    const ScriptData& value = Read(parameter);
    // The type is tested first so that a parameter left out is told apart from one given as an
    // empty text.
    return value.GetType() == ScriptDataType::Empty ? std::nullopt : value.GetPMString();
}

bool ScriptRequest::Flag(const ScriptParameter& parameter) const {
    return Read(parameter).GetBoolean().value_or(false);
}

int32 ScriptRequest::Integer(const ScriptParameter& parameter) const {
    return Read(parameter).GetInt32().value_or(0);
}

double ScriptRequest::Number(const ScriptParameter& parameter) const {
    return Read(parameter).GetDouble().value_or(0);
}

IDFile ScriptRequest::File(const ScriptParameter& parameter) const {
    return Read(parameter).GetFile().value_or(IDFile());
}

std::size_t ScriptRequest::Choice(const ScriptParameter& parameter) const {
    const auto text = Read(parameter).GetPMString();
    const auto& values = parameter.info.values;
    const auto found =
        std::find_if(values.begin(), values.end(), [&](const char* each) { return text && *text == each; });
    // A text that matches nothing, or no text at all, gives values.size(): with three values the
    // positions are 0 to 2 and 3 means none. Callers must check before using it as an index.
    return static_cast<std::size_t>(found - values.begin());
}

ScriptData::List ScriptRequest::List(const ScriptParameter& parameter) const {
    return Read(parameter).GetList().value_or(ScriptData::List());
}

const ScriptData& ScriptRequest::Value(const ScriptParameter& parameter) const {
    return Read(parameter);
}

IDataBase* ScriptRequest::Document(const ScriptParameter& parameter) const {
    return DocumentItself(Value(parameter).QueryObject().get());
}

ScriptData ScriptRequest::Written() const {
    ScriptData value;
    if (data_.ReadRequestParameter(id_, value) != kSuccess)
        Fail(ScriptUtils::ReportMissingParameter(&data_, id_));
    return value;
}

namespace {

/// The written value as the kind, or the host's report of an invalid one.
template <typename Value> Value OrInvalid(std::optional<Value> value, IScriptRequestData& data, ScriptID id) {
    // Fail throws, so the dereference below is reached only with a value present.
    if (!value)
        Fail(ScriptUtils::ReportInvalidParameter(&data, id));
    return std::move(*value);
}

} // namespace

PMString ScriptRequest::WrittenText() const {
    return OrInvalid(Written().GetPMString(), data_, id_);
}

bool ScriptRequest::WrittenBoolean() const {
    return OrInvalid(Written().GetBoolean(), data_, id_);
}

IDFile ScriptRequest::WrittenFile() const {
    return OrInvalid(Written().GetFile(), data_, id_);
}

ErrorCode ReportError(ErrorCode code, const PMString& message) {
    // The reset comes before the early return, so it also happens when there is no message to add.
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    if (code == kSuccess || message.empty())
        return code;
    const auto errors = QuerySessionInterface<IQVScriptingErrorData>();
    return errors ? errors->AddScriptError(code, message) : code;
}

} // namespace scripting
