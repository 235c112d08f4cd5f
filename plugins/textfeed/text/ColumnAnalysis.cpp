#include "text/ColumnAnalysis.h"

#include "core/api/IQVDataUtils.h"
#include "host/api/Session.h"
#include "text/PlatformText.h"

#include <algorithm>
#include <string>
#include <vector>

namespace textfeed {
namespace {

/// The currency words, in the order they are tried, as bytes of the platform's code page: the pound
/// and the two euro signs of Windows-1252 and of Mac Roman.
constexpr std::string_view kCurrencyWords[] = {"$", "\xA3", "USD", "GBP", "\xDB", "\x80"};

enum TokenKind : unsigned { kCurrency = 1, kNumber = 2, kSign = 4, kDecimal = 8 };

bool IsDigit(char16_t unit) { return unit >= u'0' && unit <= u'9'; }

/// Digits between optional white space; a text of white space only passes.
bool IsWholeNumber(std::u16string_view text) {
    std::size_t position = 0;
    while (position < text.size() && IsUnicodeWhiteSpace(text[position]))
        ++position;
    while (position < text.size() && IsDigit(text[position]))
        ++position;
    while (position < text.size() && IsUnicodeWhiteSpace(text[position]))
        ++position;
    return position == text.size();
}

struct Counts {
    bool text = false;
    int32 numbers = 0;
    int32 wholeNumbers = 0;
    PMString currency;
};

template <typename Values> Counts Classify(const Values& values) {
    Counts counts;
    PMString currency;
    for (const std::u16string_view value : values) {
        if (value.empty()) {
            counts.text = true;
            return counts;
        }
        if (IsWholeNumber(value)) {
            ++counts.wholeNumbers;
            continue;
        }
        if (!ScanNumber(value, &currency)) {
            counts.text = true;
            return counts;
        }
        ++counts.numbers;
        counts.currency = currency;
    }
    return counts;
}

/// Distinct values of lengths that differ by at most ten look like a key. The values are few: this
/// runs only on a preview.
template <typename Values> bool IsKeyCandidate(const Values& values) {
    if (values.size() <= 1)
        return values.size() == 1;
    struct Entry {
        PMString lower;
        std::u16string_view text;
    };
    std::vector<Entry> sorted;
    sorted.reserve(values.size());
    for (const std::u16string_view value : values)
        sorted.push_back({PMString(value).ToLower(), value});
    // Without regard to case, then exactly, so that any two equal values meet.
    std::sort(sorted.begin(), sorted.end(), [](const Entry& left, const Entry& right) {
        return left.lower != right.lower ? left.lower < right.lower : left.text < right.text;
    });
    std::size_t shortest = sorted.front().text.size();
    std::size_t longest = shortest;
    for (std::size_t index = 0; index + 1 < sorted.size(); ++index) {
        shortest = std::min(shortest, sorted[index].text.size());
        longest = std::max(longest, sorted[index].text.size());
        if (sorted[index].text == sorted[index + 1].text)
            return false;
    }
    return longest - shortest <= 10;
}

/// The texts of one column below the header, read in place.
class ColumnValues {
public:
    ColumnValues(std::span<const InterfacePtr<IQVRecord>> records, int32 column) : records_(records), column_(column) {}

    class Iterator {
    public:
        Iterator(const InterfacePtr<IQVRecord>* record, int32 column) : record_(record), column_(column) {}
        std::u16string_view operator*() const { return (*record_)->GetFieldText(column_); }
        Iterator& operator++() {
            ++record_;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return record_ != other.record_; }

    private:
        const InterfacePtr<IQVRecord>* record_;
        int32 column_;
    };

