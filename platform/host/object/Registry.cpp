/*
 * Keeps the tables from which objects are built: implementations by ID, and classes with their
 * interface lists. Add-ins for a class not yet defined wait in a separate table until AddClass
 * merges them. No lock guards these tables, so callers must not change them while another thread
 * uses them.
 */
#include "object/Registry.h"

#include <algorithm>

namespace host {

Registry& Registry::Instance() {
    static Registry registry;
    return registry;
}

void Registry::AddImplementation(const ImplementationRecord& record) {
    implementations_[record.id] = record;
}

void Registry::AddClass(const BossDefinition& definition) {
    auto& interfaces = classes_[definition.id];
    if (std::find(order_.begin(), order_.end(), definition.id) == order_.end())
        order_.push_back(definition.id);
    // A second definition replaces the whole list, including add-ins merged earlier, but the class
    // keeps its first place in order_.
    interfaces = definition.interfaces;
    const auto pending = pendingAddIns_.find(definition.id);
    if (pending != pendingAddIns_.end()) {
        interfaces.insert(interfaces.end(), pending->second.begin(), pending->second.end());
        // Erased once merged, so a later redefinition does not add them again.
        pendingAddIns_.erase(pending);
    }
}

void Registry::AddInterfaces(const BossDefinition& addIn) {
    const auto found = classes_.find(addIn.id);
    auto& target = found != classes_.end() ? found->second : pendingAddIns_[addIn.id];
    target.insert(target.end(), addIn.interfaces.begin(), addIn.interfaces.end());
}

const std::vector<InterfaceBinding>* Registry::FindClass(ClassID id) const {
    const auto found = classes_.find(id);
    // Points into the table: it survives the adding of other classes, but not Clear, and a
    // redefinition changes the list behind it.
    return found == classes_.end() ? nullptr : &found->second;
}

const ImplementationRecord* Registry::FindImplementation(ImplementationID id) const {
    const auto found = implementations_.find(id);
    return found == implementations_.end() ? nullptr : &found->second;
}

std::vector<ClassID> Registry::ClassesWith(PMIID iid) const {
    std::vector<ClassID> result;
    for (const ClassID id : order_) {
        // Cannot throw, because AddClass enters each ID in both containers and Clear empties both.
        const auto& interfaces = classes_.at(id);
        if (std::any_of(interfaces.begin(), interfaces.end(),
                        [iid](const InterfaceBinding& binding) { return binding.iid == iid; }))
            result.push_back(id);
    }
    return result;
}

void Registry::Clear() {
    classes_.clear();
    order_.clear();
    pendingAddIns_.clear();
    implementations_.clear();
}

} // namespace host
