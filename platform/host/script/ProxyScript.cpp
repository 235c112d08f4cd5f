// The host's proxy script object, the texts and numbers that proxies hold, the scripting root and the
// utilities that providers call.
#include "host/api/ErrorStrings.h"
#include "host/api/HostIDs.h"
#include "host/api/ObjectModel.h"
#include "host/api/Script.h"
#include "host/api/Session.h"
#include "script/Scripting.h"

#include <fmt/format.h>

namespace host::script {
namespace {

class StringData final : public CPMUnknown<IStringData> {
public:
    using CPMUnknown::CPMUnknown;

    const PMString& GetString() const override { return text_; }
    void Set(const PMString& text) override { text_ = text; }

private:
    PMString text_;
};

class IntData final : public CPMUnknown<IIntData> {
public:
    using CPMUnknown::CPMUnknown;

    int32 GetInt() const override { return value_; }
    void Set(int32 value) override { value_ = value; }

private:
    int32 value_ = 0;
};

QV_REGISTER_IMPLEMENTATION(CProxyScript, IScript, kProxyScriptImpl)
QV_REGISTER_IMPLEMENTATION(StringData, IStringData, kStringDataImpl)
QV_REGISTER_IMPLEMENTATION(IntData, IIntData, kIntDataImpl)

const BossDefinition kScriptBosses[] = {
    {kProxyScriptBoss,
     {{IScript::kIID, kProxyScriptImpl},
      {IStringData::kIID, kStringDataImpl},
      {IIntData::kIID, kIntDataImpl}}},
    {kScriptRootBoss, {{IScript::kIID, kProxyScriptImpl}}},
};

// Built on the first call and kept in this one place: GetScriptRoot fills it, ForgetScriptRoot
// empties it.
InterfacePtr<IScript>& Root() {
    static InterfacePtr<IScript> root;
    return root;
}

// Hands the code back unchanged, so a provider can return the call directly. With a null request
// the text is dropped and the code still gets through.
ErrorCode Report(IScriptRequestData* request, ErrorCode code, const std::string& text) {
    if (request)
        request->SetErrorText(PMString(text));
    return code;
}

} // namespace

void StartScripting() {
    RegisterPlugIn({"Host scripting", PluginID(0), {}, kScriptBosses, {}, {}, nullptr});
}

void ForgetScriptRoot() {
    Root() = {};
}

} // namespace host::script

void CProxyScript::Place(ScriptID type, IScript* parent, int32 position) {
    type_ = type;
    parent_ = InterfacePtr<IScript>::Share(parent);
    position_ = position;
}

// The copy's reference passes to the caller, who must release it; IsEqual does so by adopting the
// result. The root gives null.
IScript* CProxyScript::QueryParent() const {
    return InterfacePtr<IScript>(parent_).forget();
}

// A deletion is not pushed down to children. Each call asks up the parent chain instead, so
// marking one proxy also makes those placed below it report deleted.
bool CProxyScript::HasBeenDeleted() const {
    return deleted_ || (parent_ && parent_->HasBeenDeleted());
}

// Equality is by place in the tree, since two proxies may stand for one thing. After type and
// parents, the first value both sides have decides: text, else number, else position. With the
// same text, positions 0 and 3 still compare equal.
bool CProxyScript::IsEqual(const IScript* other) const {
    if (!other)
        return false;
    // Compares the objects behind the interfaces, which settles the same-object case without
    // walking the parents.
    if (InterfacePtr<IPMUnknown>(other).get() == Boss())
        return true;
    if (other->GetObjectType() != type_)
        return false;
    const InterfacePtr<IScript> otherParent(kAdopt, other->QueryParent());
    // Either both have a parent or neither has. The recursion climbs one level at a time and ends
    // at a proxy without a parent, such as the root.
    if (static_cast<bool>(parent_) != static_cast<bool>(otherParent) ||
        (parent_ && !parent_->IsEqual(otherParent.get())))
        return false;
    const InterfacePtr<IStringData> text(Boss()), otherText(other);
    if (text && otherText)
        return text->GetString() == otherText->GetString();
    const InterfacePtr<IIntData> number(Boss()), otherNumber(other);
    if (number && otherNumber)
        return number->GetInt() == otherNumber->GetInt();
    return position_ == other->GetPosition();
}

namespace ScriptUtils {

InterfacePtr<IScript> CreateProxyScriptObject(ClassID boss, ScriptID type, IScript* parent, int32 position) {
    auto object = CreateObject<IScript>(boss);
    auto* proxy = dynamic_cast<CProxyScript*>(object.get());
    // Also taken when creation gave nothing, or when the boss implements IScript with another
    // class, which cannot be placed.
    if (!proxy)
        return {};
    proxy->Place(type, parent, position);
    return object;
}

InterfacePtr<IScript> GetScriptRoot() {
    auto& root = host::script::Root();
    // Without a session the result is empty and nothing is stored, so a later call tries again.
    // After ForgetScriptRoot the next call makes a new root.
    if (!root && GetExecutionContextSession())
        root = CreateProxyScriptObject(kScriptRootBoss, kApplicationObject, nullptr, 0);
    return root;
}

// False means that the object is null or no proxy, and that nothing was marked.
bool MarkDeleted(IScript* object) {
    auto* proxy = dynamic_cast<CProxyScript*>(object);
    if (proxy)
        proxy->MarkDeleted();
    return proxy != nullptr;
}

// The request ID picks the name that the called method gives the parameter, as methods may name
// one ID differently.
ErrorCode ReportMissingParameter(IScriptRequestData* request, ScriptID parameter) {
    return host::script::Report(
        request, kMissingParameterError,
        fmt::format("The parameter \"{}\" is missing.",
                    host::script::ScriptNameOf(parameter, request ? request->GetRequestID() : ScriptID())));
}

ErrorCode ReportInvalidParameter(IScriptRequestData* request, ScriptID parameter) {
    return host::script::Report(
        request, kInvalidParameterError,
        fmt::format("The parameter \"{}\" has a value of the wrong kind.",
                    host::script::ScriptNameOf(parameter, request ? request->GetRequestID() : ScriptID())));
}

ErrorCode ReportReadOnlyProperty(IScriptRequestData* request, ScriptID property) {
    return host::script::Report(
        request, kReadOnlyPropertyError,
        fmt::format("The property \"{}\" can only be read.", host::script::ScriptNameOf(property)));
}

} // namespace ScriptUtils
