/*
 * Runs scripts in Duktape heaps and lets them reach the host's objects through providers.
 * RunScriptText picks or makes an Engine, whose Run compiles and calls the text inside a protected
 * call and turns a throw into a ScriptResult. Members sit on prototypes built on first use, and
 * their functions enter Dispatch, which looks the binding up by number and passes a ScriptRequest
 * to a provider. A holder owns the IScript behind a JS object until the object's finalizer drops
 * it. A named engine keeps its heap between runs, an unnamed one lives for one run.
 */
#include "script/Engine.h"

#include "host/api/ErrorStrings.h"
#include "host/api/HostIDs.h"
#include "host/api/ObjectModel.h"
#include "script/Cesu8.h"
#include "script/Request.h"
#include "script/Scripting.h"

#include <cmath>
#include <cstdlib>
#include <duktape.h>
#include <fmt/format.h>
#include <iostream>
#include <limits>
#include <map>
#include <stdexcept>

namespace {

/// A failure that no line of the script caused.
ScriptResult FailureOutsideScript(const std::string& fileName, const std::string& message) {
    return {false, fileName + ":0: " + message, kFailure, message};
}

} // namespace

namespace host::script {
namespace {

// Hidden keys of the JS objects that stand for host things: the holder of a script object's IScript (or of
// a collection's parent), a collection's class index, the mark of a File value, and the script place
// of an error that the host raised.
constexpr const char* kObjectKey = DUK_HIDDEN_SYMBOL("object");
// Set only on a collection's target. ScriptObjectAt takes it as the sign that the object under
// kObjectKey is a parent and not the object itself.
constexpr const char* kClassKey = DUK_HIDDEN_SYMBOL("class");
constexpr const char* kFileKey = DUK_HIDDEN_SYMBOL("file");
// Fail sets this and the file name, NoteThrow only the line. Describe prefers them to Duktape's
// own lineNumber and fileName.
constexpr const char* kLineKey = DUK_HIDDEN_SYMBOL("line");
constexpr const char* kFileNameKey = DUK_HIDDEN_SYMBOL("fileName");
/// The script's call chain where an error was made, for the report of an uncaught one.
constexpr const char* kChainKey = DUK_HIDDEN_SYMBOL("chain");

/// Lists nested deeper than this are refused rather than followed (a list may hold itself).
constexpr int kMaximumListDepth = 64;

// Empty until SetScriptOutput fills it; Write then uses standard output.
std::function<void(const std::string&)>& Output() {
    static std::function<void(const std::string&)> output;
    return output;
}

// An entry may be null, when the Engine constructor threw in RunScriptText; the next run under
// that name tries again.
std::map<std::string, std::unique_ptr<Engine>>& NamedEngines() {
    static std::map<std::string, std::unique_ptr<Engine>> engines;
    return engines;
}

// ---- Texts across the boundary. ----

void PushText(duk_context* context, const PMString& text) {
    const std::string bytes = ToCesu8(text);
    duk_push_lstring(context, bytes.data(), bytes.size());
}

// Empty for a value that is not a string. Unlike AnyTextAt, this converts nothing and runs no
// script code.
PMString TextAt(duk_context* context, duk_idx_t index) {
    duk_size_t length = 0;
    const char* bytes = duk_get_lstring(context, index, &length);
    return bytes ? FromCesu8({bytes, length}) : PMString();
}

/// String(value), whatever the value; a throwing toString gives the text of its error.
PMString AnyTextAt(duk_context* context, duk_idx_t index) {
    // Converts a copy, since duk_safe_to_lstring replaces the value on the stack with its text and
    // the caller still needs the original.
    duk_dup(context, index);
    duk_size_t length = 0;
    const char* bytes = duk_safe_to_lstring(context, -1, &length);
    PMString text = FromCesu8({bytes, length});
    duk_pop(context);
    return text;
}

// ---- Failures. ----

struct Place {
    PMString file;
    int line;
};

/// Calls visit(file, line, function name) for each script function on the call stack from a level
/// outward, the innermost first, while it answers true.
template <typename Visit> void WalkScriptFrames(duk_context* context, duk_int_t from, Visit visit) {
    // Level -1 is the running function, -2 its caller and so on. Past the outermost call Duktape
    // pushes undefined, which ends the walk.
    for (duk_int_t level = from;; --level) {
        duk_inspect_callstack_entry(context, level);
        if (!duk_is_object(context, -1)) {
            duk_pop(context);
            return;
        }
        duk_get_prop_string(context, -1, "lineNumber");
        const duk_int_t line = duk_get_int(context, -1);
        duk_pop(context);
        bool more = true;
        if (line > 0) {
            duk_get_prop_string(context, -1, "function");
            duk_get_prop_string(context, -1, "fileName");
            const PMString file = duk_is_string(context, -1) ? TextAt(context, -1) : PMString();
            duk_pop(context);
            duk_get_prop_string(context, -1, "name");
            const PMString name = duk_is_string(context, -1) ? TextAt(context, -1) : PMString();
            duk_pop_2(context);
            more = visit(file, static_cast<int>(line), name);
        }
        duk_pop(context);
        if (!more)
            return;
    }
}

/// The innermost script function on the call stack below the running native one, and its line.
std::optional<Place> CallerPlace(duk_context* context) {
    // Stays empty when no script function is on the stack; otherwise the false below ends the walk
    // at the first one.
    std::optional<Place> place;
    WalkScriptFrames(context, -2, [&](const PMString& file, int line, const PMString&) {
        place = Place{file, line};
        return false;
    });
    return place;
}

/// Throws an Error with the number and message a script sees. Its place is the script line that called
/// into the host: Duktape gives an error made in a native function no line of the script.
[[noreturn]] void Fail(duk_context* context, ErrorCode code, const PMString& message) {
    // The text goes through "%s", so a percent sign in a message is not read as a format. Making
    // the error also runs NoteCreate, which stores the call chain.
    duk_push_error_object(context, DUK_ERR_ERROR, "%s", ToCesu8(message).c_str());
    const duk_idx_t error = duk_get_top_index(context);
    duk_push_int(context, code);
    duk_put_prop_string(context, error, "number");
    // Without a script function on the stack the error gets no line key, and Describe falls back
    // to Duktape's lineNumber.
    if (const auto place = CallerPlace(context)) {
        duk_push_int(context, place->line);
        duk_put_prop_string(context, error, kLineKey);
        PushText(context, place->file);
        duk_put_prop_string(context, error, kFileNameKey);
    }
    duk_set_top(context, error + 1);
    duk_throw(context);
    std::abort(); // duk_throw does not return; its declaration does not say so
}

// The text in the request wins over the standard text of the code. Guarded stores an exception's
// text there too, so that reaches the script as well.
[[noreturn]] void FailRequest(duk_context* context, ErrorCode code, const ScriptRequest& request) {
    Fail(context, code, request.ErrorText() ? *request.ErrorText() : ErrorUtils::PMGetErrorString(code));
}

/// Calls a provider; a C++ exception it throws is a failure with its text, never one that escapes.
template <typename Call> ErrorCode Guarded(ScriptRequest& request, Call call) {
    try {
        return call();
    } catch (const std::exception& error) {
        request.SetErrorText(PMString(error.what()));
        return kFailure;
    } catch (...) {
        // This exception has no text to offer, so FailRequest uses the standard one of kFailure
        // unless the provider had set its own.
        return kFailure;
    }
}

// ---- Values. ----

void PushObject(duk_context* context, IScript* object);
void PushFile(duk_context* context, const IDFile& file);

// The pointer under the key is a Holder made by Engine::Hold, not the IScript itself. A missing
// key reads as null. The result is borrowed and lasts only as long as the holder.
IScript* HeldAt(duk_context* context, duk_idx_t index, const char* key) {
    if (!duk_is_object(context, index))
        return nullptr;
    duk_get_prop_string(context, index, key);
    void* holder = duk_get_pointer(context, -1);
    duk_pop(context);
    return holder ? Engine::Held(holder) : nullptr;
}

bool HasKey(duk_context* context, duk_idx_t index, const char* key) {
    duk_get_prop_string(context, index, key);
    const bool has = !duk_is_undefined(context, -1);
    duk_pop(context);
    return has;
}

/// A script object's IScript; null for anything else (a collection included).
IScript* ScriptObjectAt(duk_context* context, duk_idx_t index) {
    if (!duk_is_object(context, index) || HasKey(context, index, kClassKey))
        return nullptr;
    return HeldAt(context, index, kObjectKey);
}

// None stands for undefined and null; callers make of it a parameter left out or an empty value.
// An object is tried as array, script object and File in that order, and what is left, a
// collection included, goes as its text.
std::optional<ScriptData> ValueAt(duk_context* context, duk_idx_t index, int depth = 0) {
    // Made absolute, because the pushes below would shift what a negative index means.
    index = duk_normalize_index(context, index);
    switch (duk_get_type(context, index)) {
    case DUK_TYPE_UNDEFINED:
    case DUK_TYPE_NULL:
        return std::nullopt;
    case DUK_TYPE_BOOLEAN:
        return ScriptData::FromBoolean(duk_get_boolean(context, index) != 0);
    case DUK_TYPE_NUMBER: {
        const double number = duk_get_number(context, index);
        // A whole number in the int32 range goes as Int32: 3 does, while 3.5 and 2147483648 go as
        // Double. NaN differs from itself and so goes as Double too.
        if (std::trunc(number) == number && number >= std::numeric_limits<int32>::min() &&
            number <= std::numeric_limits<int32>::max())
            return ScriptData::FromInt32(static_cast<int32>(number));
        return ScriptData::FromDouble(number);
    }
    case DUK_TYPE_STRING:
        return ScriptData::FromText(TextAt(context, index));
    case DUK_TYPE_OBJECT:
        break;
    default:
        return ScriptData::FromText(AnyTextAt(context, index));
    }
    if (duk_is_array(context, index)) {
        // The outermost list has depth 0, so 64 levels pass and the 65th fails.
        if (depth >= kMaximumListDepth)
            Fail(context, kInvalidParameterError, "A list is nested too deeply.");
        ScriptData::List list;
        const auto length = duk_get_length(context, index);
        for (duk_size_t position = 0; position < length; ++position) {
            duk_get_prop_index(context, index, static_cast<duk_uarridx_t>(position));
            // An undefined or null item becomes an empty ScriptData and keeps its place: [1, null,
            // 3] stays a list of three.
            list.push_back(ValueAt(context, -1, depth + 1).value_or(ScriptData()));
            duk_pop(context);
        }
        return ScriptData::FromList(std::move(list));
    }
    if (IScript* object = ScriptObjectAt(context, index))
        return ScriptData::FromObject(object);
    if (HasKey(context, index, kFileKey)) {
        duk_get_prop_string(context, index, "path");
        PMString path = TextAt(context, -1);
        duk_pop(context);
        return ScriptData::FromFile(IDFile(path));
    }
    return ScriptData::FromText(AnyTextAt(context, index));
}

// Each case pushes exactly one value, which the callers that put it into an array count on. An
// enumeration does not survive the round trip: it becomes a text here, and ValueAt gives a text
// back.
void PushValue(duk_context* context, const ScriptData& value) {
    switch (value.GetType()) {
    case ScriptDataType::Empty:
        duk_push_undefined(context);
        break;
    case ScriptDataType::Boolean:
        duk_push_boolean(context, *value.GetBoolean());
        break;
    case ScriptDataType::Int32:
        duk_push_int(context, *value.GetInt32());
        break;
    case ScriptDataType::Double:
        duk_push_number(context, *value.GetDouble());
        break;
    case ScriptDataType::Text:
        PushText(context, *value.GetPMString());
        break;
    case ScriptDataType::Enumeration:
        // Scripts compare enumerations with their four characters: source.status === "FLex".
        duk_push_string(context, value.GetEnumeration()->ToText().c_str());
        break;
    case ScriptDataType::List: {
        duk_push_array(context);
        duk_uarridx_t position = 0;
        const auto list = value.GetList();
        for (const auto& item : *list) {
            PushValue(context, item);
            duk_put_prop_index(context, -2, position++);
        }
        break;
    }
    case ScriptDataType::Object:
        PushObject(context, value.QueryObject().get());
        break;
    case ScriptDataType::File:
        PushFile(context, *value.GetFile());
        break;
    }
}

/// What a handler appended: nothing, one value, or an array of them.
duk_ret_t PushResults(duk_context* context, const std::vector<ScriptData>& results) {
    if (results.empty())
        return 0;
    // A single result is handed over bare: 7 alone is 7 in the script, while 7 and 8 are [7, 8].
    if (results.size() == 1) {
        PushValue(context, results.front());
        return 1;
    }
    duk_push_array(context);
    duk_uarridx_t position = 0;
    for (const auto& result : results) {
        PushValue(context, result);
        duk_put_prop_index(context, -2, position++);
    }
    return 1;
}

// ---- Prototypes, made once per engine and kept in the stash. ----

duk_ret_t Finalize(duk_context* context) {
    // The finalizer sits on the prototype and is inherited by the objects made from it. Duktape
    // runs it for the prototype as well, which has no holder, hence the test for null.
    duk_get_prop_string(context, 0, kObjectKey);
    void* holder = duk_get_pointer(context, -1);
    duk_pop(context);
    if (holder) {
        duk_del_prop_string(context, 0, kObjectKey);
        Engine::Of(context).Drop(holder);
    }
    return 0;
}

/// Pushes the stashed object under key, making it with make (which pushes it) the first time.
template <typename Make> void PushStashed(duk_context* context, const std::string& key, Make make) {
    // The stack grows to [stash, object]; the last line takes the stash out from under the object,
    // so one value is left.
    duk_push_global_stash(context);
    duk_get_prop_string(context, -1, key.c_str());
    if (duk_is_undefined(context, -1)) {
        duk_pop(context);
        make();
        duk_dup_top(context);
        // Stored only once make has finished, so a make that throws leaves no half-built object in
        // the stash.
        duk_put_prop_string(context, -3, key.c_str());
    }
    duk_remove(context, -2);
}

duk_ret_t Dispatch(duk_context* context);

// Members share the native function Dispatch, and the number in its magic tells them apart.
// Methods come with DUK_VARARGS, so that duk_get_top tells CallMethod how many arguments the
// script passed.
void PushBound(duk_context* context, Engine::Binding binding, duk_idx_t arguments) {
    duk_push_c_function(context, Dispatch, arguments);
    duk_set_magic(context, -1, Engine::Of(context).AddBinding(binding));
}

void DefineAccessor(duk_context* context, duk_idx_t object, const char* name, Engine::Binding getter,
                    std::optional<Engine::Binding> setter) {
    duk_push_string(context, name);
    PushBound(context, getter, 0);
    // duk_def_prop takes from the stack what the flags announce: name, getter and, with
    // HAVE_SETTER, setter. Each function pushed therefore needs its flag. The object's index must
    // be absolute, as these pushes come before its use.
    duk_uint_t flags = DUK_DEFPROP_HAVE_GETTER | DUK_DEFPROP_SET_ENUMERABLE;
    if (setter) {
        PushBound(context, *setter, 1);
        flags |= DUK_DEFPROP_HAVE_SETTER;
    }
    duk_def_prop(context, object, flags);
}

// Object and collection prototypes both need the finalizer, since either kind of object has a
// holder to release.
void PushNewPrototype(duk_context* context) {
    duk_push_object(context);
    duk_push_c_function(context, Finalize, 1);
    duk_set_finalizer(context, -2);
}

// The class index is part of the key, so a class has one prototype in each engine. An object whose
// type is not in the table gets the bare prototype: a script can pass it around but finds no host
// members on it.
void PushObjectPrototype(duk_context* context, std::optional<std::size_t> classIndex) {
    const std::string key = classIndex ? fmt::format("object {}", *classIndex) : "object";
    PushStashed(context, key, [&] {
        PushNewPrototype(context);
        if (!classIndex)
            return;
        const duk_idx_t prototype = duk_get_top_index(context);
        const auto& entry = Engine::Of(context).Classes().At(*classIndex);
        for (std::size_t index = 0; index < entry.members.size(); ++index) {
            const ScriptMemberInfo& member = *entry.members[index].info;
            // The binding stores positions, not pointers; Dispatch looks class and member up again
            // in the engine's table at each call.
            const Engine::Binding get{Engine::BindingKind::Get, *classIndex, index};
            switch (member.kind) {
            case ScriptMemberKind::Property:
            case ScriptMemberKind::ReadOnlyProperty:
                // A read-only property gets a setter too. Without one, an assignment outside
                // strict mode would be ignored in silence; with it, WriteProperty answers with an
                // error.
                DefineAccessor(context, prototype, member.name, get,
                               Engine::Binding{Engine::BindingKind::Set, *classIndex, index});
                break;
            case ScriptMemberKind::Method:
                PushBound(context, {Engine::BindingKind::Method, *classIndex, index}, DUK_VARARGS);
                duk_put_prop_string(context, prototype, member.name);
                break;
            case ScriptMemberKind::CollectionMethod:
                break;
            }
        }
        // The index in these bindings counts entry.children, not entry.members. There is no
        // setter, so a script cannot replace a child by assignment.
        for (std::size_t index = 0; index < entry.children.size(); ++index) {
            const auto& child = Engine::Of(context).Classes().At(entry.children[index]);
            DefineAccessor(context, prototype,
                           child.collectionName ? child.collectionName->c_str() : child.name.c_str(),
                           {Engine::BindingKind::Child, *classIndex, index}, std::nullopt);
        }
    });
}

duk_ret_t CollectionLength(duk_context* context);
duk_ret_t CollectionItem(duk_context* context);
duk_ret_t CollectionGet(duk_context* context);

// Here length and item serve any class, and further methods come from its members of the kind
// CollectionMethod. An index such as [2] is no property of the prototype; the proxy's
// CollectionGet catches it.
void PushCollectionPrototype(duk_context* context, std::size_t classIndex) {
    PushStashed(context, fmt::format("collection {}", classIndex), [&] {
        PushNewPrototype(context);
        const duk_idx_t prototype = duk_get_top_index(context);
        duk_push_string(context, "length");
        duk_push_c_function(context, CollectionLength, 0);
        duk_def_prop(context, prototype, DUK_DEFPROP_HAVE_GETTER);
        duk_push_c_function(context, CollectionItem, 1);
        duk_put_prop_string(context, prototype, "item");
        const auto& entry = Engine::Of(context).Classes().At(classIndex);
        for (std::size_t index = 0; index < entry.members.size(); ++index) {
            if (entry.members[index].info->kind != ScriptMemberKind::CollectionMethod)
                continue;
            PushBound(context, {Engine::BindingKind::CollectionMethod, classIndex, index}, DUK_VARARGS);
            duk_put_prop_string(context, prototype, entry.members[index].info->name);
        }
    });
}

// Each call makes a new JS object with a holder of its own, so two reads of the same host object
// are not === in a script.
void PushObject(duk_context* context, IScript* object) {
    if (!object) {
        duk_push_null(context);
        return;
    }
    auto& engine = Engine::Of(context);
    duk_push_object(context);
    PushObjectPrototype(context, engine.Classes().IndexOf(object->GetObjectType()));
    // The prototype brings the finalizer, so it is set before the holder is made. The other way
    // round, a failure while building the prototype would leave a holder that no finalizer drops.
    duk_set_prototype(context, -2);
    duk_push_pointer(context, engine.Hold(object));
    duk_put_prop_string(context, -2, kObjectKey);
}

/// A collection is a proxy, so that [i] reaches the provider; its target holds the parent and the class.
void PushCollection(duk_context* context, IScript* parent, std::size_t classIndex) {
    // No provider is asked here. Count and elements are read when the script uses the collection,
    // so one kept in a variable follows later changes of the parent.
    auto& engine = Engine::Of(context);
    duk_push_object(context);
    PushCollectionPrototype(context, classIndex);
    duk_set_prototype(context, -2);
    duk_push_pointer(context, engine.Hold(parent));
    duk_put_prop_string(context, -2, kObjectKey);
    duk_push_uint(context, static_cast<duk_uint_t>(classIndex));
    duk_put_prop_string(context, -2, kClassKey);
    // One handler serves all collections of the engine, as CollectionGet receives the target as an
    // argument.
    PushStashed(context, "collection handler", [&] {
        duk_push_object(context);
        duk_push_c_function(context, CollectionGet, 3);
        duk_put_prop_string(context, -2, "get");
    });
    duk_push_proxy(context, 0);
}

duk_ret_t FileToText(duk_context* context) {
    duk_push_this(context);
    duk_get_prop_string(context, -1, "path");
    return 1;
}

void PushFile(duk_context* context, const IDFile& file) {
    duk_push_object(context);
    PushStashed(context, "file", [&] {
        duk_push_object(context);
        duk_push_c_function(context, FileToText, 0);
        duk_put_prop_string(context, -2, "toString");
    });
    duk_set_prototype(context, -2);
    duk_push_true(context);
    duk_put_prop_string(context, -2, kFileKey);
    duk_push_string(context, "path");
    PushText(context, file.GetPath());
    // Defined without the writable flag, so a script cannot change the path of a File it holds.
    // Name and value are on top, which puts the object at -3.
    duk_def_prop(context, -3, DUK_DEFPROP_HAVE_VALUE | DUK_DEFPROP_SET_ENUMERABLE);
}

// ---- Requests. ----

const ClassEntry& ClassOfBinding(duk_context* context, const Engine::Binding& binding) {
    return Engine::Of(context).Classes().At(binding.classIndex);
}

// An empty pointer is never returned: without a provider this throws the script error, so callers
// use the answer untested.
InterfacePtr<IScriptProvider> ProviderFor(duk_context* context, ClassID provider, const ClassEntry& entry) {
    auto answer = Engine::Of(context).Provider(provider);
    if (!answer) {
        Fail(context, kNotSupportedError,
             PMString(fmt::format("No provider answers scripts for {}.", entry.name)));
    }
    return answer;
}

// A script can keep an object long after the host deleted what it stands for. The holder keeps the
// IScript itself alive, so it can still be asked.
void FailIfDeleted(duk_context* context, IScript* object) {
    if (object->HasBeenDeleted())
        Fail(context, kObjectDeletedError, ErrorUtils::PMGetErrorString(kObjectDeletedError));
}

/// The object a member was called on, which must be of the member's class and still exist.
IScript* ThisObject(duk_context* context, const ClassEntry& entry, const char* member) {
    // A script can take a function or getter off the prototype and call it on any value, so this
    // is checked at each call. The type must be equal to the class's own.
    duk_push_this(context);
    IScript* object = ScriptObjectAt(context, -1);
    duk_pop(context);
    if (!object || object->GetObjectType() != entry.type) {
        Fail(context, kFailure,
             PMString(fmt::format("\"{}\" belongs to objects of the class {}.", member, entry.name)));
    }
    FailIfDeleted(context, object);
    return object;
}

/// Hands the request to the member's provider, then answers the script: the request's results, nothing
/// for a property write, or the error that the provider answered.
duk_ret_t Send(duk_context* context, const ClassEntry& entry, const MemberRef& member, IScript* object,
               ScriptRequest& request) {
    // The provider comes from the member and not from the class, because a member added by an
    // extending class is answered by that class's provider. The entry only lends its name to the
    // error text.
    const auto provider = ProviderFor(context, member.provider, entry);
    const bool method = request.GetKind() == ScriptRequestKind::Method;
    const ErrorCode code = Guarded(request, [&] {
        return method ? provider->HandleMethod(member.info->id, &request, object)
                      : provider->AccessProperty(member.info->id, &request, object);
    });
    if (code != kSuccess)
        FailRequest(context, code, request);
    return request.IsPropertyWrite() ? 0 : PushResults(context, request.Results());
}

duk_ret_t CallMethod(duk_context* context, const ClassEntry& entry, const MemberRef& member,
                     IScript* object) {
    ScriptRequest request(ScriptRequestKind::Method, member.info->id);
    const auto count = static_cast<std::size_t>(duk_get_top(context));
    // Arguments go by position and get the ID declared for that position; those past the declared
    // parameters are ignored.
    for (std::size_t index = 0; index < member.info->parameters.size() && index < count; ++index) {
        // undefined and null add nothing: after f(1, undefined, 3) the request holds the first and
        // the third parameter only.
        if (auto value = ValueAt(context, static_cast<duk_idx_t>(index)))
            request.AddParameter(member.info->parameters[index].id, std::move(*value));
    }
    return Send(context, entry, member, object, request);
}

duk_ret_t ReadProperty(duk_context* context, const ClassEntry& entry, const MemberRef& member,
                       IScript* object) {
    ScriptRequest request(ScriptRequestKind::PropertyRead, member.info->id);
    return Send(context, entry, member, object, request);
}

duk_ret_t WriteProperty(duk_context* context, const ClassEntry& entry, const MemberRef& member,
                        IScript* object) {
    ScriptRequest request(ScriptRequestKind::PropertyWrite, member.info->id);
    // The provider is not asked: the write ends here with the code that ReportReadOnlyProperty
    // returns.
    if (member.info->kind == ScriptMemberKind::ReadOnlyProperty)
        FailRequest(context, ScriptUtils::ReportReadOnlyProperty(&request, member.info->id), request);
    // The new value travels under the property's own ID. Unlike in a method call, undefined and
    // null are passed on, as an empty value, so the parameter is there in any case.
    request.AddParameter(member.info->id, ValueAt(context, 0).value_or(ScriptData()));
    return Send(context, entry, member, object, request);
}

// A child is one of three things: a collection, handed out without asking a provider; an object
// read as a property of the parent; or, with neither collection name nor property, a proxy object
// made at each read.
duk_ret_t ReadChild(duk_context* context, const ClassEntry& entry, std::size_t child, IScript* parent) {
    const auto& childEntry = Engine::Of(context).Classes().At(entry.children[child]);
    if (childEntry.collectionName) {
        PushCollection(context, parent, entry.children[child]);
        return 1;
    }
    if (childEntry.property) {
        ScriptRequest request(ScriptRequestKind::PropertyRead, childEntry.property);
        const auto provider = ProviderFor(context, childEntry.provider, childEntry);
        // The call goes to the child class's provider but with the parent as its object, since the
        // child itself is what is being looked for.
        const ErrorCode code =
            Guarded(request, [&] { return provider->AccessProperty(childEntry.property, &request, parent); });
        if (code != kSuccess)
            FailRequest(context, code, request);
        return PushResults(context, request.Results());
    }
    const auto object = ScriptUtils::CreateProxyScriptObject(kProxyScriptBoss, childEntry.type, parent, 0);
    if (!object)
        Fail(context, kFailure, PMString(fmt::format("The object {} cannot be made.", childEntry.name)));
    PushObject(context, object.get());
    return 1;
}

// The way from script code to accessors, methods and children. The magic set by PushBound gives
// the binding, and that gives the class and the position in it.
duk_ret_t Dispatch(duk_context* context) {
    const auto& binding = Engine::Of(context).BindingAt(duk_get_current_magic(context));
    const auto& entry = ClassOfBinding(context, binding);
    // Has to come before members is indexed: for a child, memberIndex counts entry.children and
    // could lie past the end of entry.members.
    if (binding.kind == Engine::BindingKind::Child) {
        const auto& child = Engine::Of(context).Classes().At(entry.children[binding.memberIndex]);
        return ReadChild(
            context, entry, binding.memberIndex,
            ThisObject(context, entry,
                       child.collectionName ? child.collectionName->c_str() : child.name.c_str()));
    }
    const MemberRef& member = entry.members[binding.memberIndex];
    if (binding.kind == Engine::BindingKind::CollectionMethod) {
        // Here this is a collection's target, which ThisObject would refuse. The method is called
        // on the collection's parent, while entry is the class of the elements.
        duk_push_this(context);
        IScript* parent = HeldAt(context, -1, kObjectKey);
        duk_pop(context);
        if (!parent) {
            Fail(context, kFailure,
                 PMString(fmt::format("\"{}\" belongs to a collection.", member.info->name)));
        }
        FailIfDeleted(context, parent);
        return CallMethod(context, entry, member, parent);
    }
    IScript* object = ThisObject(context, entry, member.info->name);
    switch (binding.kind) {
    case Engine::BindingKind::Get:
        return ReadProperty(context, entry, member, object);
    case Engine::BindingKind::Set:
        return WriteProperty(context, entry, member, object);
    default:
        return CallMethod(context, entry, member, object);
    }
}

// ---- Collections. ----

struct CollectionParts {
    IScript* parent;
    std::size_t classIndex;
};

// Takes apart what PushCollection stored. The class key is needed as well as the holder, because a
// plain script object has a holder too.
CollectionParts CollectionAt(duk_context* context, duk_idx_t target) {
    IScript* parent = HeldAt(context, target, kObjectKey);
    duk_get_prop_string(context, target, kClassKey);
    const bool isCollection = duk_is_number(context, -1) != 0;
    const auto classIndex = static_cast<std::size_t>(duk_get_uint(context, -1));
    duk_pop(context);
    if (!parent || !isCollection)
        Fail(context, kFailure, "This works only on a collection.");
    FailIfDeleted(context, parent);
    return {parent, classIndex};
}

// Nothing is cached, so the provider is asked at each read of length and at each index. A loop
// over n elements that tests length every time asks 2n + 1 times.
int32 CountOf(duk_context* context, const CollectionParts& parts, const ClassEntry& entry) {
    const auto provider = ProviderFor(context, entry.provider, entry);
    ScriptRequest request(ScriptRequestKind::Elements, entry.type);
    int32 count = 0;
    // GetNumObjects returns a count and no code, so an exception is the only failure that can show
    // here.
    const ErrorCode code = Guarded(request, [&] {
        count = provider->GetNumObjects(&request, parts.parent);
        return kSuccess;
    });
    if (code != kSuccess)
        FailRequest(context, code, request);
    // A negative count is taken as 0, which puts any index past the end.
    return std::max(count, int32{0});
}

duk_ret_t PushElement(duk_context* context, duk_idx_t target, double index) {
    const auto parts = CollectionAt(context, target);
    const auto& entry = Engine::Of(context).Classes().At(parts.classIndex);
    // NaN fails the second test, as it equals nothing, itself included. Only item() can bring a
    // bad number here, because IndexOfKey lets none through.
    if (index < 0 || std::trunc(index) != index)
        Fail(context, kInvalidParameterError, "An index is a whole number from 0.");
    // Past the end is a failure, not undefined: a misread count shows where it was made.
    if (const int32 count = CountOf(context, parts, entry); index >= count) {
        Fail(context, kNoSuchElementError,
             PMString::FromUTF8(fmt::format("There is no such element: {}[{}], and there are {}.",
                                            entry.collectionName.value_or(entry.name),
                                            static_cast<int64>(index), count))
                 .value_or(PMString()));
    }
    const auto provider = ProviderFor(context, entry.provider, entry);
    ScriptRequest request(ScriptRequestKind::Elements, entry.type);
    std::vector<InterfacePtr<IScript>> found;
    // The cast is exact: index is whole, at least 0 and below a count that is an int32 itself.
    const ErrorCode code = Guarded(request, [&] {
        return provider->AppendNthObject(&request, parts.parent, static_cast<int32>(index), found);
    });
    if (code != kSuccess)
        FailRequest(context, code, request);
    // A provider may report success and append nothing; the script then sees undefined.
    if (found.empty())
        return 0;
    PushObject(context, found.front().get());
    return 1;
}

// CollectionGet reads length on the target, so this is the target here and not the proxy.
duk_ret_t CollectionLength(duk_context* context) {
    duk_push_this(context);
    const auto parts = CollectionAt(context, -1);
    duk_push_int(context, CountOf(context, parts, Engine::Of(context).Classes().At(parts.classIndex)));
    return 1;
}

// The type decides, without conversion: item("2") asks for the element named 2, whereas
// collection["2"] is the element at index 2.
duk_ret_t CollectionItem(duk_context* context) {
    duk_push_this(context);
    const duk_idx_t target = duk_get_top_index(context);
    if (duk_is_number(context, 0))
        return PushElement(context, target, duk_get_number(context, 0));
    if (!duk_is_string(context, 0))
        Fail(context, kInvalidParameterError, "item() takes an index or a name.");
    const auto parts = CollectionAt(context, target);
    const auto& entry = Engine::Of(context).Classes().At(parts.classIndex);
    const PMString name = TextAt(context, 0);
    const auto provider = ProviderFor(context, entry.provider, entry);
    ScriptRequest request(ScriptRequestKind::Elements, entry.type);
    std::vector<InterfacePtr<IScript>> found;
    const ErrorCode code =
        Guarded(request, [&] { return provider->GetObjectByName(&request, parts.parent, name, found); });
    if (code != kSuccess)
        FailRequest(context, code, request);
    // A name that the provider does not find without calling it an error gives undefined, unlike
    // an index past the end, which fails.
    if (found.empty())
        return 0;
    PushObject(context, found.front().get());
    return 1;
}

/// An array index as ECMAScript writes it: digits without a leading zero.
std::optional<double> IndexOfKey(duk_context* context, duk_idx_t key) {
    // A number that is no index gives none, so [-1] and [1.5] become plain property lookups on the
    // target.
    if (duk_is_number(context, key)) {
        const double number = duk_get_number(context, key);
        return number >= 0 && std::trunc(number) == number ? std::optional<double>(number) : std::nullopt;
    }
    if (!duk_is_string(context, key))
        return std::nullopt;
    duk_size_t length = 0;
    const char* text = duk_get_lstring(context, key, &length);
    // Ten digits are enough for any int32, the largest being 2147483647. "0" passes; "01" does not
    // and is looked up as a name.
    if (length == 0 || length > 10 || (length > 1 && text[0] == '0'))
        return std::nullopt;
    double value = 0;
    for (duk_size_t position = 0; position < length; ++position) {
        if (text[position] < '0' || text[position] > '9')
            return std::nullopt;
        // For "42" the value is 4 after the first digit, then 4 * 10 + 2 = 42.
        value = value * 10 + (text[position] - '0');
    }
    return value;
}

/// The proxy's get: an index reaches the provider, anything else the target, with its functions bound
/// to the target so that they find the collection.
duk_ret_t CollectionGet(duk_context* context) {
    // Argument 0 is the target, 1 the key and 2 the receiver, which goes unused.
    if (const auto index = IndexOfKey(context, 1))
        return PushElement(context, 0, *index);
    duk_dup(context, 1);
    duk_get_prop(context, 0);
    if (duk_is_function(context, -1)) {
        // Calls f.bind(target), with the function at -3 below the name and the target. The bound
        // function is new at each read, so collection.item === collection.item is false.
        duk_push_string(context, "bind");
        duk_dup(context, 0);
        duk_call_prop(context, -3, 1);
    }
    return 1;
}

// ---- The globals. ----

duk_ret_t Print(duk_context* context) {
    const duk_idx_t count = duk_get_top(context);
    PMString line;
    for (duk_idx_t index = 0; index < count; ++index) {
        if (index > 0)
            line.Append(u' ');
        line.Append(AnyTextAt(context, index));
    }
    line.Append(u'\n');
    Engine::Of(context).Write(line.ToUTF8());
    return 0;
}

duk_ret_t MakeFile(duk_context* context) {
    // The function is declared with one argument, so one left out is undefined here. This case has
    // an error code of its own, apart from that of a value which gives no file.
    if (duk_is_undefined(context, 0) || duk_is_null(context, 0))
        Fail(context, kMissingParameterError, "File() takes a path.");
    auto value = ValueAt(context, 0);
    const auto file = value ? value->GetFile() : std::nullopt;
    if (!file)
        Fail(context, kInvalidParameterError, "File() takes a path.");
    PushFile(context, *file);
    return 1;
}

/// The script functions on the call stack, the innermost first: one "    at name (file:line)" line each.
std::string CallChain(duk_context* context) {
    // Each frame starts with its line break, so the chain can be set right behind a message.
    // Describe counts on the break at position 0.
    std::string chain;
    WalkScriptFrames(context, -1, [&](const PMString& file, int line, const PMString& name) {
        chain += fmt::format("\n    at {} ({}:{})", name.empty() ? "the script" : name.ToUTF8(),
                             file.ToUTF8(), line);
        return true;
    });
    return chain;
}

/// Whether the error at 0 is of the kinds that the engine itself makes while it runs the script.
bool IsEngineError(duk_context* context) {
    duk_get_prop_string(context, 0, "name");
    const std::string name = duk_is_string(context, -1) ? duk_get_string(context, -1) : "";
    duk_pop(context);
    return name == "TypeError" || name == "ReferenceError" || name == "RangeError";
}

/// Sees every error made: it keeps the script's call chain at that moment.
duk_ret_t NoteCreate(duk_context* context) {
    // Duktape calls this as errCreate with the new error as argument 0. What is returned takes the
    // error's place, hence the copy at the end.
    if (duk_is_object(context, 0) && !duk_has_prop_string(context, 0, kChainKey)) {
        const std::string chain = CallChain(context);
        duk_push_lstring(context, chain.data(), chain.size());
        duk_put_prop_string(context, 0, kChainKey);
    }
    duk_dup(context, 0);
    return 1;
}

/// Sees every throw: a thrown text or number cannot carry its line, so the engine keeps it.
duk_ret_t NoteThrow(duk_context* context) {
    if (!duk_is_object(context, 0)) {
        const auto place = CallerPlace(context);
        Engine::Of(context).SetThrownLine(place ? place->line : 0);
    } else if (duk_is_error(context, 0) && !duk_has_prop_string(context, 0, kLineKey) &&
               duk_has_prop_string(context, 0, kChainKey) && IsEngineError(context)) {
        // An error that the engine made while it set up a call (a method that is not there) has the line of
        // an earlier statement; where it is thrown is the call's own line.
        if (const auto place = CallerPlace(context)) {
            duk_push_int(context, place->line);
            duk_put_prop_string(context, 0, kLineKey);
        }
        // The chain from NoteCreate starts with the same earlier line, so it is made anew. The
        // line key set above makes a rethrow of this error skip the branch and keep its first
        // place.
        const std::string chain = CallChain(context);
        duk_push_lstring(context, chain.data(), chain.size());
        duk_put_prop_string(context, 0, kChainKey);
    }
    duk_dup(context, 0);
    return 1;
}

void PutGlobalFunction(duk_context* context, const char* name, duk_c_function function, duk_idx_t arguments) {
    duk_push_c_function(context, function, arguments);
    duk_put_global_string(context, name);
}

/// "file:line: message" of what a script threw, with the call chain below when functions of the script
/// made the call that failed.
ScriptResult Describe(duk_context* context, duk_idx_t error, const std::string& fileName) {
    // Absolute, since each read below pushes a value and leaves it there; the stack is cleared
    // when RunJob returns.
    error = duk_normalize_index(context, error);
    // kFailure stands unless the thrown object has a numeric number: throw {number: 5, message:
    // "x"} gives code 5 and the message "x".
    ScriptResult result{false, {}, kFailure, {}};
    std::string file = fileName;
    int line = 0;
    PMString message;
    std::string callChain;
    if (duk_is_object(context, error)) {
        // Returns the index of the value it leaves on the stack. After reads joined by ||, the
        // value at -1 is therefore the one that passed the test.
        const auto read = [&](const char* key) {
            duk_get_prop_string(context, error, key);
            return duk_get_top_index(context);
        };
        const bool hasNumber = duk_is_number(context, read("number")) != 0;
        if (hasNumber)
            result.code = duk_get_int(context, -1);
        if (duk_is_number(context, read(kLineKey)) || duk_is_number(context, read("lineNumber")))
            line = duk_get_int(context, -1);
        // An empty file name counts as none, and the name of the script that was started stays.
        if ((duk_is_string(context, read(kFileNameKey)) || duk_is_string(context, read("fileName"))) &&
            duk_get_length(context, -1) > 0)
            file = FromCesu8(duk_get_string(context, -1)).ToUTF8();
        const PMString name = duk_is_string(context, read("name")) ? TextAt(context, -1) : PMString();
        // Called from functions of the script, it says which: the chain below the message.
        if (duk_is_string(context, read(kChainKey))) {
            const std::string chain = duk_get_string(context, -1);
            // Position 0 is the break before the first frame, so a break from 1 on means a second
            // frame. A single frame would add little to the file and line in front.
            if (chain.find('\n', 1) != std::string::npos)
                callChain = chain;
        }
        message = duk_is_string(context, read("message")) ? TextAt(context, -1) : AnyTextAt(context, error);
        // The kind of error goes in front, as in "TypeError: ...". An error with a number and a
        // plain Error go without it.
        if (!hasNumber && !name.empty() && name != PMString("Error"))
            message = name + ": " + message;
        // A syntax error's message repeats its line.
        if (name == PMString("SyntaxError") && message.EndsWith(u")")) {
            const auto at = message.view().rfind(u" (line ");
            if (at != std::u16string_view::npos)
                message = message.Substring(0, at);
        }
    } else {
        message = AnyTextAt(context, error);
        // A thrown text or number carries no file either, so the name of the started script stands
        // with this line.
        line = Engine::Of(context).ThrownLine();
    }
    result.message = message.ToUTF8();
    result.error = fmt::format("{}:{}: {}{}", file, line, result.message, callChain);
    return result;
}

// Carries the input and the result through the void pointer of duk_safe_call. The references point
// to Run's parameters, so a Job must not outlive that call.
struct Job {
    const std::string& source;
    const std::string& fileName;
    const std::vector<ScriptData>& arguments;
    ScriptResult result;
};

/// The globals every script sees. The engine's own objects go: scripts have no use for them, and with them
/// a script could reach what the host keeps in its objects.
duk_ret_t SetUpGlobals(duk_context* context, void*) {
    PutGlobalFunction(context, "print", Print, DUK_VARARGS);
    PutGlobalFunction(context, "File", MakeFile, 1);
    duk_get_global_string(context, "Duktape");
    duk_push_c_function(context, NoteThrow, 1);
    duk_put_prop_string(context, -2, "errThrow");
    duk_push_c_function(context, NoteCreate, 1);
    duk_put_prop_string(context, -2, "errCreate");
    duk_pop(context);
    // The hooks are set before this while the name still leads to the object. Duktape keeps a
    // reference of its own, so they go on working once the global is gone.
    duk_push_global_object(context);
    for (const char* name : {"Duktape", "CBOR"})
        duk_del_prop_string(context, -1, name);
    duk_pop(context);
    return 0;
}

duk_ret_t RunJob(duk_context* context, void* data) {
    auto& job = *static_cast<Job*>(data);
    // app and arguments are set anew at each run, whereas other globals of a named engine stay
    // from one run to the next.
    PushObject(context, ScriptUtils::GetScriptRoot().get());
    duk_put_global_string(context, "app");
    duk_push_array(context);
    duk_uarridx_t position = 0;
    for (const auto& argument : job.arguments) {
        PushValue(context, argument);
        duk_put_prop_index(context, -2, position++);
    }
    duk_put_global_string(context, "arguments");

    const std::string code = Utf8ToCesu8(job.source);
    // Duktape takes the file name from the top of the stack; errors and call stack entries then
    // show it as fileName.
    PushText(context, PMString(job.fileName));
    // Both calls leave the error on top when they fail, so one Describe serves a syntax error and
    // a throw alike. After a success job.result is as Run made it; the script's own last value is
    // dropped.
    if (duk_pcompile_lstring_filename(context, 0, code.data(), code.size()) != 0 ||
        duk_pcall(context, 0) != 0)
        job.result = Describe(context, -1, job.fileName);
    return 0;
}

} // namespace

// The class table is taken once, here: an engine that already exists does not see a class
// registered later.
Engine::Engine() : classes_(ClassTable::Build()) {
    // this becomes the heap's user data, from which Of finds the engine, so the object must stay
    // at its address while the heap lives.
    context_ = duk_create_heap(nullptr, nullptr, nullptr, this, nullptr);
    if (!context_)
        throw std::runtime_error("The script engine cannot start.");
    if (duk_safe_call(context_, SetUpGlobals, nullptr, 0, 1) != 0) {
        // The destructor does not run when the constructor throws, so the heap is freed here.
        duk_destroy_heap(context_);
        throw std::runtime_error("The script engine cannot start.");
    }
    duk_pop(context_);
}

Engine::~Engine() {
    // The heap goes first: destroying it runs the finalizers, which find this engine through Of
    // and call Drop, so holders_ must still be usable.
    duk_destroy_heap(context_);
    holders_.clear();
    providers_.clear();
}

Engine& Engine::Of(duk_context* context) {
    duk_memory_functions functions{};
    duk_get_memory_functions(context, &functions);
    return *static_cast<Engine*>(functions.udata);
}

int Engine::AddBinding(Binding binding) {
    // The number has to fit a function's magic, a signed 16-bit value: 32767 bindings are taken,
    // numbered 0 to 32766.
    if (bindings_.size() >= static_cast<std::size_t>(std::numeric_limits<int16>::max()))
        throw std::length_error("Too many script members.");
    bindings_.push_back(binding);
    return static_cast<int>(bindings_.size() - 1);
}

InterfacePtr<IScriptProvider> Engine::Provider(ClassID id) {
    if (!id)
        return {};
    // The first request makes an empty entry. If CreateObject gives nothing, it stays empty and
    // the next request tries again.
    auto& provider = providers_[id];
    if (!provider)
        provider = CreateObject<IScriptProvider>(id);
    return provider;
}

void* Engine::Hold(IScript* object) {
    // One holder for each JS object, even for the same IScript, so dropping one leaves the others
    // as they are. Its address is the key and does not change when the map grows.
    auto holder = std::make_unique<Holder>(Holder{InterfacePtr<IScript>::Share(object)});
    Holder* key = holder.get();
    holders_.emplace(key, std::move(holder));
    return key;
}

void Engine::Drop(void* holder) {
    holders_.erase(static_cast<Holder*>(holder));
}

// The holder must still be in holders_; one already dropped is not recognised here.
IScript* Engine::Held(void* holder) {
    return static_cast<Holder*>(holder)->object.get();
}

void Engine::Write(const std::string& text) const {
    if (Output()) {
        Output()(text);
    } else {
        std::cout << text << std::flush;
    }
}

ScriptResult Engine::Run(const std::string& source, const std::string& fileName,
                         const std::vector<ScriptData>& arguments) {
    Job job{source, fileName, arguments, {}};
    // Counts nested runs, as a provider called by a script may run another script in the same
    // engine.
    ++depth_;
    // RunJob deals with what the script throws. What arrives here failed around it, as while app
    // or the arguments were being set.
    if (duk_safe_call(context_, RunJob, &job, 0, 1) != 0) {
        job.result =
            FailureOutsideScript(fileName, "The script engine failed: " + AnyTextAt(context_, -1).ToUTF8());
    }
    // One value was asked for, so there is one to take off: the error, or undefined after a
    // success.
    duk_pop(context_);
    // Only the outermost run lets the providers go; if an inner one did, the outer script would go
    // on with new instances.
    if (--depth_ == 0)
        providers_.clear();
    return job.result;
}

// Destroys the engines with their globals, so it must not be called while a script runs in one of
// them.
void ForgetNamedEngines() {
    NamedEngines().clear();
}

void StopScripting() {
    // Engines go first, since their class tables point at the registered members and their holders
    // keep script objects alive.
    ForgetNamedEngines();
    ForgetScriptRoot();
    ForgetScriptClasses();
}

} // namespace host::script

