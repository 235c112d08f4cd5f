#pragma once
// Makes the field definition of one column after a parse: its name from the header, text or number
// with a number format, and whether its values look like a unique key.

#include "core/api/IQVRecordSet.h"

#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace textfeed {

struct ColumnOptions {
    bool header = false;       ///< the first record holds the names
    bool analyseTypes = false; ///< decide between text and number
    bool limited = false;      ///< the parse read only a first part: a preview, which may find a key
};

/// Asked now and then with a step from 0 to 10; answers false when the person cancelled.
using AnalysisProgress = std::function<bool(int64 step)>;

/// The definitions of the columns of padded records, each bound to every value below the header; none
/// when cancelled. The records are walked row by row, which keeps each record's block in the cache.
std::optional<std::vector<InterfacePtr<IQVFieldDefinition>>>
AnalyseColumns(std::span<const InterfacePtr<IQVRecord>> records, int32 columns, const ColumnOptions& options,
               const AnalysisProgress& progress);

/// Whether a text is a number in the terms of the number scan: at most one sign, one currency word and
/// one number, in any order, but no sign after a whole number. The currency word found is given back,
/// in the platform's code page (empty for none).
bool ScanNumber(std::u16string_view text, std::string_view* currency);

} // namespace textfeed
