#include "text/TextParser.h"

#include "core/api/IQVDataUtils.h"
#include "host/api/Alerts.h"
#include "host/api/Session.h"
#include "shared/api/StringHelpers.h"
#include "text/ColumnAnalysis.h"
#include "text/PlatformText.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace textfeed {
namespace {

/// A file may have at most this many columns.
constexpr int32 kMaximumColumns = 9999;
/// The progress runs to 10 while reading and on to 20 while making the field definitions.
constexpr int64 kProgressSteps = 20;
/// Characters of context on each side of a parse error.
constexpr std::size_t kContextBefore = 25;
constexpr std::size_t kContextLength = 50;

PMString Translated(const char* key) {
    PMString text(key);
    text.SetTranslatable(true);
    return text.Translate();
}

/// The progress of one parse through the host environment; asked only when its value changes, so a
/// large file costs a few dozen calls.
class Progress {
public:
    Progress() : environment_(Environment()) {
        if (environment_)
            environment_->BeginProgress(PMString("Parsing"), kProgressSteps);
    }
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;
    ~Progress() {
        if (environment_)
            environment_->EndProgress();
    }

    /// False once the person asked to cancel.
    bool Set(int64 value) {
        if (value != last_ && environment_ && !cancelled_) {
            last_ = value;
            cancelled_ = !environment_->AdvanceProgress(value);
        }
        return !cancelled_;
    }

private:
    static IHostEnvironment* Environment() {
        ISession* session = GetExecutionContextSession();
        return session ? &session->GetEnvironment() : nullptr;
    }

    IHostEnvironment* environment_;
    int64 last_ = -1;
    bool cancelled_ = false;
};

/// Bytes of the platform's code page.
struct PlatformEncoding {
    using Unit = char;
    static constexpr bool kShiftShowsErrors = true;

    static bool IsWhite(Unit unit) { return IsCSpace(static_cast<uint8>(unit)); }
    static char16_t ToUTF16(Unit unit) { return FromPlatformByte(unit); }
    static std::string Separator(const PMString& text) { return text.ToPlatform(); }
};

/// UTF-16 units, decoded once from UTF-8 or taken from UTF-16.
struct UnicodeEncoding {
    using Unit = char16_t;
    static constexpr bool kShiftShowsErrors = false;

