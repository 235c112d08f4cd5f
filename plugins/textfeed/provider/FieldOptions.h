#pragma once
// What the workers of every provider do alike with the fields of a preview: take over the options of
// the data source's fields of the same name, and clear the key flags.

#include "core/api/IQVFieldList.h"

/// Each field of the target takes the options of the source's field of its name, keeping its column.
void CopyFieldOptionsByName(IQVFieldList& target, const IQVFieldList& source);
void ClearAllKeyFlags(IQVFieldList& fields);