namespace {

// Texts stay texts: an argument "12" is a string in the script, where "12" + 1 is "121".
std::vector<ScriptData> TextValues(const std::vector<PMString>& texts) {
    std::vector<ScriptData> values;
    values.reserve(texts.size());
    for (const PMString& text : texts)
        values.push_back(ScriptData::FromText(text));
    return values;
}

} // namespace

ScriptResult RunScriptText(const std::string& source, const std::string& fileName,
                           const std::vector<ScriptData>& arguments, const std::string& engineName) {
    try {
        // A temporary engine, destroyed when the statement ends, so nothing the script defines is
        // left for a later run.
        if (engineName.empty())
            return host::script::Engine().Run(source, fileName, arguments);
        // The reference stays good even if the script starts another named engine, because
        // std::map does not move its entries.
        auto& engine = host::script::NamedEngines()[engineName];
        if (!engine)
            engine = std::make_unique<host::script::Engine>();
        return engine->Run(source, fileName, arguments);
    } catch (const std::exception& error) {
        return FailureOutsideScript(fileName, error.what());
    } catch (...) {
        return FailureOutsideScript(fileName, "The script engine failed.");
    }
}

ScriptResult RunScriptText(const std::string& source, const std::string& fileName,
                           const std::vector<PMString>& arguments, const std::string& engineName) {
    return RunScriptText(source, fileName, TextValues(arguments), engineName);
}

