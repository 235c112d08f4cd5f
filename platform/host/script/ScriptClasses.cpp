#include "host/api/Script.h"
#include "script/Scripting.h"

#include <deque>

namespace host::script {
namespace {

/// Copies of the registered tables; a deque keeps the addresses that GetScriptClasses hands out.
std::deque<ScriptClassInfo>& Classes() {
    static std::deque<ScriptClassInfo> classes;
    return classes;
}

} // namespace

void ForgetScriptClasses() {
    Classes().clear();
}

std::string ScriptNameOf(ScriptID id, ScriptID request) {
    // Methods of different classes give one parameter ID different names: the one asked for names it.
    for (const auto& info : Classes()) {
        for (const auto& member : info.members) {
            if (member.id != request || member.kind == ScriptMemberKind::Property ||
                member.kind == ScriptMemberKind::ReadOnlyProperty)
                continue;
            for (const auto& parameter : member.parameters) {
                if (parameter.id == id && parameter.name)
                    return parameter.name;
            }
        }
    }
    // Members first: a property is named by its member entry, a parameter by the method that takes it.
    for (const auto& info : Classes()) {
        for (const auto& member : info.members) {
            if (member.id == id && member.name)
                return member.name;
        }
    }
    for (const auto& info : Classes()) {
        for (const auto& member : info.members) {
            for (const auto& parameter : member.parameters) {
                if (parameter.id == id && parameter.name)
                    return parameter.name;
            }
        }
    }
    return id.ToText();
}

} // namespace host::script

void RegisterScriptClasses(std::span<const ScriptClassInfo> classes) {
    auto& store = host::script::Classes();
    store.insert(store.end(), classes.begin(), classes.end());
}

std::vector<const ScriptClassInfo*> GetScriptClasses() {
    std::vector<const ScriptClassInfo*> result;
    for (const auto& info : host::script::Classes())
        result.push_back(&info);
    return result;
}
