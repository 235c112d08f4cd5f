// A document's settings, kept as one label of its root: a label is undone and kept with the document,
// and one label makes each change of the settings one step to undo.
#include "core/api/IQVDocumentSettings.h"
#include "host/api/CPMUnknown.h"
#include "host/api/Document.h"
#include "host/api/DocumentIDs.h"
#include "host/api/PageItems.h"
#include "host/api/Registration.h"
#include "ids/CoreImplementations.h"

#include <nlohmann/json.hpp>

namespace core {
namespace {

// GetSettings and SetSettings both go through this key. Settings already stored in documents are
// found under it, so another name would make those documents read as having none.
const PMString kSettingsKey("QVDocumentSettings");

nlohmann::json Texts(const std::vector<PMString>& values) {
    auto list = nlohmann::json::array();
    for (const PMString& value : values)
        list.push_back(value.ToUTF8());
    return list;
}

// The key names here are the ones Decode looks up. A name changed on one side alone makes that
// setting fall back to its default on the next read, without an error.
PMString Encode(const DocumentSettings& settings) {
    const nlohmann::json json{{"firstAxis", settings.firstAxis.ToUTF8()},
                              {"firstValues", Texts(settings.firstValues)},
                              {"secondAxis", settings.secondAxis.ToUTF8()},
                              {"secondValues", Texts(settings.secondValues)},
                              {"firstChoice", settings.firstChoice.ToUTF8()},
                              {"secondChoice", settings.secondChoice.ToUTF8()},
                              {"versionsOn", settings.versionsOn},
                              {"description", settings.description.ToUTF8()},
                              {"dataSource", settings.dataSource.ToUTF8()}};
    return PMString(json.dump());
}

/// What cannot be read is left as a new document has it.
DocumentSettings Decode(const PMString& text) {
    DocumentSettings settings;
    // The last argument turns parse exceptions off. Text that is no JSON, such as an empty label,
    // gives a discarded value, which is no object, so the defaults are returned by the next test.
    const auto json = nlohmann::json::parse(text.ToUTF8(), nullptr, false);
    if (!json.is_object())
        return settings;
    // A key that is absent or holds something other than a string leaves the member as it was
    // constructed, so one bad entry does not cost the others.
    const auto read = [&json](const char* key, PMString& into) {
        if (const auto found = json.find(key); found != json.end() && found->is_string())
            into = PMString(found->get<std::string>());
    };
    // Elements that are no strings are dropped and the rest keep their order: ["a", 3, "b"] gives
    // a and b.
    const auto readList = [&json](const char* key, std::vector<PMString>& into) {
        const auto found = json.find(key);
        if (found == json.end() || !found->is_array())
            return;
        for (const auto& value : *found) {
            if (value.is_string())
                into.emplace_back(value.get<std::string>());
        }
    };
    read("firstAxis", settings.firstAxis);
    readList("firstValues", settings.firstValues);
    read("secondAxis", settings.secondAxis);
    readList("secondValues", settings.secondValues);
    read("firstChoice", settings.firstChoice);
    read("secondChoice", settings.secondChoice);
    settings.versionsOn = json.value("versionsOn", false);
    read("description", settings.description);
    read("dataSource", settings.dataSource);
    return settings;
}

// Walks the tree depth first and puts a parent before its children. Text frames and groups are
// collected, but the walk goes down into children of every class, so a text frame nested in some
// other kind of item is still found. A node without a hierarchy ends its branch.
void CollectPageItems(const UIDRef& parent, std::vector<UID>& items) {
    const auto hierarchy = Instantiate<IHierarchy>(parent);
    for (int32 i = 0; hierarchy && i < hierarchy->GetChildCount(); ++i) {
        const UIDRef child{parent.database, hierarchy->GetChildUID(i)};
        const ClassID kind = parent.database->GetClass(child.uid);
        if (kind == kTextFrameBoss || kind == kGroupBoss)
            items.push_back(child.uid);
        CollectPageItems(child, items);
    }
}

class DocumentSettingsData final : public CPMUnknown<IQVDocumentSettings> {
public:
    using CPMUnknown::CPMUnknown;

    DocumentSettings GetSettings() const override {
        const InterfacePtr<IScriptLabel> label(Boss());
        return label ? Decode(label->GetTag(kSettingsKey)) : DocumentSettings();
    }

    ErrorCode SetSettings(const DocumentSettings& settings) override {
        // Each choice is checked with the value list of its own axis before the label is touched,
        // so refused settings leave the stored ones as they were.
        if (!IsValidChoice(settings.firstChoice, settings.firstValues) ||
            !IsValidChoice(settings.secondChoice, settings.secondValues))
            return kInvalidParameterError;
        const InterfacePtr<IScriptLabel> label(Boss());
        if (!label)
            return kObjectDeletedError;
        // Settings equal to the stored ones count as success without a write, so saving an
        // unchanged dialog adds nothing to undo.
        if (settings == GetSettings())
            return kSuccess;
        return label->SetTag(kSettingsKey, Encode(settings));
    }

    // The names of the two axes serve as label keys on the page items. With axes "Language" and
    // "Region", an item belongs to the slot when its "Language" label gives the slot's first key
    // and its "Region" label the second. Both must match, and with either axis unnamed nothing is
    // found.
    std::vector<UID> FindVersionItems(const VersionSlot& slot) const override {
        const DocumentSettings settings = GetSettings();
        const UIDRef root = ::GetUIDRef(this);
        const auto document = Instantiate<IDocument>(root);
        std::vector<UID> found;
        if (!document || settings.firstAxis.empty() || settings.secondAxis.empty())
            return found;
        // The walk starts at the spreads, not the pages, and takes in each spread's whole tree.
        // The result therefore keeps spread order, and a group and a frame inside it can both be
        // listed if both carry the labels.
        std::vector<UID> items;
        for (int32 i = 0; i < document->GetSpreadCount(); ++i)
            CollectPageItems({root.database, document->GetNthSpreadUID(i)}, items);
        for (const UID item : items) {
            const auto label = Instantiate<IScriptLabel>({root.database, item});
            if (label && VersionSlot::KeyOf(label->GetTag(settings.firstAxis)) == slot.GetFirstKey() &&
                VersionSlot::KeyOf(label->GetTag(settings.secondAxis)) == slot.GetSecondKey())
                found.push_back(item);
        }
        return found;
    }
};

QV_REGISTER_IMPLEMENTATION(DocumentSettingsData, IQVDocumentSettings, kDocumentSettingsImpl)

} // namespace
} // namespace core
