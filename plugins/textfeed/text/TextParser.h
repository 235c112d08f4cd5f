#pragma once
// Turns the bytes of a delimited text file into records and field definitions. One grammar serves the
// platform's code page and UTF-8 or UTF-16: fields, optional double quotes, separators of any length,
// white space before a field ignored.

#include "core/api/IQVFieldList.h"
#include "core/api/IQVRecordSet.h"
#include "textfeed/api/IQVTextfeedData.h"
#include "textfeed/api/IQVTextfeedProcessor.h"

#include <optional>
#include <string_view>

namespace textfeed {

struct ParseRequest {
    std::string_view data;
    PMString recordSeparator;
    PMString fieldSeparator;
    bool header = true;
    /// How many lines to read at most; none for all of them.
    std::optional<uint32> recordLimit;
    bool analyseTypes = false;
    /// Whether a failure is shown in an alert; its message is given back either way.
    bool showErrors = false;
    /// Receives the field definitions; may be null.
    IQVFieldList* fields = nullptr;
};

/// The encoding that a byte-order mark at the start of the data says; the one asked for without a mark.
TextFormat MarkedFormat(std::string_view data, TextFormat asked);

/// Parses with the parser of an encoding: the platform's code page, or Unicode (UTF-8, or UTF-16 after
/// its byte-order mark) for the two Unicode formats. A byte-order mark overrides the format asked for.
ParseResult ParseText(TextFormat format, IQVRecordSet& records, const ParseRequest& request,
                      PMString* message);

} // namespace textfeed
