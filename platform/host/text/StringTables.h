#pragma once
// The translated texts of all loaded plug-ins, by string key.

#include "host/api/Registration.h"

#include <span>
#include <string>

namespace host {

void AddStrings(std::span<const StringTableEntry> entries);
void ClearStrings();
/// The text for a key, or null when no plug-in translates it.
const std::string* FindTranslation(const std::string& key);

} // namespace host