ScriptResult RunScriptText(const std::string& source, const std::string& fileName,
                           std::initializer_list<ScriptData> arguments, const std::string& engineName) {
    return RunScriptText(source, fileName, std::vector<ScriptData>(arguments), engineName);
}

ScriptResult RunScriptFile(const IDFile& file, const std::vector<ScriptData>& arguments,
                           const std::string& engineName) {
    FileError error;
    const auto source = FileUtils::ReadFile(file, &error);
    // With forward slashes on any platform; this is the name that error messages show.
    const std::string name = file.path().generic_string();
    if (!source)
        return FailureOutsideScript(name, "Cannot read the script: " + error.message);
    return RunScriptText(*source, name, arguments, engineName);
}

ScriptResult RunScriptFile(const IDFile& file, const std::vector<PMString>& arguments,
                           const std::string& engineName) {
    return RunScriptFile(file, TextValues(arguments), engineName);
}

ScriptResult RunScriptFile(const IDFile& file, std::initializer_list<ScriptData> arguments,
                           const std::string& engineName) {
    return RunScriptFile(file, std::vector<ScriptData>(arguments), engineName);
}

void SetScriptOutput(std::function<void(const std::string&)> writer) {
    // Holds for all engines at once. An empty function brings standard output back, as Write tests
    // for it.
    host::script::Output() = std::move(writer);
}
