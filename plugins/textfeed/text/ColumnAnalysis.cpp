#include "text/ColumnAnalysis.h"

#include "core/api/IQVDataUtils.h"
#include "host/api/Session.h"
#include "shared/api/StringHelpers.h"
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

bool IsDigit(char16_t unit) {
    return unit >= u'0' && unit <= u'9';
}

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

/// Digits with one point and a digit after it, nothing else: most decimal values of a file, which need
/// no scan for signs and currency words.
bool IsPlainDecimal(std::u16string_view text) {
    std::size_t point = std::u16string_view::npos;
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (text[index] == u'.' && point == std::u16string_view::npos) {
            point = index;
        } else if (!IsDigit(text[index])) {
            return false;
        }
    }
    return point != std::u16string_view::npos && point + 1 < text.size();
}

/// The digits from a position on; answers where they end.
std::size_t SkipDigits(std::u16string_view text, std::size_t position) {
    const char16_t* const units = text.data();
    const std::size_t size = text.size();
    while (position < size && static_cast<char16_t>(units[position] - u'0') <= 9)
        ++position;
    return position;
}

/// Distinct values of lengths that differ by at most ten look like a key. The values are few: this
/// runs only on a preview.
bool IsKeyCandidate(const std::vector<std::u16string_view>& values) {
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

/// Number or text, with the workspace's number formats; without them a column stays text.
void Decide(IQVFieldDefinition& definition, const ColumnTypes::Counts& counts,
            const IQVNumberFormatList* formats) {
    if (!formats)
        return;
    definition.SetNumberFormat(formats->GetDefaultFormat());
    if (counts.text)
        return;
    if (counts.numbers >= counts.wholeNumbers) {
        definition.SetNumberFormat(formats->FindCurrencyFormat(PMString::FromPlatform(counts.currency))
                                       .value_or(formats->GetStandardFormat(NumberStyle::Decimal)));
    } else {
        definition.SetNumberFormat(formats->GetStandardFormat(NumberStyle::Plain));
    }
    definition.SetKind(FieldKind::Number);
}

/// Reports a step of a range now and then: once per step at most.
class Steps {
public:
    Steps(const AnalysisProgress& progress, std::size_t rows, int64 first, int64 last)
        : progress_(progress), rows_(std::max<std::size_t>(rows, 1)), first_(first), last_(last) {}

    bool At(std::size_t row) {
        const int64 step =
            first_ + static_cast<int64>(row * static_cast<std::size_t>(last_ - first_) / rows_);
        if (step == step_)
            return true;
        step_ = step;
        return progress_(step);
    }

private:
    const AnalysisProgress& progress_;
    std::size_t rows_;
    int64 first_;
    int64 last_;
    int64 step_ = -1;
};

} // namespace

bool ScanNumber(std::u16string_view text, std::string_view* currency) {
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
        } else if (!IsDigit(text[position]) && text[position] != u'.') {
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
        *currency = word;
    return number;
}

inline void ColumnTypes::Counts::Add(std::u16string_view value) {
    // Most numbers of a file are digits, with a point or a sign: they are told at once, with what the
    // tests below would find of them.
    const std::size_t sign = !value.empty() && (value[0] == u'-' || value[0] == u'+') ? 1 : 0;
    const std::size_t digits = SkipDigits(value, sign);
    if (digits == value.size() && digits > sign) {
        ++(sign ? numbers : wholeNumbers);
        if (sign)
            currency = {};
        return;
    }
    if (digits < value.size() && value[digits] == u'.' && SkipDigits(value, digits + 1) == value.size() &&
        digits + 1 < value.size()) {
        currency = {};
        ++numbers;
        return;
    }
    AddOther(value);
}

void ColumnTypes::Counts::AddOther(std::u16string_view value) {
    if (!value.empty() && IsWholeNumber(value)) {
        ++wholeNumbers;
    } else if (IsPlainDecimal(value)) {
        // What a scan would find, without one: a number with no currency word.
        currency = {};
        ++numbers;
    } else if (value.empty() || !ScanNumber(value, &currency)) {
        text = true;
    } else {
        ++numbers;
    }
}

