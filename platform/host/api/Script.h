#pragma once
// The scripting object model. A script object is a boss carrying IScript; its class (a ScriptID) names
// the script provider that answers its properties and methods and lists its elements. Scripts reach it
// through an engine, which turns each property access and method call into one request.

#include "host/api/CPMUnknown.h"
#include "host/api/ScriptData.h"

#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

// The host's implementations that plug-ins list on their proxy bosses, and the host's own script bosses.
inline constexpr ImplementationID kProxyScriptImpl{0x20}; ///< IScript: type, parent, position, deleted flag
inline constexpr ImplementationID kStringDataImpl{0x21};  ///< IStringData
inline constexpr ImplementationID kIntDataImpl{0x22};     ///< IIntData
/// A plain proxy boss (IScript, IStringData, IIntData) for objects that need nothing of their own, such
/// as a single object that is a property of its parent.
inline constexpr ClassID kProxyScriptBoss{0x20};
/// The scripting root.
inline constexpr ClassID kScriptRootBoss{0x21};

/// A script object: what a script holds in a variable.
class IScript : public IPMUnknown {
public:
    static constexpr PMIID kIID{0x200};

    virtual ScriptID GetObjectType() const = 0;
    bool IsObjectType(ScriptID type) const { return GetObjectType() == type; }
    /// The object it is an element of, with a new reference; null for the root.
    virtual IScript* QueryParent() const = 0;
    /// Its position among its parent's elements when it was made.
    virtual int32 GetPosition() const = 0;
    /// True once the thing it stands for is gone: every request on it then fails.
    virtual bool HasBeenDeleted() const = 0;
    /// Whether two objects stand for the same thing.
    virtual bool IsEqual(const IScript* other) const = 0;
};

/// The host's proxy script object, which CreateProxyScriptObject places under its parent. A plug-in whose
/// objects know more of whether their thing still exists derives from it and lists its own implementation
/// on its proxy boss.
class QV_HOST_API CProxyScript : public CPMUnknown<IScript> {
public:
    using CPMUnknown::CPMUnknown;

    void Place(ScriptID type, IScript* parent, int32 position);
    void MarkDeleted() { deleted_ = true; }

    ScriptID GetObjectType() const override { return type_; }
    IScript* QueryParent() const override;
    int32 GetPosition() const override { return position_; }
    /// Gone when marked so, or when what it is an element of is gone.
    bool HasBeenDeleted() const override;
    /// The same boss, or an object of the same type under an equal parent with the same key: the text it
    /// holds, else the number it holds, else its position.
    bool IsEqual(const IScript* other) const override;

private:
    ScriptID type_;
    InterfacePtr<IScript> parent_;
    int32 position_ = 0;
    bool deleted_ = false;
};

/// The text that a proxy script object holds about what it stands for (a data source's name).
class IStringData : public IPMUnknown {
public:
    static constexpr PMIID kIID{0x1007};

    virtual const PMString& GetString() const = 0;
    virtual void Set(const PMString& text) = 0;
};

/// A number that a proxy script object holds.
class IIntData : public IPMUnknown {
public:
    static constexpr PMIID kIID{0x1002};

    virtual int32 GetInt() const = 0;
    virtual void Set(int32 value) = 0;
};

/// What a request asks for.
enum class ScriptRequestKind { Method, PropertyRead, PropertyWrite, Elements };

/// One request of a script: its parameters in, its results out.
class IScriptRequestData {
public:
    virtual ~IScriptRequestData() = default;

    virtual ScriptRequestKind GetKind() const = 0;
    bool IsPropertyRead() const { return GetKind() == ScriptRequestKind::PropertyRead; }
    bool IsPropertyWrite() const { return GetKind() == ScriptRequestKind::PropertyWrite; }
    /// The method or property asked for; for element requests the class of the elements wanted.
    virtual ScriptID GetRequestID() const = 0;
    /// A parameter by ID: kSuccess with the value, or kFailure when the request does not carry it.
    /// A property write carries its new value under the property's own ID.
    virtual ErrorCode ReadRequestParameter(ScriptID id, ScriptData& out) const = 0;
    /// Hands one result back for the target object.
    virtual void AppendRequestResult(IScript* target, ScriptID id, const ScriptData& value) = 0;
    /// Records the text of the error this request fails with; the engine shows it to the script.
    virtual void SetErrorText(const PMString& text) = 0;
};

