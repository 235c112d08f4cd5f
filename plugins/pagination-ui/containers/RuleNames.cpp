// The document's rule names and the comparison of two of them.
#include "containers/RuleNames.h"

#include "core/api/IQVFormattingRules.h"
#include "host/api/Document.h"
#include "host/api/LayoutView.h"
#include "rules/RuleSelection.h"

#include <algorithm>

namespace paginationui {

// Finds pagination rules in a document by name. MakeNameKey reduces a name to a hash of its
// trimmed, lower-cased text, and SameRuleName compares two names by that hash alone, so the other
// functions share one idea of equality. ContainerRuleNames and FindRule walk spreads and their
// page items in the same order, reading the name from each item that carries rule data. HasRule
// rests on FindRule, and HasRuleOrRuleSet adds the rule sets.
NameKey MakeNameKey(const PMString& name) {
    const std::u16string& units = name.units();
    const auto first = units.find_first_not_of(u' ');
    const auto last = units.find_last_not_of(u' ');
    const PMString key = first == std::u16string::npos
                             ? PMString()
                             : PMString(units.substr(first, last - first + 1)).ToLower();
    // FNV-1a over the key's UTF-8 bytes.
    uint64 hash = 0xcbf29ce484222325ULL;
    for (const char byte : key.ToUTF8()) {
        hash ^= static_cast<unsigned char>(byte);
        hash *= 0x100000001b3ULL;
    }
    // The name goes back as it came in, with its spaces and capitals; the trimming and
    // lower-casing show in the hash alone.
    return {name, hash};
}

bool SameRuleName(const PMString& a, const PMString& b) {
    return MakeNameKey(a).hash == MakeNameKey(b).hash;
}

std::vector<PMString> ContainerRuleNames(IDataBase* document) {
    std::vector<PMString> names;
    const auto doc = document ? DocumentUtils::QueryDocument(document) : InterfacePtr<IDocument>();
    for (int32 i = 0; doc && i < doc->GetSpreadCount(); ++i) {
        for (const UID uid : LayoutUtils::GetSpreadPageItems({document, doc->GetNthSpreadUID(i)}).uids) {
            const auto rule = Instantiate<IQVRulePropertyData>({document, uid});
            const PMString name = rule ? rule->GetRuleName() : PMString();
            // The first spelling met is kept: with "Body" on an early page and " body " on a later
            // one, the list holds just "Body".
            if (!name.empty() && std::none_of(names.begin(), names.end(),
                                              [&](const PMString& each) { return SameRuleName(each, name); }))
                names.push_back(name);
        }
    }
    return names;
}

// An empty name leaves doc null, so the loop is skipped and the null reference returned.
UIDRef FindRule(IDataBase* document, const PMString& name) {
    const auto doc =
        document && !name.empty() ? DocumentUtils::QueryDocument(document) : InterfacePtr<IDocument>();
    for (int32 i = 0; doc && i < doc->GetSpreadCount(); ++i) {
        for (const UID uid : LayoutUtils::GetSpreadPageItems({document, doc->GetNthSpreadUID(i)}).uids) {
            const auto rule = Instantiate<IQVRulePropertyData>({document, uid});
            if (rule && !rule->GetRuleName().empty() && SameRuleName(rule->GetRuleName(), name))
                return {document, uid};
        }
    }
    return UIDRef::gNull;
}

bool HasRule(IDataBase* document, const PMString& name) {
    return !FindRule(document, name).IsNull();
}

bool HasRuleOrRuleSet(IDataBase* document, const PMString& name) {
    if (HasRule(document, name))
        return true;
    // The sets are gathered when no single rule matched, which spares that work on a hit.
    const std::vector<PMString> sets = document ? DocumentRuleNames(document) : std::vector<PMString>();
    return std::any_of(sets.begin(), sets.end(),
                       [&](const PMString& set) { return SameRuleName(set, name); });
}

} // namespace paginationui