    Iterator begin() const { return {records_.data(), column_}; }
    Iterator end() const { return {records_.data() + records_.size(), column_}; }
    std::size_t size() const { return records_.size(); }

private:
    std::span<const InterfacePtr<IQVRecord>> records_;
    int32 column_;
};

void Decide(IQVFieldDefinition& definition, const ColumnValues& values, const ColumnOptions& options) {
    FieldKind kind = FieldKind::Text;
    if (options.analyseTypes) {
        const Counts counts = Classify(values);
        const InterfacePtr<IQVNumberFormatList> formats = QueryWorkspaceInterface<IQVNumberFormatList>();
        // Without the workspace's number formats a column stays text.
        if (formats) {
            definition.SetNumberFormat(formats->GetDefaultFormat());
            if (!counts.text) {
                QVNumberFormat format;
                if (counts.numbers >= counts.wholeNumbers)
                    format = formats->FindCurrencyFormat(counts.currency)
                                 .value_or(formats->GetStandardFormat(NumberStyle::Decimal));
                else
                    format = formats->GetStandardFormat(NumberStyle::Plain);
                definition.SetNumberFormat(format);
                kind = FieldKind::Number;
            }
        }
    }
    definition.SetKind(kind);
    definition.SetKeyFlag(options.limited && IsKeyCandidate(values));
}

} // namespace

bool ScanNumber(std::u16string_view text, PMString* currency) {
    unsigned allowed = kCurrency | kNumber | kSign | kDecimal;
    bool number = false;
    std::size_t position = 0;
    std::string_view word;
    const auto byteAt = [&text](std::size_t at) -> int {
        const auto byte = ToPlatformByte(text[at]);
        return byte ? *byte : -1;
    };
    while (true) {
        while (position < text.size() && IsCSpace(text[position]))
            ++position;
        if (position == text.size())
            break;
        unsigned kind = 0;
        const int first = byteAt(position);
        if (first == '+' || first == '-') {
            kind = kSign;
            ++position;
        } else {
            for (const std::string_view candidate : kCurrencyWords) {
                std::size_t length = 0;
                while (length < candidate.size() && position + length < text.size() &&
                       byteAt(position + length) == static_cast<uint8>(candidate[length]))
                    ++length;
                if (length == candidate.size()) {
                    kind = kCurrency;
                    word = candidate;
                    position += length;
                    break;
                }
            }
        }
        if (kind == 0) {
            bool digit = false;
            bool dot = false;
            bool digitAfterDot = false;
            while (position < text.size() && (IsDigit(text[position]) || text[position] == u'.')) {
                if (text[position] == u'.') {
                    if (dot)
                        return false;
                    dot = true;
                } else {
                    digit = true;
                    digitAfterDot = digitAfterDot || dot;
                }
                ++position;
            }
            if (dot ? !digitAfterDot : !digit)
                return false;
            kind = dot ? kNumber | kDecimal : kNumber;
            number = true;
        }
        if ((kind & allowed) == 0)
            return false;
        if (kind == kNumber)
            allowed &= ~unsigned{kSign};
        allowed &= ~kind;
    }
    if (currency)
        *currency = PMString::FromPlatform(word);
    return number;
}

InterfacePtr<IQVFieldDefinition> AnalyseColumn(std::span<const InterfacePtr<IQVRecord>> records, int32 column,
                                               const ColumnOptions& options) {
    const InterfacePtr<IQVDataUtils> utils = QueryUtils<IQVDataUtils>();
    if (records.empty() || !utils)
        return {};
    PMString name;
    if (options.header) {
        name = PMString(records.front()->GetFieldText(column));
        records = records.subspan(1);
    }
    InterfacePtr<IQVFieldDefinition> definition = utils->NewFieldDefinition();
    if (!definition)
        return {};
    const ColumnValues values(records, column);
    Decide(*definition, values, options);
    definition->SetColumnIndex(column);
    if (options.header)
        definition->SetName(name);
    else
        definition->SetNameFromColumnNumber(column + 1);
    for (const auto& record : records)
        record->BindDefinition(column, definition.get());
    return definition;
}

} // namespace textfeed