/// Answers the requests on objects of one class, and lists the objects of that class under a parent.
class IScriptProvider : public IPMUnknown {
public:
    static constexpr PMIID kIID{0x201};

    virtual ErrorCode HandleMethod(ScriptID method, IScriptRequestData* request, IScript* object) = 0;
    virtual ErrorCode AccessProperty(ScriptID property, IScriptRequestData* request, IScript* object) = 0;

    // Element access, for providers that represent a class of objects.
    virtual int32 GetNumObjects(const IScriptRequestData* request, IScript* parent) = 0;
    virtual ErrorCode AppendNthObject(const IScriptRequestData* request, IScript* parent, int32 index,
                                      std::vector<InterfacePtr<IScript>>& out) = 0;
    virtual ErrorCode AppendAllObjects(const IScriptRequestData* request, IScript* parent,
                                       std::vector<InterfacePtr<IScript>>& out) = 0;
    /// The element of that name, for item("name"). The base walks the elements and compares their names.
    virtual ErrorCode GetObjectByName(const IScriptRequestData* request, IScript* parent,
                                      const PMString& name, std::vector<InterfacePtr<IScript>>& out) = 0;
    /// The elements whose property equals the value.
    virtual ErrorCode AppendObjectsWhose(const IScriptRequestData* request, IScript* parent,
                                         ScriptID property, const ScriptData& value,
                                         std::vector<InterfacePtr<IScript>>& out) = 0;
};

/// The base of every script provider: what a provider does not answer fails with "not supported".
/// Element access by name and by property walks AppendAllObjects and reads each object's property.
class QV_HOST_API CScriptProvider : public CPMUnknown<IScriptProvider> {
public:
    using CPMUnknown::CPMUnknown;

    ErrorCode HandleMethod(ScriptID method, IScriptRequestData* request, IScript* object) override;
    ErrorCode AccessProperty(ScriptID property, IScriptRequestData* request, IScript* object) override;
    int32 GetNumObjects(const IScriptRequestData* request, IScript* parent) override;
    ErrorCode AppendNthObject(const IScriptRequestData* request, IScript* parent, int32 index,
                              std::vector<InterfacePtr<IScript>>& out) override;
    ErrorCode AppendAllObjects(const IScriptRequestData* request, IScript* parent,
                               std::vector<InterfacePtr<IScript>>& out) override;
    ErrorCode GetObjectByName(const IScriptRequestData* request, IScript* parent, const PMString& name,
                              std::vector<InterfacePtr<IScript>>& out) override;
    ErrorCode AppendObjectsWhose(const IScriptRequestData* request, IScript* parent, ScriptID property,
                                 const ScriptData& value, std::vector<InterfacePtr<IScript>>& out) override;
};

// ---- What scripts see: the names of classes, properties, methods and parameters. ----

enum class ScriptMemberKind { Property, ReadOnlyProperty, Method, CollectionMethod };

/// What a parameter takes. Any is a value of more than one kind, which its method tells apart.
enum class ScriptParameterKind { Any, Text, Boolean, Integer, Number, Enumeration, File, Object, List };

struct ScriptParameterInfo {
    ScriptID id;
    const char* name;
    bool optional = false;
    /// For the scripting reference; may be null.
    const char* description = nullptr;
    ScriptParameterKind kind = ScriptParameterKind::Any;
    /// For a list, the kind of its items.
    ScriptParameterKind element = ScriptParameterKind::Any;
    /// For an object (or a list of objects), the name of its class; null for any object.
    const char* className = nullptr;
    /// For an enumeration, the texts it takes.
    std::span<const char* const> values{};
    /// For an optional parameter, its value when it is absent, as the reference writes it; may be null.
    const char* defaultValue = nullptr;
};

/// One property or method of a class. A collection method is called on the collection of the class's
/// objects (app.dataSources.add) and reaches the provider with the collection's parent as the object.
struct ScriptMemberInfo {
    ScriptID id;
    const char* name;
    ScriptMemberKind kind;
    std::vector<ScriptParameterInfo> parameters;
    const char* description;
};

