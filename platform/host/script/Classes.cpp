/*
 * Merges the registered class infos into one table. Entry finds or makes the entry of a type, and
 * Build calls it for the type of an info and again for its parents, so a parent that nobody
 * registered still gets an entry. Entries refer to each other by index, since the vector moves
 * them as it grows.
 */
#include "script/Classes.h"

#include <algorithm>

namespace host::script {

std::size_t ClassTable::Entry(ScriptID type) {
    const auto found = byType_.find(type);
    if (found != byType_.end())
        return found->second;
    // Entries are only appended, so an index stays good, while a reference into classes_ lasts
    // only until the next entry is added.
    classes_.push_back({type,
                        type == kApplicationObject ? "app" : type.ToText(),
                        std::nullopt,
                        ScriptID(),
                        ClassID(),
                        {},
                        {},
                        {},
                        {}});
    byType_[type] = classes_.size() - 1;
    return classes_.size() - 1;
}

ClassTable ClassTable::Build() {
    ClassTable table;
    const auto infos = GetScriptClasses();
    // Defining classes first, so that an extension finds its class whatever the order of registration.
    for (const bool defining : {true, false}) {
        for (const ScriptClassInfo* info : infos) {
            const bool defines = info->name && *info->name;
            if (defines != defining)
                continue;
            auto& entry = table.classes_[table.Entry(info->type)];
            if (defines) {
                // A later definition of the same type replaces these fields, whereas parents and
                // members add up.
                entry.name = info->name;
                entry.collectionName = info->collectionName && *info->collectionName
                                           ? std::optional<std::string>(info->collectionName)
                                           : std::nullopt;
                entry.property = info->property;
                entry.provider = info->provider;
                entry.description = info->description ? info->description : "";
            }
            for (const ScriptID parent : info->parents) {
                if (std::find(entry.parents.begin(), entry.parents.end(), parent) == entry.parents.end())
                    entry.parents.push_back(parent);
            }
            for (const auto& member : info->members) {
                // A member without a name cannot be reached by a script.
                if (member.name && *member.name)
                    entry.members.push_back({&member, info->provider});
            }
        }
    }
    for (std::size_t index = 0; index < table.classes_.size(); ++index) {
        // A copy, because Entry below may grow classes_ and move the entry that owns the list. An
        // entry added here has no parents, so the loop passes over it without effect.
        const auto parents = table.classes_[index].parents;
        for (const ScriptID parent : parents)
            table.classes_[table.Entry(parent)].children.push_back(index);
    }
    return table;
}

std::optional<std::size_t> ClassTable::IndexOf(ScriptID type) const {
    const auto found = byType_.find(type);
    return found == byType_.end() ? std::nullopt : std::optional<std::size_t>(found->second);
}

} // namespace host::script
