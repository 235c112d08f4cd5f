#pragma once
// Making bosses by class, and what every boss can tell of itself.

#include "host/api/InterfacePtr.h"
#include "host/api/Registration.h"

#include <vector>

/// Answered by every boss: the class it was made as.
class IClassInfo : public IPMUnknown {
public:
    static constexpr PMIID kIID{0x2};

    virtual ClassID GetClass() const = 0;
};

/// Makes a boss of the class with all its interfaces (its own and the add-ins) and answers the
/// interface iid of it with one reference, or null when the class, an implementation or the interface
/// is missing.
QV_HOST_API IPMUnknown* CreateObject(ClassID id, PMIID iid = IPMUnknown::kIID);

template <typename Interface> InterfacePtr<Interface> CreateObject(ClassID id) {
    return InterfacePtr<Interface>(kAdopt, static_cast<Interface*>(CreateObject(id, Interface::kIID)));
}

/// The class of the boss behind an interface; ClassID() for null.
QV_HOST_API ClassID ClassOf(const IPMUnknown* object);

/// The classes that carry an interface, in the order they were defined.
QV_HOST_API std::vector<ClassID> ClassesWithInterface(PMIID iid);

/// Whether a boss class is known: defined by a loaded plug-in or by the host.
QV_HOST_API bool IsClassDefined(ClassID id);

/// Adds a plug-in's implementations, bosses, add-ins and strings. The loader calls it; so do tests that
/// register an object of their own.
QV_HOST_API void RegisterPlugIn(const PlugInDescription& description);