/// A class of script objects and the provider boss that answers it. A class with an empty name adds
/// members to a class that another plug-in or the host defines.
struct ScriptClassInfo {
    ScriptID type;
    const char* name;
    /// The name of the collection of these objects under a parent ("dataSources"), or null for a class
    /// whose one object is a property of its parent ("quorvel").
    const char* collectionName;
    /// The classes whose objects hold these as elements.
    std::vector<ScriptID> parents;
    ClassID provider;
    std::vector<ScriptMemberInfo> members;
    const char* description;
    /// For a class whose one object is a property of its parent: the ID of that property. Reading it asks
    /// the class's provider, which answers the object; without an ID the host makes a plain proxy.
    ScriptID property{};
};

/// The class of the scripting root, the object scripts know as "app".
inline constexpr ScriptID kApplicationObject("capp");

/// Adds classes and members for scripts (the host keeps a copy). Plug-ins call it from their start-up
/// function; everything registered is forgotten when the host stops.
QV_HOST_API void RegisterScriptClasses(std::span<const ScriptClassInfo> classes);
/// Every class, in the order registered, for the engine and for the scripting reference.
QV_HOST_API std::vector<const ScriptClassInfo*> GetScriptClasses();
/// The scripting reference in Markdown: every class, property, method and parameter with its description.
QV_HOST_API std::string MakeScriptingReference();

// ---- Utilities that providers call. ----

namespace ScriptUtils {

/// A new proxy script object of the boss class, made as an element of parent at a position. The boss must
/// carry IScript; the host's proxy implementation answers type, parent and position.
QV_HOST_API InterfacePtr<IScript> CreateProxyScriptObject(ClassID boss, ScriptID type, IScript* parent,
                                                          int32 position);
/// The scripting root: one object of type 'capp' while the host runs.
QV_HOST_API InterfacePtr<IScript> GetScriptRoot();
/// Marks a host proxy as gone (after its thing was removed): every request on it then fails with
/// kObjectDeletedError. False when the object is no host proxy.
QV_HOST_API bool MarkDeleted(IScript* object);

/// Record a missing, invalid or read-only parameter on the request, named by its script name; each
/// answers the code to return (kMissingParameterError, kInvalidParameterError, kReadOnlyPropertyError).
QV_HOST_API ErrorCode ReportMissingParameter(IScriptRequestData* request, ScriptID parameter);
QV_HOST_API ErrorCode ReportInvalidParameter(IScriptRequestData* request, ScriptID parameter);
QV_HOST_API ErrorCode ReportReadOnlyProperty(IScriptRequestData* request, ScriptID property);

} // namespace ScriptUtils

// ---- Running scripts. ----

struct ScriptResult {
    bool succeeded = true;
    /// "file:line: message" of the error that ended the script.
    std::string error;
    /// The error's number: the code a handler answered, or kFailure; kSuccess when the script succeeded.
    ErrorCode code = kSuccess;
    /// The message of that error alone, without its file and line.
    std::string message;
};

/// Runs a script file in the host's engine with the given arguments (the script's `arguments`). A named
/// engine keeps its globals from one run to the next (a prologue, then a job's script); an empty name
/// gives a fresh engine for the run. Named engines go when the host stops. Nothing is thrown: a failure
/// is in the result. The arguments are values of any kind (files reach the script as File objects, lists
/// as arrays), or texts; `{}` gives none.
QV_HOST_API ScriptResult RunScriptFile(const IDFile& file, const std::vector<ScriptData>& arguments,
                                       const std::string& engineName = {});
QV_HOST_API ScriptResult RunScriptFile(const IDFile& file, const std::vector<PMString>& arguments,
                                       const std::string& engineName = {});
QV_HOST_API ScriptResult RunScriptFile(const IDFile& file, std::initializer_list<ScriptData> arguments,
                                       const std::string& engineName = {});
QV_HOST_API ScriptResult RunScriptText(const std::string& source, const std::string& fileName,
                                       const std::vector<ScriptData>& arguments,
                                       const std::string& engineName = {});
QV_HOST_API ScriptResult RunScriptText(const std::string& source, const std::string& fileName,
                                       const std::vector<PMString>& arguments,
                                       const std::string& engineName = {});
QV_HOST_API ScriptResult RunScriptText(const std::string& source, const std::string& fileName,
                                       std::initializer_list<ScriptData> arguments,
                                       const std::string& engineName = {});
/// Where print() writes; standard output unless set.
QV_HOST_API void SetScriptOutput(std::function<void(const std::string&)> writer);
