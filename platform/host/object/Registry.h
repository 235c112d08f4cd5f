#pragma once
// The classes and implementations that the host and the loaded plug-ins define.

#include "host/api/Registration.h"

#include <unordered_map>
#include <vector>

namespace host {

class Registry {
public:
    static Registry& Instance();

    void AddImplementation(const ImplementationRecord& record);
    void AddClass(const BossDefinition& definition);
    /// Adds interfaces to a class that may be defined before or after.
    void AddInterfaces(const BossDefinition& addIn);

    const std::vector<InterfaceBinding>* FindClass(ClassID id) const;
    const ImplementationRecord* FindImplementation(ImplementationID id) const;
    /// The classes that carry an interface, in the order they were defined.
    std::vector<ClassID> ClassesWith(PMIID iid) const;
    /// Forgets everything, when the host stops.
    void Clear();

private:
    std::unordered_map<ClassID, std::vector<InterfaceBinding>> classes_;
    std::vector<ClassID> order_;
    std::unordered_map<ClassID, std::vector<InterfaceBinding>> pendingAddIns_;
    std::unordered_map<ImplementationID, ImplementationRecord> implementations_;
};

} // namespace host
