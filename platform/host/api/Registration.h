#pragma once
// What a plug-in hands the host when it is loaded: its implementations, the bosses made of them and the
// interfaces it adds to bosses of others. A plug-in's source files register themselves with
// QV_REGISTER_IMPLEMENTATION; its entry file lists bosses and add-ins and exports GetPlugIn.

#include "host/api/IPMUnknown.h"

#include <cstddef>
#include <initializer_list>
#include <new>
#include <span>
#include <vector>

/// One implementation class: how to make it on a boss and how to destroy it.
struct ImplementationRecord {
    ImplementationID id;
    IPMUnknown* (*create)(IPMUnknown* boss);
    void (*destroy)(IPMUnknown* implementation);
    std::size_t size;
};

/// One interface of a boss class and the implementation that answers it.
struct InterfaceBinding {
    PMIID iid;
    ImplementationID implementation;
};

/// A boss class, or (as an add-in) further interfaces for a boss class defined elsewhere.
struct BossDefinition {
    ClassID id;
    std::vector<InterfaceBinding> interfaces;
};

/// A translated text of the plug-in's string table.
struct StringTableEntry {
    const char* key;
    const char* text;
};

/// Everything a plug-in offers; GetPlugIn answers it.
struct PlugInDescription {
    const char* name;
    PluginID prefix;
    std::span<const ImplementationRecord> implementations;
    std::span<const BossDefinition> bosses;
    std::span<const BossDefinition> addIns;
    std::span<const StringTableEntry> strings;
    /// Called once when every plug-in is registered, before the session starts: the place to register
    /// script classes. May be null.
    void (*startUp)() = nullptr;
};

/// The signature of the one export of every plug-in.
using GetPlugInFunction = const PlugInDescription* (*)();

namespace registration {

/// The implementations of the plug-in being compiled: each plug-in links its own copy of this list.
std::vector<ImplementationRecord>& LocalImplementations();

template <typename Class, typename Interface> IPMUnknown* Create(IPMUnknown* boss) {
    return static_cast<IPMUnknown*>(static_cast<Interface*>(new (std::nothrow) Class(boss)));
}

template <typename Class, typename Interface> void Destroy(IPMUnknown* implementation) {
    delete static_cast<Class*>(static_cast<Interface*>(implementation));
}

struct Registrar {
    explicit Registrar(const ImplementationRecord& record) { LocalImplementations().push_back(record); }
};

} // namespace registration

/// Registers an implementation class of the interface it implements under its implementation ID.
#define QV_REGISTER_IMPLEMENTATION(Class, Interface, id)                                                     \
    namespace {                                                                                              \
    const registration::Registrar Class##Registrar{{id, &registration::Create<Class, Interface>,             \
                                                    &registration::Destroy<Class, Interface>,                \
                                                    sizeof(Class)}};                                         \
    }

/// Defines the plug-in's export from its description.
#define QV_EXPORT_PLUGIN(describe)                                                                           \
    extern "C" __attribute__((visibility("default"))) const PlugInDescription* GetPlugIn() {                 \
        return describe();                                                                                   \
    }
