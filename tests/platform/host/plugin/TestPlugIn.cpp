// A plug-in for the host's tests: a collection of items under the root with properties and methods, a
// single tool object with methods that echo values and fail in each way, an extension of the item class by
// a second provider, a service and an error-string service for its block.
#include "TestIDs.h"
#include "host/api/ErrorStrings.h"
#include "host/api/HostIDs.h"
#include "host/api/ObjectModel.h"
#include "host/api/Script.h"
#include "host/api/Services.h"

#include <stdexcept>

namespace {

// Removal sets the flag and leaves the entry in the list. Objects find their item by name, so of
// two live items with one name the first is found.
struct Item {
    PMString name;
    int32 value;
    bool removed = false;
};

// ItemOf hands out pointers into this vector. An add may move its storage, so such a pointer must
// not be kept across one.
std::vector<Item>& Items() {
    static std::vector<Item> items;
    return items;
}

// Kept for the process and not in the tool object, so the text does not depend on which object a
// script holds.
PMString& ToolText() {
    static PMString text;
    return text;
}

/// The item an item object stands for, or null when it has gone.
Item* ItemOf(IScript* object) {
    // An object without string data, or one whose item is flagged as removed, matches nothing and
    // gives null.
    const InterfacePtr<IStringData> name(object);
    for (auto& item : Items()) {
        if (name && !item.removed && item.name == name->GetString())
            return &item;
    }
    return nullptr;
}

// Makes a new proxy on each call. It carries a position and the name, which is the key ItemOf
// looks up later; the value stays in Items().
InterfacePtr<IScript> MakeItemObject(IScript* parent, int32 position, const PMString& name) {
    auto object = ScriptUtils::CreateProxyScriptObject(kTestItemBoss, kTestItem, parent, position);
    InterfacePtr<IStringData>(object)->Set(name);
    return object;
}

// Answers for the item class. Apart from "add", a request first goes from the object to its entry
// in Items(), so several proxies of one item read and write the same value.
class ItemProvider final : public CScriptProvider {
public:
    using CScriptProvider::CScriptProvider;

    ErrorCode AccessProperty(ScriptID property, IScriptRequestData* request, IScript* object) override {
        // Looked up again on each access, because a script can hold the object longer than the
        // item lasts. A missing item is reported before the property is even compared.
        Item* item = ItemOf(object);
        if (!item)
            return kObjectDeletedError;
        if (property == kName) {
            // The class table declares the name read-only, and the provider refuses a write here
            // as well. The name is also the lookup key, so changing it would cut existing proxies
            // off from their item.
            if (request->IsPropertyWrite())
                return ScriptUtils::ReportReadOnlyProperty(request, property);
            request->AppendRequestResult(object, property, ScriptData::FromText(item->name));
            return kSuccess;
        }
        if (property == kItemValue) {
            if (request->IsPropertyRead()) {
                request->AppendRequestResult(object, property, ScriptData::FromInt32(item->value));
                return kSuccess;
            }
            ScriptData value;
            request->ReadRequestParameter(property, value);
            // Empty when the value cannot be had as a whole number. The item is written after that
            // check, so a refused write leaves the old value.
            const auto number = value.GetInt32();
            if (!number)
                return ScriptUtils::ReportInvalidParameter(request, property);
            item->value = *number;
            return kSuccess;
        }
        if (property == kItemIndex) {
            // Answers what the object itself reports, not a fresh count over Items().
            request->AppendRequestResult(object, property, ScriptData::FromInt32(object->GetPosition()));
            return kSuccess;
        }
        return CScriptProvider::AccessProperty(property, request, object);
    }

    ErrorCode HandleMethod(ScriptID method, IScriptRequestData* request, IScript* object) override {
        // Has to come before the item lookup: "add" is called on the collection, so the object is
        // the parent of the new item and stands for no item itself. ItemOf would find nothing and
        // the call would end as a deleted object.
        if (method == kAdd) {
            ScriptData name;
            if (request->ReadRequestParameter(kName, name) != kSuccess)
                return ScriptUtils::ReportMissingParameter(request, kName);
            // A new item starts with the value 0; a script sets it afterwards through the "value"
            // property.
            Items().push_back({*name.GetPMString(), 0});
            request->AppendRequestResult(
                object, method,
                ScriptData::FromObject(
                    MakeItemObject(object, int32(Items().size() - 1), *name.GetPMString()).get()));
            return kSuccess;
        }
        // The methods from here on work on one item, so a stale object ends here.
        Item* item = ItemOf(object);
        if (!item)
            return kObjectDeletedError;
        if (method == kItemDescribe) {
            // The prefix is required and the suffix is not. For the item alpha, "a" and "c" give
            // "a alpha c", and "a" alone gives "a alpha".
            ScriptData prefix, suffix;
            if (request->ReadRequestParameter(kPrefix, prefix) != kSuccess)
                return ScriptUtils::ReportMissingParameter(request, kPrefix);
            PMString text = *prefix.GetPMString() + " " + item->name;
            // A failed read just means that no suffix was given, so it is not passed on as an
            // error.
            if (request->ReadRequestParameter(kSuffix, suffix) == kSuccess)
                text += " " + *suffix.GetPMString();
            request->AppendRequestResult(object, method, ScriptData::FromText(text));
            return kSuccess;
        }
        if (method == kItemRemove) {
            // The flag hides the entry from ItemOf and from the listing, while MarkDeleted deals
            // with the object the script still holds.
            item->removed = true;
            ScriptUtils::MarkDeleted(object);
            return kSuccess;
        }
        return CScriptProvider::HandleMethod(method, request, object);
    }

