#pragma once
// Where page items show fields. The tags of the open documents say it, so it is counted from them: once
// for each change of the documents (a command done or undone, a document closed), however often it is
// asked for in between.

#include "host/api/PMString.h"

#include <unordered_map>

namespace core {

/// How many tags show each field of each record: by data-source name, then key, then field name.
using FieldCounts = std::unordered_map<PMString, int32>;
using RecordCounts = std::unordered_map<PMString, FieldCounts>;
using PlacementCounts = std::unordered_map<PMString, RecordCounts>;

/// The counts for the documents as they are now, with the change count they were made at.
struct Placement {
    uint64 changeCount = 0;
    PlacementCounts counts;
};
const Placement& CurrentPlacement();

} // namespace core
