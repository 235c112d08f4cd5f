/*
 * Joins the public object-model calls to the registry and to Boss. Plug-ins register their records
 * first; creating an object then looks up its class, builds a boss and returns the interface asked
 * for.
 */
#include "host/api/ObjectModel.h"

#include "object/Boss.h"
#include "object/Registry.h"
#include "text/StringTables.h"

IPMUnknown* CreateObject(ClassID id, PMIID iid) {
    const auto* definition = host::Registry::Instance().FindClass(id);
    if (!definition)
        return nullptr;
    auto* boss = host::Boss::Make(id, *definition);
    if (!boss)
        return nullptr;
    IPMUnknown* answer = boss->QueryInterface(iid);
    // A found interface holds its own reference, so the count goes 1, 2, 1 and the caller owns
    // what is left. If none was found, it goes from 1 to 0 and the boss is destroyed.
    boss->Release();
    return answer;
}

ClassID ClassOf(const IPMUnknown* object) {
    const InterfacePtr<IClassInfo> info(object);
    return info ? info->GetClass() : ClassID();
}

std::vector<ClassID> ClassesWithInterface(PMIID iid) {
    return host::Registry::Instance().ClassesWith(iid);
}

bool IsClassDefined(ClassID id) {
    return host::Registry::Instance().FindClass(id) != nullptr;
}

void RegisterPlugIn(const PlugInDescription& description) {
    auto& registry = host::Registry::Instance();
    for (const auto& record : description.implementations)
        registry.AddImplementation(record);
    for (const auto& boss : description.bosses)
        registry.AddClass(boss);
    for (const auto& addIn : description.addIns)
        registry.AddInterfaces(addIn);
    host::AddStrings(description.strings);
}
