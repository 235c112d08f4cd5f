#pragma once
// Makes the field definition of one column after a parse: its name from the header, text or number
// with a number format, and whether its values look like a unique key.

#include "core/api/IQVRecordSet.h"

#include <cstdint>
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

/// What the values below the header prove of each column's type, taken record by record as they are
/// read, while their texts are at hand: a column proved to be text stays text, and its values are not
/// looked at again.
class ColumnTypes {
public:
    /// A record's values: their texts one after another and where each ends.
    void Add(std::u16string_view texts, std::span<const uint32> ends);
    void Add(const IQVRecord& record);

    /// What a column's values proved so far.
    struct Counts {
        bool text = false;
        int32 numbers = 0;
        int32 wholeNumbers = 0;
        /// The currency word of the last number, in the platform's code page.
        std::string_view currency;

        void Add(std::u16string_view value);

    private:
        /// What is not told at once.
        void AddOther(std::u16string_view value);
    };
    /// A column's counts, once the records are padded to the widest: a column that a record lacks has
    /// an empty value there, and is text.
    Counts Column(std::size_t column) const;

private:
    /// Makes room for the columns of a record of count values.
    void Widen(std::size_t count);

    std::vector<Counts> columns_;
    /// The columns not yet proved to be text, in order.
    std::vector<uint32> open_;
    std::size_t shortest_ = SIZE_MAX;
};

/// The definitions of the columns of padded records, each bound to every value below the header; none
/// when cancelled. The types come from what was taken of the values, when they are analysed.
std::optional<std::vector<InterfacePtr<IQVFieldDefinition>>>
AnalyseColumns(std::span<const InterfacePtr<IQVRecord>> records, int32 columns, const ColumnOptions& options,
               const ColumnTypes& types, const AnalysisProgress& progress);

/// Whether a text is a number in the terms of the number scan: at most one sign, one currency word and
/// one number, in any order, but no sign after a whole number. The currency word found is given back,
/// in the platform's code page (empty for none).
bool ScanNumber(std::u16string_view text, std::string_view* currency);

} // namespace textfeed
