#include "text/StringTables.h"

#include <unordered_map>

namespace host {
namespace {

std::unordered_map<std::string, std::string>& Table() {
    static std::unordered_map<std::string, std::string> table;
    return table;
}

} // namespace

void AddStrings(std::span<const StringTableEntry> entries) {
    for (const auto& entry : entries)
        Table().insert_or_assign(entry.key, entry.text);
}

void ClearStrings() {
    Table().clear();
}

const std::string* FindTranslation(const std::string& key) {
    const auto found = Table().find(key);
    return found == Table().end() ? nullptr : &found->second;
}

} // namespace host
