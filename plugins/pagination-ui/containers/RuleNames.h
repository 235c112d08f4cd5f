#pragma once
// The names of a document's pagination rules, for the drop-downs of the container panels. Two names
// are the same rule's when they differ only in letter case or in spaces around them.

#include "host/api/Database.h"
#include "host/api/PMString.h"

#include <vector>

namespace paginationui {

/// A name prepared for comparison: trimmed of spaces, lower-cased and hashed.
struct NameKey {
    PMString name;
    uint64 hash = 0;
};
NameKey MakeNameKey(const PMString& name);
bool SameRuleName(const PMString& a, const PMString& b);

/// The rule names of the document, each once, in page order.
std::vector<PMString> ContainerRuleNames(IDataBase* document);
/// The document's first page item that is the rule of the name, or null.
UIDRef FindRule(IDataBase* document, const PMString& name);
/// Whether the document has a rule of the name.
bool HasRule(IDataBase* document, const PMString& name);
/// Whether the name is the document's rule or one of its rule sets: the rules its frames' rule records
/// name, which a pagination can take from the document.
bool HasRuleOrRuleSet(IDataBase* document, const PMString& name);

} // namespace paginationui