void ColumnTypes::Widen(std::size_t count) {
    shortest_ = std::min(shortest_, count);
    if (columns_.size() >= count)
        return;
    // A column that the first values lack is padded there, and so text; the first values open the
    // columns that they have.
    const bool first = columns_.empty() && shortest_ == count;
    for (std::size_t column = columns_.size(); column < count; ++column) {
        columns_.emplace_back().text = !first;
        if (first)
            open_.push_back(static_cast<uint32>(column));
    }
}

void ColumnTypes::Add(std::u16string_view texts, std::span<const uint32> ends) {
    Widen(ends.size());
    // Only the columns not yet proved to be text are looked at; one that is now leaves the list.
    std::size_t kept = 0;
    for (const uint32 column : open_) {
        if (column < ends.size()) {
            const uint32 begin = column == 0 ? 0 : ends[column - 1];
            columns_[column].Add(std::u16string_view(texts.data() + begin, ends[column] - begin));
        }
        if (!columns_[column].text)
            open_[kept++] = column;
    }
    if (kept != open_.size())
        open_.resize(kept);
}

void ColumnTypes::Add(const IQVRecord& record) {
    const auto count = static_cast<std::size_t>(record.GetFieldCount());
    Widen(count);
    for (std::size_t column = 0; column < count; ++column) {
        if (!columns_[column].text)
            columns_[column].Add(record.GetFieldText(static_cast<int32>(column)));
    }
    std::erase_if(open_, [this](uint32 column) { return columns_[column].text; });
}

ColumnTypes::Counts ColumnTypes::Column(std::size_t column) const {
    Counts counts = column < columns_.size() ? columns_[column] : Counts();
    if (column >= shortest_ && shortest_ != SIZE_MAX)
        counts.text = true;
    return counts;
}

std::optional<std::vector<InterfacePtr<IQVFieldDefinition>>>
AnalyseColumns(std::span<const InterfacePtr<IQVRecord>> records, int32 columns, const ColumnOptions& options,
               const ColumnTypes& types, const AnalysisProgress& progress) {
    const InterfacePtr<IQVDataUtils> utils = QueryUtils<IQVDataUtils>();
    if (!utils)
        return std::nullopt;
    const auto count = static_cast<std::size_t>(std::max(columns, 0));
    std::vector<InterfacePtr<IQVFieldDefinition>> definitions;
    for (int32 column = 0; column < columns; ++column) {
        InterfacePtr<IQVFieldDefinition> definition = utils->NewFieldDefinition();
        if (!definition)
            return std::nullopt;
        definition->SetKind(FieldKind::Text);
        definition->SetColumnIndex(column);
        if (options.header && !records.empty()) {
            definition->SetName(PMString(records.front()->GetFieldText(column)));
        } else {
            definition->SetNameFromColumnNumber(column + 1);
        }
        definitions.push_back(std::move(definition));
    }
    const auto values = options.header && !records.empty() ? records.subspan(1) : records;

    if (options.limited) {
        std::vector<std::u16string_view> texts;
        for (std::size_t column = 0; column < count; ++column) {
            texts.clear();
            for (const auto& record : values)
                texts.push_back(record->GetFieldText(static_cast<int32>(column)));
            definitions[column]->SetKeyFlag(IsKeyCandidate(texts));
        }
    }

    std::vector<IQVFieldDefinition*> bound;
    bound.reserve(definitions.size());
    for (const auto& definition : definitions)
        bound.push_back(definition.get());
    Steps steps(progress, values.size(), options.analyseTypes ? 0 : 5, 10);
    for (std::size_t row = 0; row < values.size(); ++row) {
        if (!steps.At(row))
            return std::nullopt;
        values[row]->BindDefinitions(bound);
    }
    if (options.analyseTypes) {
        const InterfacePtr<IQVNumberFormatList> formats = QueryWorkspaceInterface<IQVNumberFormatList>();
        for (std::size_t column = 0; column < count; ++column)
            Decide(*definitions[column], types.Column(column), formats.get());
    }
    return definitions;
}

} // namespace textfeed