    ErrorCode AppendAllObjects(const IScriptRequestData*, IScript* parent,
                               std::vector<InterfacePtr<IScript>>& out) override {
        // Advances for live items alone, so the positions have no gaps: with beta removed, alpha
        // is 0 and gamma 1.
        int32 position = 0;
        for (const auto& item : Items()) {
            if (!item.removed)
                out.push_back(MakeItemObject(parent, position++, item.name));
        }
        return kSuccess;
    }
};

/// Answers the member that a second plug-in could add to the item class.
class ExtraProvider final : public CScriptProvider {
public:
    using CScriptProvider::CScriptProvider;

    // Reads the same Items() as the first provider, so a value written there shows here at once: 3
    // gives 30. Other properties and objects without an item go to the base class.
    ErrorCode AccessProperty(ScriptID property, IScriptRequestData* request, IScript* object) override {
        const Item* item = ItemOf(object);
        if (property != kItemExtra || !item)
            return CScriptProvider::AccessProperty(property, request, object);
        request->AppendRequestResult(object, property, ScriptData::FromInt32(item->value * 10));
        return kSuccess;
    }
};

// Gives the tests one method for each way a handler can end: with no result, one or two results,
// an error with or without its own text, an exception, or a missing parameter.
class ToolProvider final : public CScriptProvider {
public:
    using CScriptProvider::CScriptProvider;

    ErrorCode AccessProperty(ScriptID property, IScriptRequestData* request, IScript* object) override {
        if (property != kText)
            return CScriptProvider::AccessProperty(property, request, object);
        if (request->IsPropertyRead()) {
            request->AppendRequestResult(object, property, ScriptData::FromText(ToolText()));
            return kSuccess;
        }
        ScriptData value;
        request->ReadRequestParameter(property, value);
        // Empty when the value is no text; the kept text then stays as it was.
        const auto text = value.GetPMString();
        if (!text)
            return ScriptUtils::ReportInvalidParameter(request, property);
        ToolText() = *text;
        return kSuccess;
    }

