#pragma once
// Writes records as a delimited text file, whole or not at all.

#include "core/api/IQVDataProvider.h"
#include "host/api/IDFile.h"
#include "textfeed/api/IQVTextfeedData.h"
#include "textfeed/api/IQVTextfeedProcessor.h"

namespace textfeed {

/// Builds the file in memory (header from the field list when the settings have one, then every record
/// that is not deleted; custom fields only when the options ask for them) and replaces the file with
/// it. Only then do the fields written lose their changed marks.
WriteResult WriteRecords(const IDFile& file, const IQVRecordSet& records, const IQVFieldList& fields,
                         const IQVTextfeedData& settings, WriteOptions options, PMString* message);

/// A field's text as the parsers read it back: in double quotes, its own doubled, when it holds a
/// line break, a quote, an apostrophe or a separator, or begins with white space.
std::u16string QuoteFieldForWriting(std::u16string_view text, std::u16string_view fieldSeparator,
                                    std::u16string_view recordSeparator);

} // namespace textfeed
