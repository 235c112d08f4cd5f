/*
 * Gives script providers default behaviour, so that a derived one can supply little more than its
 * list of objects. AppendAllObjects is the base of the rest: counting, picking by index, finding
 * by name and filtering by a property each ask it for a fresh list. The last two then read a
 * property of each object through AccessProperty, the same way a script's request arrives. Until a
 * derived provider overrides them, methods and properties are refused, and so is the list, which
 * makes the count 0.
 */
#include "host/api/HostIDs.h"
#include "host/api/Script.h"
#include "script/Request.h"

namespace {

constexpr ScriptID kNameProperty("pnam");

/// The value of a property of an object, read through the provider as a script would read it.
std::optional<ScriptData> ReadProperty(IScriptProvider& provider, ScriptID property, IScript* object) {
    host::script::ScriptRequest request(ScriptRequestKind::PropertyRead, property);
    // Success without a result counts as no value, since front() on an empty list is undefined.
    if (provider.AccessProperty(property, &request, object) != kSuccess || request.Results().empty())
        return std::nullopt;
    return request.Results().front();
}

bool SameValue(const ScriptData& left, const ScriptData& right) {
    if (left.GetType() == ScriptDataType::Object || right.GetType() == ScriptDataType::Object) {
        const auto object = left.QueryObject();
        // When only the right value is an object, the left one yields a null pointer and the
        // answer is false. Objects are compared through IsEqual and not by address.
        return object && object->IsEqual(right.QueryObject().get());
    }
    const auto isNumber = [](const ScriptData& data) {
        return data.GetType() == ScriptDataType::Int32 || data.GetType() == ScriptDataType::Double;
    };
    // Comparing as doubles lets Int32 3 match Double 3.0. This must come before the text
    // comparison below.
    if (isNumber(left) && isNumber(right))
        return left.GetDouble() == right.GetDouble();
    // A boolean matches only a boolean. The type test is needed because GetBoolean would turn
    // Int32 1 into true.
    if (left.GetType() == ScriptDataType::Boolean || right.GetType() == ScriptDataType::Boolean)
        return left.GetType() == right.GetType() && left.GetBoolean() == right.GetBoolean();
    // A number and a text meet here in written form: Int32 3 matches "3" but not "3.0".
    const auto leftText = left.GetPMString();
    return leftText && leftText == right.GetPMString();
}

} // namespace

ErrorCode CScriptProvider::HandleMethod(ScriptID, IScriptRequestData*, IScript*) {
    return kNotSupportedError;
}

ErrorCode CScriptProvider::AccessProperty(ScriptID, IScriptRequestData*, IScript*) {
    return kNotSupportedError;
}

int32 CScriptProvider::GetNumObjects(const IScriptRequestData* request, IScript* parent) {
    std::vector<InterfacePtr<IScript>> all;
    // The return type has no room for an error, so a failed listing looks the same as an empty
    // one.
    if (AppendAllObjects(request, parent, all) != kSuccess)
        return 0;
    return static_cast<int32>(all.size());
}

ErrorCode CScriptProvider::AppendNthObject(const IScriptRequestData* request, IScript* parent, int32 index,
                                           std::vector<InterfacePtr<IScript>>& out) {
    std::vector<InterfacePtr<IScript>> all;
    const ErrorCode code = AppendAllObjects(request, parent, all);
    if (code != kSuccess)
        return code;
    // Indexes start at 0. The sign is tested first, because a negative index cast to size_t would
    // become a huge number.
    if (index < 0 || static_cast<std::size_t>(index) >= all.size())
        return kInvalidParameterError;
    out.push_back(all[static_cast<std::size_t>(index)]);
    return kSuccess;
}

ErrorCode CScriptProvider::AppendAllObjects(const IScriptRequestData*, IScript*,
                                            std::vector<InterfacePtr<IScript>>&) {
    return kNotSupportedError;
}

ErrorCode CScriptProvider::GetObjectByName(const IScriptRequestData* request, IScript* parent,
                                           const PMString& name, std::vector<InterfacePtr<IScript>>& out) {
    std::vector<InterfacePtr<IScript>> all;
    const ErrorCode code = AppendAllObjects(request, parent, all);
    if (code != kSuccess)
        return code;
    for (const auto& object : all) {
        const auto value = ReadProperty(*this, kNameProperty, object.get());
        // An object whose name cannot be read, or has no text form, is passed over without ending
        // the search. Only the first match is added.
        if (value && value->GetPMString() == name) {
            out.push_back(object);
            break;
        }
    }
    // Finding nothing is still success; the caller sees it from out, which is left unchanged.
    return kSuccess;
}

ErrorCode CScriptProvider::AppendObjectsWhose(const IScriptRequestData* request, IScript* parent,
                                              ScriptID property, const ScriptData& value,
                                              std::vector<InterfacePtr<IScript>>& out) {
    std::vector<InterfacePtr<IScript>> all;
    const ErrorCode code = AppendAllObjects(request, parent, all);
    if (code != kSuccess)
        return code;
    for (const auto& object : all) {
        const auto candidate = ReadProperty(*this, property, object.get());
        // The candidate goes on the left of SameValue and the wanted value on the right. All
        // matches are added, in the order of the list.
        if (candidate && SameValue(*candidate, value))
            out.push_back(object);
    }
    return kSuccess;
}