    ErrorCode HandleMethod(ScriptID method, IScriptRequestData* request, IScript* object) override {
        ScriptData value;
        if (method == kEcho) {
            // Without a value nothing is appended, and the call still succeeds: a method with no
            // result.
            if (request->ReadRequestParameter(kEchoValue, value) == kSuccess)
                request->AppendRequestResult(object, method, value);
            return kSuccess;
        }
        if (method == kPair) {
            // Two results for one call, of different types and in this order.
            request->AppendRequestResult(object, method, ScriptData::FromInt32(1));
            request->AppendRequestResult(object, method, ScriptData::FromText("two"));
            return kSuccess;
        }
        if (method == kFail) {
            ScriptData withText;
            // A missing parameter, false, and a value that is no boolean all lead to the plain
            // failure below. With true, the text has to be on the request before the code is
            // returned, since the error table has no entry for that code.
            if (request->ReadRequestParameter(kWithText, withText) == kSuccess &&
                withText.GetBoolean().value_or(false)) {
                request->SetErrorText("The tool failed as asked.");
                return kTestFailureWithText;
            }
            return kTestFailure;
        }
        // Nothing in this provider catches the exception, so it reaches whoever called the
        // handler.
        if (method == kThrow)
            throw std::runtime_error("The handler threw.");
        // The parameter's value is not used; the method succeeds as soon as one can be read.
        if (method == kRequire) {
            if (request->ReadRequestParameter(kRequired, value) != kSuccess)
                return ScriptUtils::ReportMissingParameter(request, kRequired);
            return kSuccess;
        }
        return CScriptProvider::HandleMethod(method, request, object);
    }
};

using TestService = CServiceProvider<kTestService>;
using ErrorStringsService = CServiceProvider<kErrorStringService>;

// Holds a text for the plain failure alone. A code added here should lie in the plug-in's block,
// as the service is built with its prefix.
constexpr ErrorText kTestErrorTexts[] = {{kTestFailure, "The tool failed."}};

class TestErrorStrings final : public CErrorStringService {
public:
    explicit TestErrorStrings(IPMUnknown* boss) : CErrorStringService(boss, kTestPrefix, kTestErrorTexts) {}
};

// These numbers join the registrations to the boss table below. The boss table names no C++ class,
// so an implementation registered under another number would not be the one its boss asks for.
constexpr ImplementationID kItemProviderImpl{0xF0001};
constexpr ImplementationID kToolProviderImpl{0xF0002};
constexpr ImplementationID kExtraProviderImpl{0xF0003};
constexpr ImplementationID kTestServiceImpl{0xF0004};
constexpr ImplementationID kErrorStringsServiceImpl{0xF0005};
constexpr ImplementationID kTestErrorStringsImpl{0xF0006};

// Each registration ties a class to the interface it serves and to its number. StartUp does not
// repeat this; the description picks the registrations up through LocalImplementations().
QV_REGISTER_IMPLEMENTATION(ItemProvider, IScriptProvider, kItemProviderImpl)
QV_REGISTER_IMPLEMENTATION(ToolProvider, IScriptProvider, kToolProviderImpl)
QV_REGISTER_IMPLEMENTATION(ExtraProvider, IScriptProvider, kExtraProviderImpl)
QV_REGISTER_IMPLEMENTATION(TestService, IK2ServiceProvider, kTestServiceImpl)
QV_REGISTER_IMPLEMENTATION(ErrorStringsService, IK2ServiceProvider, kErrorStringsServiceImpl)
QV_REGISTER_IMPLEMENTATION(TestErrorStrings, IErrorStringService, kTestErrorStringsImpl)

const BossDefinition kBosses[] = {
    {kTestItemProviderBoss, {{IScriptProvider::kIID, kItemProviderImpl}}},
    {kTestItemBoss, {{IScript::kIID, kProxyScriptImpl}, {IStringData::kIID, kStringDataImpl}}},
    {kTestToolProviderBoss, {{IScriptProvider::kIID, kToolProviderImpl}}},
    {kTestExtraProviderBoss, {{IScriptProvider::kIID, kExtraProviderImpl}}},
    {kTestServiceBoss, {{IK2ServiceProvider::kIID, kTestServiceImpl}}},
    {kTestErrorStringsBoss,
     {{IK2ServiceProvider::kIID, kErrorStringsServiceImpl},
      {IErrorStringService::kIID, kTestErrorStringsImpl}}},
};

/// The utils boss gains a number of this plug-in's.
const BossDefinition kAddIns[] = {
    {kUtilsBoss, {{IIntData::kIID, kIntDataImpl}}},
};

// The item class appears twice: the second entry has no names or parents and adds "extra" under
// another provider. A true after a parameter's name marks it optional, and that has to agree with
// the handlers: "suffix", "value" and "withText" may be missing there, while "prefix", "name" and
// "required" are reported when absent.
const std::vector<ScriptClassInfo> kClasses = {
    {kTestItem,
     "item",
     "items",
     {kApplicationObject},
     kTestItemProviderBoss,
     {
         {kName, "name", ScriptMemberKind::ReadOnlyProperty, {}, "The item's name."},
         {kItemValue, "value", ScriptMemberKind::Property, {}, "A whole number."},
         {kItemIndex, "index", ScriptMemberKind::ReadOnlyProperty, {}, "Its position in items."},
         {kItemDescribe,
          "describe",
          ScriptMemberKind::Method,
          {{kPrefix, "prefix"}, {kSuffix, "suffix", true, "Written after the name."}},
          "The prefix, the name and the suffix."},
         {kItemRemove, "remove", ScriptMemberKind::Method, {}, "Removes the item."},
         {kAdd, "add", ScriptMemberKind::CollectionMethod, {{kName, "name"}}, "Adds an item."},
     },
     "An item of the test plug-in."},
    {kTestItem,
     "",
     nullptr,
     {},
     kTestExtraProviderBoss,
     {{kItemExtra, "extra", ScriptMemberKind::ReadOnlyProperty, {}, "Ten times the value."}},
     nullptr},
    {kTestTool,
     "tool",
     nullptr,
     {kApplicationObject},
     kTestToolProviderBoss,
     {
         {kEcho, "echo", ScriptMemberKind::Method, {{kEchoValue, "value", true}}, "Answers the value."},
         {kPair, "pair", ScriptMemberKind::Method, {}, "Answers two values."},
         {kFail, "fail", ScriptMemberKind::Method, {{kWithText, "withText", true}}, "Fails."},
         {kThrow, "explode", ScriptMemberKind::Method, {}, "Throws a C++ exception."},
         {kRequire, "need", ScriptMemberKind::Method, {{kRequired, "required"}}, "Needs a parameter."},
         {kText, "text", ScriptMemberKind::Property, {}, "A text kept by the tool."},
     },
     "A tool of the test plug-in."},
};

// Assigns whole lists instead of adding to them, so another start in the same process drops
// earlier items, flags and tool text. Tests can then count on alpha 1, beta 2 and gamma 3.
void StartUp() {
    Items() = {{"alpha", 1}, {"beta", 2}, {"gamma", 3}};
    ToolText() = PMString();
    RegisterScriptClasses(kClasses);
}

const PlugInDescription* Describe() {
    // Static because the caller gets a pointer to it, which must stay valid after the return.
    static const PlugInDescription description{
        "Script test", kTestPrefix, registration::LocalImplementations(), kBosses, kAddIns, {}, &StartUp};
    return &description;
}

} // namespace

QV_EXPORT_PLUGIN(Describe)
