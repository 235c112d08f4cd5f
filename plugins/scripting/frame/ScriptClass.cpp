/*
 * Turns a class table into what the host needs: a description of the class, the row for a
 * requested ID, and the object behind a preference property. Dispatch calls Find for each request,
 * and AnswerPropertyObject serves as a fallback for an ID without a row.
 */
#include "frame/ScriptClass.h"

namespace scripting {

ScriptClassInfo ScriptClass::Info() const {
    // Filled by position, so the order must match the fields of ScriptClassInfo; the empty braces
    // are the members, which the loop adds.
    ScriptClassInfo info{type, name, collectionName, parents, provider, {}, description, property};
    for (const ScriptMember& member : members) {
        std::vector<ScriptParameterInfo> parameters;
        // Just the descriptive part goes to the host; codes and conversion rules stay in the row.
        for (const ScriptParameter& parameter : member.parameters)
            parameters.push_back(parameter.info);
        info.members.push_back(
            {member.id, member.name, member.kind, std::move(parameters), member.description});
    }
    return info;
}

const ScriptMember* ScriptClass::Find(ScriptID id, bool method) const {
    for (const ScriptMember& member : members) {
        const bool isMethod =
            member.kind == ScriptMemberKind::Method || member.kind == ScriptMemberKind::CollectionMethod;
        // The ID alone is not enough, since a property and a method may share one. Among rows of
        // the same sort the first wins.
        if (member.id == id && isMethod == method)
            return &member;
    }
    return nullptr;
}

ErrorCode AnswerPropertyObject(const ScriptClass& table, IScriptRequestData* request, IScript* parent) {
    if (!request || !parent || !request->IsPropertyRead())
        return kFailure;
    const auto object = ScriptUtils::CreateProxyScriptObject(kProxyScriptBoss, table.type, parent, 0);
    if (!object)
        return kFailure;
    request->AppendRequestResult(parent, table.property, ScriptData::FromObject(object.get()));
    return kSuccess;
}

} // namespace scripting
