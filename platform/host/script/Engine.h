#pragma once
// One Duktape heap with the names scripts see. Script objects are JS objects whose prototype belongs to
// their class: its accessors and methods turn into requests to the class's provider.

#include "host/api/Script.h"
#include "script/Classes.h"

#include <memory>
#include <unordered_map>

struct duk_hthread;
using duk_context = duk_hthread;

namespace host::script {

class Engine {
public:
    Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    ScriptResult Run(const std::string& source, const std::string& fileName,
                     const std::vector<ScriptData>& arguments);

    /// What a native function of the engine does: read through its magic number.
    enum class BindingKind { Get, Set, Method, CollectionMethod, Child };
    struct Binding {
        BindingKind kind;
        std::size_t classIndex;
        std::size_t memberIndex; ///< into the class's members, or its children for Child
    };

    // For the native functions of Engine.cpp.
    static Engine& Of(duk_context* context);
    const ClassTable& Classes() const { return classes_; }
    const Binding& BindingAt(int index) const { return bindings_[static_cast<std::size_t>(index)]; }
    int AddBinding(Binding binding);
    /// The provider boss of a class, made once per run.
    InterfacePtr<IScriptProvider> Provider(ClassID id);
    /// Keeps a counted reference for a JS object until its finalizer gives it back.
    void* Hold(IScript* object);
    void Drop(void* holder);
    static IScript* Held(void* holder);
    void Write(const std::string& text) const;
    /// The script line of the last throw of a value that is no object (which cannot carry its line).
    void SetThrownLine(int line) { thrownLine_ = line; }
    int ThrownLine() const { return thrownLine_; }

private:
    struct Holder {
        InterfacePtr<IScript> object;
    };

    duk_context* context_ = nullptr;
    ClassTable classes_;
    std::vector<Binding> bindings_;
    std::unordered_map<ClassID, InterfacePtr<IScriptProvider>> providers_;
    std::unordered_map<Holder*, std::unique_ptr<Holder>> holders_;
    int depth_ = 0;
    int thrownLine_ = 0;
};

} // namespace host::script