    static bool IsWhite(Unit unit) { return IsUnicodeWhiteSpace(unit); }
    static char16_t ToUTF16(Unit unit) { return unit; }
    static std::u16string Separator(const PMString& text) { return text.units(); }
};

template <typename Encoding> class Parser {
public:
    using Unit = typename Encoding::Unit;
    using View = std::basic_string_view<Unit>;

    Parser(IQVRecordSet& records, IQVDataUtils& utils, const ParseRequest& request, View data)
        : records_(records), utils_(utils), request_(request), data_(data),
          recordSeparator_(Encoding::Separator(request.recordSeparator)),
          fieldSeparator_(Encoding::Separator(request.fieldSeparator)) {}

    ParseResult Run(Progress& progress, PMString* message) {
        bool showErrors = request_.showErrors;
        if constexpr (Encoding::kShiftShowsErrors) {
            if (!showErrors && GetExecutionContextSession())
                showErrors = GetExecutionContextSession()->GetEnvironment().GetModifierKeys().shift;
        }
        if (!ReadRecords(progress))
            return error_ ? Fail(showErrors, message) : ParseResult::Cancelled;
        if (!progress.Set(10))
            return ParseResult::Cancelled;
        int32 columns = 0;
        for (const auto& record : records_.Records())
            columns = std::max(columns, record->GetFieldCount());
        if (columns > kMaximumColumns) {
            error_ = "0x8CF00kTFEEDParseErrorMaxNumberOfColumnsStringKey";
            return Fail(showErrors, message);
        }
        for (const auto& record : records_.Records()) {
            for (int32 count = record->GetFieldCount(); count < columns; ++count)
                record->AddField();
        }
        if (!MakeDefinitions(columns, progress))
            return ParseResult::Cancelled;
        if (request_.header) {
            DropEmptyColumns(columns);
            if (records_.GetCount() > 0)
                records_.RemoveRecord(0);
        }
        if (request_.fields) {
            for (int32 index = 0; index < request_.fields->GetCount(); ++index)
                request_.fields->GetFieldDefinition(index)->SetColumnIndex(index);
        }
        progress.Set(kProgressSteps);
        return ParseResult::Done;
    }

private:
    /// Reads lines until the end or the limit; false after a parse error or when cancelled (the
    /// error text tells which).
    bool ReadRecords(Progress& progress) {
        std::optional<uint32> remaining = request_.recordLimit;
        if (remaining && *remaining == 0)
            return true;
        const double total = static_cast<double>(data_.size());
        while (position_ < data_.size()) {
            if (!ReadRecord())
                return false;
            if (!progress.Set(static_cast<int64>(static_cast<double>(position_) / total * 10)))
                return false;
            if (remaining && --*remaining == 0)
                break;
        }
        return true;
    }

    bool StartsAt(const std::basic_string<Unit>& separator, std::size_t at) const {
        return data_.size() - at >= separator.size() &&
               std::char_traits<Unit>::compare(data_.data() + at, separator.data(), separator.size()) == 0;
    }
    bool AtSeparator(std::size_t at) const {
        const Unit unit = data_[at];
        return (unit == fieldSeparator_[0] && StartsAt(fieldSeparator_, at)) ||
               (unit == recordSeparator_[0] && StartsAt(recordSeparator_, at));
    }

    bool ReadRecord() {
        error_ = nullptr;
        InterfacePtr<IQVRecord> record = utils_.NewRecord();
        if (!ReadField(*record))
            return false;
        while (position_ < data_.size()) {
            if (StartsAt(recordSeparator_, position_))
                break;
            if (StartsAt(fieldSeparator_, position_))
                position_ += fieldSeparator_.size();
            if (!ReadField(*record))
                return false;
        }
        // An empty line gives no record.
        if (record->GetFieldCount() != 1 || !record->IsFieldEmpty(0))
            records_.AddRecord(std::move(record));
        position_ = std::min(position_ + recordSeparator_.size(), data_.size());
        return true;
    }

    void SkipWhiteSpace() {
        while (position_ < data_.size() && Encoding::IsWhite(data_[position_]) && !AtSeparator(position_))
            ++position_;
    }

    std::size_t EndOfUnquoted(std::size_t from) const {
        while (from < data_.size() && !AtSeparator(from))
            ++from;
        return from;
    }

    bool ReadField(IQVRecord& record) {
        SkipWhiteSpace();
        if (position_ == data_.size()) {
            record.AddField();
            return true;
        }
        const std::size_t start = position_;
        if (data_[start] != Unit('"')) {
            position_ = EndOfUnquoted(start);
            SetText(record, data_.substr(start, position_ - start), false);
            return true;
        }
        std::size_t closing = start + 1;
        while (true) {
            closing = data_.find(Unit('"'), closing);
            if (closing == View::npos) {
                position_ = data_.size();
                error_ = "0x8CF00kTFEEDParseErrorEOFInQuotedFieldStringKey";
                return false;
            }
            if (closing + 1 < data_.size() && data_[closing + 1] == Unit('"')) {
                closing += 2;
                continue;
            }
            break;
        }
        position_ = closing + 1;
        if (position_ < data_.size() && !AtSeparator(position_)) {
            // Text after the closing quote: the field is taken as it stands, quotes and all.
            position_ = EndOfUnquoted(position_);
            SetText(record, data_.substr(start, position_ - start), false);
            return true;
        }
        SetText(record, data_.substr(start + 1, closing - start - 1), true);
        return true;
    }

    /// Sets a field's text with one copy at most: a Unicode field without doubled quotes goes in place.
    void SetText(IQVRecord& record, View text, bool quoted) {
        const IQVRecordField field = record.AddField();
        if constexpr (std::is_same_v<Unit, char16_t>) {
            if (!quoted || text.find(u"\"\"") == View::npos) {
                field.SetText(text, FieldChange::Quiet);
                return;
            }
        }
        if (text.empty())
            return;
        scratch_.clear();
        for (std::size_t index = 0; index < text.size(); ++index) {
            scratch_.push_back(Encoding::ToUTF16(text[index]));
            if (quoted && text[index] == Unit('"'))
                ++index;
        }
        field.SetText(scratch_, FieldChange::Quiet);
    }

    /// The field definitions, analysed when asked or for a preview; false when cancelled.
    bool MakeDefinitions(int32 columns, Progress& progress) {
        const ColumnOptions options{request_.header, request_.analyseTypes, request_.recordLimit.has_value()};
        auto definitions = AnalyseColumns(records_.Records(), columns, options,
                                          [&progress](int64 step) { return progress.Set(10 + step); });
        if (!definitions)
            return false;
        // Only the first column that looks like a key is one.
        bool keyTaken = false;
        for (auto& definition : *definitions) {
            if (definition->GetKeyFlag()) {
                if (keyTaken)
                    definition->SetKeyFlag(false);
                keyTaken = true;
            }
        }
        if (IQVFieldList* fields = request_.fields) {
            fields->Clear();
            for (auto& definition : *definitions)
                fields->AddFieldDefinition(std::move(definition));
        }
        return true;
    }

    /// Drops, from the last column to the first, every column that is empty in every record, the
    /// header's included.
    void DropEmptyColumns(int32 columns) {
        const auto records = records_.Records();
        for (int32 column = columns - 1; column >= 0; --column) {
            const bool empty = std::all_of(records.begin(), records.end(),
                                           [column](const auto& record) { return record->IsFieldEmpty(column); });
            if (!empty)
                continue;
            for (const auto& record : records)
                record->RemoveField(column);
            if (request_.fields && column < request_.fields->GetCount())
                request_.fields->RemoveFieldDefinition(column);
        }
    }

    /// The text around the position, the character at it marked ">x<".
    PMString Context() const {
        std::u16string context;
        const auto append = [&](std::size_t from, std::size_t to) {
            for (std::size_t index = from; index < to; ++index)
                context.push_back(Encoding::ToUTF16(data_[index]));
        };
        const std::size_t size = data_.size();
        if (position_ >= size) {
            append(size - std::min(size, kContextLength), size);
            context += u"><";
        } else if (position_ == 0) {
            context += u"><";
            append(0, std::min(size, kContextLength));
        } else {
            const std::size_t from = position_ - std::min(position_, kContextBefore);
            const std::size_t to = std::min(size, from + kContextLength);
            append(from, position_);
            context += u">";
            append(position_, position_ + 1);
            context += u"<";
            append(position_ + 1, to);
        }
        return PMString(std::move(context));
    }

    ParseResult Fail(bool showErrors, PMString* message) const {
        PMString text = Translated("0x8CF00kTFEEDParseErrorErrorHeaderStringKey");
        ReplaceFirstInString(text, PMString("^1"), Translated(error_ ? error_ : ""));
        ReplaceFirstInString(text, PMString("^2"), Context());
        if (showErrors)
            CAlert::ErrorAlert(text);
        if (message)
            *message = text;
        return ParseResult::Failed;
    }

    IQVRecordSet& records_;
    IQVDataUtils& utils_;
    const ParseRequest& request_;
    View data_;
    std::basic_string<Unit> recordSeparator_;
    std::basic_string<Unit> fieldSeparator_;
    std::size_t position_ = 0;
    const char* error_ = nullptr;
    std::u16string scratch_;
};

/// A failure found before parsing: shown when errors are, given back always.
ParseResult Refuse(const PMString& text, bool showErrors, PMString* message) {
    if (showErrors)
        CAlert::ErrorAlert(text);
    if (message)
        *message = text;
    return ParseResult::Failed;
}

/// The UTF-16 text of Unicode bytes: after a UTF-16 mark the units as they are (a big-endian file was
/// swapped on loading), else strict UTF-8 after an optional mark. Otherwise the offset of the first
/// byte that is not UTF-8.
std::u16string DecodeUnicode(std::string_view data, std::size_t& badOffset) {
    badOffset = std::string_view::npos;
    if (data.size() >= 2 && (data.starts_with("\xFF\xFE") || data.starts_with("\xFE\xFF"))) {
        std::u16string units((data.size() - 2) / 2, u'\0');
        std::memcpy(units.data(), data.data() + 2, units.size() * sizeof(char16_t));
        return units;
    }
    if (data.starts_with("\xEF\xBB\xBF"))
        data.remove_prefix(3);
    std::u16string units(data.size(), u'\0');
    const char* source = data.data();
    char16_t* target = units.data();
    if (ConvertUTF8toUTF16(source, data.data() + data.size(), target, units.data() + units.size()) !=
        ConversionResult::OK) {
        badOffset = static_cast<std::size_t>(source - data.data());
        return {};
    }
    units.resize(static_cast<std::size_t>(target - units.data()));
    return units;
}

} // namespace

ParseResult ParseText(TextFormat format, IQVRecordSet& records, const ParseRequest& request, PMString* message) {
    const InterfacePtr<IQVDataUtils> utils = QueryUtils<IQVDataUtils>();
    if (!utils)
        return Refuse(PMString("The core's data utilities are missing."), false, message);
    // An empty separator would match everywhere and never move on.
    if (request.recordSeparator.empty() || request.fieldSeparator.empty())
        return Refuse(Translated("0x8CF00kTFEEDParseErrorEmptySeparatorStringKey"), request.showErrors, message);
    Progress progress;
    if (format == TextFormat::Platform)
        return Parser<PlatformEncoding>(records, *utils, request, request.data).Run(progress, message);
    std::size_t badOffset = 0;
    const std::u16string text = DecodeUnicode(request.data, badOffset);
    if (badOffset != std::string_view::npos) {
        PMString error = Translated("0x8CF00kTFEEDInvalidUTF8StringKey");
        ReplaceFirstInString(error, PMString("^1"), PMString::FromNumber(static_cast<int64>(badOffset)));
        return Refuse(error, request.showErrors, message);
    }
    return Parser<UnicodeEncoding>(records, *utils, request, text).Run(progress, message);
}

} // namespace textfeed
