#pragma once
// Makes the field definition of one column after a parse: its name from the header, text or number
// with a number format, and whether its values look like a unique key.

#include "core/api/IQVRecordSet.h"

#include <span>

namespace textfeed {

struct ColumnOptions {
    bool header = false;        ///< the first record holds the names
    bool analyseTypes = false;  ///< decide between text and number
    bool limited = false;       ///< the parse read only a first part: a preview, which may find a key
};

/// The definition of a column of padded records, bound to every value below the header; none
/// without records.
InterfacePtr<IQVFieldDefinition> AnalyseColumn(std::span<const InterfacePtr<IQVRecord>> records, int32 column,
                                               const ColumnOptions& options);

/// Whether a text is a number in the terms of the number scan: at most one sign, one currency word and
/// one number, in any order, but no sign after a whole number. The currency word found is given back.
bool ScanNumber(std::u16string_view text, PMString* currency);

} // namespace textfeed
