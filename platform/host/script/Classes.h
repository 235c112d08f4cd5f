#pragma once
// The registered script classes merged by type: a class with an empty name adds members to the class of
// its type, and each class knows the classes whose objects are its elements or its single properties.

#include "host/api/Script.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace host::script {

/// A member with the provider that answers it (an extending class brings its own provider).
struct MemberRef {
    const ScriptMemberInfo* info;
    ClassID provider;
};

struct ClassEntry {
    ScriptID type;
    std::string name;
    /// The collection of these objects on their parents; none for a single object named by the class.
    std::optional<std::string> collectionName;
    /// The property under which a single object is read from its parent; none for a plain proxy.
    ScriptID property;
    ClassID provider;
    std::vector<ScriptID> parents;
    std::vector<MemberRef> members;
    std::string description;
    /// Classes (by index) whose objects are elements of this class's objects, or single properties of them.
    std::vector<std::size_t> children;
};

class ClassTable {
public:
    /// The table of the classes registered now.
    static ClassTable Build();

    const std::vector<ClassEntry>& Classes() const { return classes_; }
    const ClassEntry& At(std::size_t index) const { return classes_[index]; }
    std::optional<std::size_t> IndexOf(ScriptID type) const;

private:
    std::size_t Entry(ScriptID type);

    std::vector<ClassEntry> classes_;
    std::unordered_map<ScriptID, std::size_t> byType_;
};

} // namespace host::script
