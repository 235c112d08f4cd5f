#pragma once
// One table per scripted class: each row declares one property or method, and the same row gives the
// dispatch, the name scripts see and the reference text. The frame around every request lives here too.

#include "frame/ScriptRequest.h"
#include "host/api/Alerts.h"
#include "host/api/ErrorStrings.h"
#include "shared/api/QVError.h"

#include <span>
#include <vector>

namespace scripting {

using ScriptHandler = ErrorCode (*)(ScriptRequest& request);

/// A row's policy from the value of an enumeration that its handler reads (ScriptRequest::GetPolicy).
template <typename Value> constexpr int Policy(Value value) {
    return static_cast<int>(value);
}

struct ScriptMember {
    ScriptID id;
    const char* name;
    ScriptMemberKind kind;
    std::vector<ScriptParameter> parameters;
    ScriptHandler handler;
    const char* description;
    /// What tells this method from the others that share its handler (ScriptRequest::GetPolicy).
    int policy = 0;
};

struct ScriptClass {
    ScriptID type;
    const char* name; ///< empty: members added to a class that the host or another plug-in defines
    const char* collectionName;
    std::vector<ScriptID> parents;
    ClassID provider;
    std::vector<ScriptMember> members;
    const char* description;
    /// For a class whose one object is a property of its parent (a preference object): that property.
    ScriptID property{};

    /// What the host is told of the class.
    ScriptClassInfo Info() const;
    /// The row of a method (or collection method) or of a property; null when the class has none.
    const ScriptMember* Find(ScriptID id, bool method) const;
};

/// Runs the body with the host's alerts off, catching everything: a ScriptFailure or a QVError answers
/// its code, anything else the general failure. Nothing escapes to the host. A ScriptFailure's own
/// message becomes the request's error text; a QVError whose message is more than its code's text (a
/// place, a name) keeps that message in the error channel.
template <typename Body> ErrorCode Guarded(Body&& body, IScriptRequestData* data = nullptr) noexcept {
    AlertsOff alerts;
    try {
        return body();
    } catch (const ScriptFailure& failure) {
        if (data && !failure.message.empty())
            data->SetErrorText(failure.message);
        return failure.code;
    } catch (const QVError& error) {
        if (error.GetCode() == kSuccess)
            return kFailure;
        const PMString& message = error.GetMessage();
        return message == ErrorUtils::PMGetErrorString(error.GetCode())
                   ? error.GetCode()
                   : ReportError(error.GetCode(), message);
    } catch (...) {
        return kFailure;
    }
}

/// Adds an object made for an element request to the answer; one that could not be made is a failure.
inline ErrorCode AppendMade(InterfacePtr<IScript> object, std::vector<InterfacePtr<IScript>>& out) {
    if (!object)
        return kFailure;
    out.push_back(std::move(object));
    return kSuccess;
}

/// The frame of a property access or method call: finds the row, refuses a write to a read-only
/// property, converts a method's parameters by the row and runs the handler guarded. An ID without a row goes
/// to the fallback (the provider's base), with alerts still off.
template <typename Fallback>
ErrorCode Dispatch(const ScriptClass& table, bool method, ScriptID id, IScriptRequestData* data,
                   IScript* object, Fallback&& fallback) noexcept {
    return Guarded(
        [&]() -> ErrorCode {
            const ScriptMember* member = table.Find(id, method);
            if (!member)
                return fallback();
            if (!data || !object)
                return kFailure;
            if (member->kind == ScriptMemberKind::ReadOnlyProperty && data->IsPropertyWrite())
                return ScriptUtils::ReportReadOnlyProperty(data, id);
            ScriptRequest request(*data, *object, id, member->policy);
            if (method)
                request.Convert(member->parameters);
            return member->handler(request);
        },
        data);
}

/// Answers the property through which a parent holds the class's one object: a new object of the class
/// under the parent. Only a read is served.
ErrorCode AnswerPropertyObject(const ScriptClass& table, IScriptRequestData* request, IScript* parent);

/// A provider whose properties and methods are the rows of one class table; element access is the
/// derived provider's.
template <const ScriptClass& (*Table)()> class TableScriptProvider : public CScriptProvider {
public:
    using CScriptProvider::CScriptProvider;

    ErrorCode HandleMethod(ScriptID method, IScriptRequestData* request, IScript* object) override {
        return Dispatch(Table(), true, method, request, object,
                        [&] { return CScriptProvider::HandleMethod(method, request, object); });
    }

    ErrorCode AccessProperty(ScriptID property, IScriptRequestData* request, IScript* object) override {
        return Dispatch(Table(), false, property, request, object, [&] {
            return Table().property && property == Table().property
                       ? AnswerPropertyObject(Table(), request, object)
                       : CScriptProvider::AccessProperty(property, request, object);
        });
    }
};

} // namespace scripting
