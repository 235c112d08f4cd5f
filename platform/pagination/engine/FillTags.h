#pragma once
// The tags of a copied frame, tied to the record it was copied for and filled with its fields.

#include "core/api/IQVRecord.h"
#include "host/api/Database.h"

namespace pagination {

/// Copies the tags of the rule frame's story (and of the frame itself) onto the copy, naming the data
/// source and the record's key, and writes the record's field texts into them.
ErrorCode FillTags(const UIDRef& ruleFrame, const UIDRef& copy, const PMString& dataSource, IQVRecord& record,
                   PMString& message);

} // namespace pagination
