#include "text/TextParser.h"

#include "core/api/IQVDataUtils.h"
#include "host/api/Alerts.h"
#include "host/api/Session.h"
#include "shared/api/StringHelpers.h"
#include "text/ColumnAnalysis.h"
#include "text/PlainBytes.h"
#include "text/PlatformText.h"

#include <algorithm>
#include <array>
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

    void SetTask(const char* key) {
        if (environment_)
            environment_->SetProgressTask(PMString(key));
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

/// Widens bytes of the platform's code page; never fails.
struct PlatformEncoding {
    using Unit = char;
    static constexpr bool kShiftShowsErrors = true;
    static constexpr bool kScansBytes = true;

    static std::size_t WhiteLength(std::string_view data, std::size_t at) {
        return IsCSpace(static_cast<uint8>(data[at])) ? 1 : 0;
    }
    static std::string Separator(const PMString& text) { return text.ToPlatform(); }
    /// Writes the units of raw text into out, which has room for one unit per byte; answers their
    /// count, or the offset of the first byte that is not text of the encoding.
    static std::size_t Widen(std::string_view raw, char16_t* out, std::size_t& badOffset) {
        badOffset = std::string_view::npos;
        // Latin-1 first, which the compiler turns into wide moves; then the few bytes where the code
        // page differs from it.
        bool differs = false;
        for (std::size_t index = 0; index < raw.size(); ++index) {
            const auto value = static_cast<uint8>(raw[index]);
            out[index] = value;
            differs |= value >= 0x80 && value < 0xA0;
        }
        if (differs) {
            for (std::size_t index = 0; index < raw.size(); ++index)
                out[index] = FromPlatformByte(raw[index]);
        }
        return raw.size();
    }
    static std::u16string Display(std::string_view raw) { return PMString::FromPlatform(raw).units(); }
    /// Widens the character that starts with a byte beyond ASCII; answers its length in bytes, 0 when it
    /// is not text of the encoding. out has room for two units.
    static std::size_t WidenBeyondASCII(std::string_view data, std::size_t at, char16_t* out,
                                        std::size_t& units) {
        out[0] = FromPlatformByte(data[at]);
        units = 1;
        return 1;
    }
};

/// UTF-8 parsed as bytes, each field decoded strictly as it is read: the grammar's characters (quote,
/// separators, white space) are found byte by byte, and no decoded copy of the whole file is made.
struct UTF8Encoding {
    using Unit = char;
    static constexpr bool kShiftShowsErrors = false;
    static constexpr bool kScansBytes = true;

    /// The length of the Unicode white space that starts at a position, 0 for none.
    static std::size_t WhiteLength(std::string_view data, std::size_t at) {
        const auto byte = [&](std::size_t offset) {
            return at + offset < data.size() ? static_cast<uint8>(data[at + offset]) : 0U;
        };
        const unsigned lead = byte(0);
        if (lead < 0x80)
            return IsCSpace(lead) ? 1 : 0;
        const unsigned second = byte(1);
        const unsigned third = byte(2);
        if (lead == 0xC2)
            return second == 0x85 || second == 0xA0 ? 2 : 0;
        const bool white =
            (lead == 0xE1 && second == 0x9A && third == 0x80) ||
            (lead == 0xE2 && second == 0x80 &&
             ((third >= 0x80 && third <= 0x8A) || third == 0xA8 || third == 0xA9 || third == 0xAF)) ||
            (lead == 0xE2 && second == 0x81 && third == 0x9F) ||
            (lead == 0xE3 && second == 0x80 && third == 0x80);
        return white ? 3 : 0;
    }
    static std::string Separator(const PMString& text) { return text.ToUTF8(); }
    static std::size_t Widen(std::string_view raw, char16_t* out, std::size_t& badOffset) {
        badOffset = std::string_view::npos;
        // Most fields are short and plain ASCII: widen them here and convert only from the first
        // byte that is not.
        std::size_t ascii = 0;
        while (ascii < raw.size() && static_cast<uint8>(raw[ascii]) < 0x80) {
            out[ascii] = static_cast<char16_t>(raw[ascii]);
            ++ascii;
        }
        if (ascii == raw.size())
            return ascii;
        const char* source = raw.data() + ascii;
        char16_t* target = out + ascii;
        if (ConvertUTF8toUTF16(source, raw.data() + raw.size(), target, out + raw.size()) !=
            ConversionResult::OK)
            badOffset = static_cast<std::size_t>(source - raw.data());
        return static_cast<std::size_t>(target - out);
    }
    static std::u16string Display(std::string_view raw) { return PMString(raw).units(); }
    static std::size_t WidenBeyondASCII(std::string_view data, std::size_t at, char16_t* out,
                                        std::size_t& units) {
        const auto lead = static_cast<uint8>(data[at]);
        // A two-byte sequence, most letters of Latin scripts, here; anything else strictly, one
        // sequence of the length that its lead byte says, cut short by the end of the data.
        if (lead >= 0xC2 && lead <= 0xDF && at + 1 < data.size() &&
            (static_cast<uint8>(data[at + 1]) & 0xC0U) == 0x80) {
            out[0] =
                static_cast<char16_t>(((lead & 0x1FU) << 6) | (static_cast<uint8>(data[at + 1]) & 0x3FU));
            units = 1;
            return 2;
        }
        const std::size_t length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        const char* source = data.data() + at;
        char16_t* target = out;
        if (ConvertUTF8toUTF16(source, data.data() + std::min(data.size(), at + length), target, out + 2) !=
            ConversionResult::OK)
            return 0;
        units = static_cast<std::size_t>(target - out);
        return static_cast<std::size_t>(source - (data.data() + at));
    }
};

/// UTF-16 units after a byte-order mark, copied as they stand.
struct UTF16Encoding {
    using Unit = char16_t;
    static constexpr bool kShiftShowsErrors = false;
    static constexpr bool kScansBytes = false;

    static std::size_t WhiteLength(std::u16string_view data, std::size_t at) {
        return IsUnicodeWhiteSpace(data[at]) ? 1 : 0;
    }
    static std::u16string Separator(const PMString& text) { return text.units(); }
    static std::size_t Widen(std::u16string_view raw, char16_t* out, std::size_t& badOffset) {
        badOffset = std::u16string_view::npos;
        std::char_traits<char16_t>::copy(out, raw.data(), raw.size());
        return raw.size();
    }
    static std::u16string Display(std::u16string_view raw) { return std::u16string(raw); }
};

/// A failure found before parsing: shown when errors are, given back always.
ParseResult Refuse(const PMString& text, bool showErrors, PMString* message) {
    if (showErrors)
        CAlert::ErrorAlert(text);
    if (message)
        *message = text;
    return ParseResult::Failed;
}

/// The grammar of both parsers, over the units of one encoding: the code-page parser works on bytes, the
/// Unicode parser on UTF-8 bytes or UTF-16 units.
template <typename Encoding> class QVTextfeedBaseParser {
public:
    using Unit = typename Encoding::Unit;
    using View = std::basic_string_view<Unit>;

    /// How a field's reading ended: failed, or read up to the separator that it told apart, or up to a
    /// separator or the end that the caller tells.
    enum class Stop { Failed, Unknown, Field, Record };
    static Stop Read(bool read) { return read ? Stop::Unknown : Stop::Failed; }

    /// A separator, in the units of the encoding, with its first unit and its length at hand.
    struct Separator {
        explicit Separator(std::basic_string<Unit> units)
            : text(std::move(units)), first(text[0]), length(text.size()) {}
        std::basic_string<Unit> text;
        Unit first;
        std::size_t length;
    };

    /// The data begins after skipped bytes of the file (a byte-order mark).
    QVTextfeedBaseParser(IQVRecordSet& records, IQVDataUtils& utils, const ParseRequest& request, View data,
                         std::size_t skipped = 0)
        : records_(records), utils_(utils), request_(request), data_(data),
          recordSeparator_(Encoding::Separator(request.recordSeparator)),
          fieldSeparator_(Encoding::Separator(request.fieldSeparator)),
          fieldStop_(static_cast<uint8>(fieldSeparator_.first)),
          recordStop_(static_cast<uint8>(recordSeparator_.first)), separatorStops_(fieldStop_, recordStop_),
          skipped_(skipped) {}

    ParseResult Run(Progress& progress, PMString* message) {
        bool showErrors = request_.showErrors;
        if constexpr (Encoding::kShiftShowsErrors) {
            if (!showErrors && GetExecutionContextSession())
                showErrors = GetExecutionContextSession()->GetEnvironment().GetModifierKeys().shift;
        }
        // Records that the set held before are values too, all but a header among them.
        if (request_.analyseTypes) {
            const auto held = records_.Records();
            for (std::size_t index = request_.header ? 1 : 0; index < held.size(); ++index)
                types_.Add(*held[index]);
        }
        if (!ReadRecords(progress)) {
            if (badOffset_ != View::npos)
                return FailEncoding(showErrors, message);
            return error_ ? Fail(showErrors, message) : ParseResult::Cancelled;
        }
        if (!progress.Set(10))
            return ParseResult::Cancelled;
        // How many fields each record was read with, counted while reading; a record set that held
        // records before is counted anew.
        if (readCounts_.size() != static_cast<std::size_t>(records_.GetCount())) {
            readCounts_.clear();
            for (const auto& record : records_.Records())
                readCounts_.push_back(record->GetFieldCount());
        }
        const int32 columns =
            readCounts_.empty() ? 0 : *std::max_element(readCounts_.begin(), readCounts_.end());
        if (columns > kMaximumColumns) {
            error_ = "0x8CF00kTFEEDParseErrorMaxNumberOfColumnsStringKey";
            return Fail(showErrors, message);
        }
        progress.SetTask("0x8CF00kTFEEDAnalysingDataStringKey");
        // A short row is padded with empty fields, and marked as read in error unless every column it
        // lacks is dropped below as empty everywhere.
        for (std::size_t index = 0; index < readCounts_.size(); ++index) {
            if (readCounts_[index] < columns) {
                IQVRecord* record = records_.GetRecord(static_cast<int32>(index));
                for (int32 count = readCounts_[index]; count < columns; ++count)
                    record->AddField();
            }
        }
        if (!MakeDefinitions(columns, progress))
            return ParseResult::Cancelled;
        const int32 kept = request_.header ? DropEmptyColumns(columns) : columns;
        for (int32 index = 0; index < records_.GetCount(); ++index) {
            if (readCounts_[static_cast<std::size_t>(index)] < kept)
                records_.GetRecord(index)->SetMark(RecordMark::ReadError, true);
        }
        if (request_.header && records_.GetCount() > 0)
            records_.RemoveRecord(0);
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

    /// Whether a separator starts at a position before the end. Separators are a character or two: the
    /// first is compared at once, the rest in a plain loop, which beats a call to compare.
    bool StartsAt(const Separator& separator, std::size_t at) const {
        if (data_[at] != separator.first)
            return false;
        const std::size_t length = separator.length;
        if (length == 1)
            return true;
        if (data_.size() - at < length)
            return false;
        for (std::size_t index = 1; index < length; ++index) {
            if (data_[at + index] != separator.text[index])
                return false;
        }
        return true;
    }
    bool AtSeparator(std::size_t at) const {
        return StartsAt(fieldSeparator_, at) || StartsAt(recordSeparator_, at);
    }
    /// Which separator starts at a position before the end; the record separator where both do.
    Stop SeparatorAt(std::size_t at) const {
        if (StartsAt(recordSeparator_, at))
            return Stop::Record;
        return StartsAt(fieldSeparator_, at) ? Stop::Field : Stop::Unknown;
    }

    bool ReadRecord() {
        error_ = nullptr;
        textLength_ = 0;
        fieldEnds_.clear();
        // A field ends at a separator or at the end: the record separator ends the record, the field
        // separator is stepped over.
        while (true) {
            Stop stop = Stop::Unknown;
            if constexpr (Encoding::kScansBytes)
                stop = ReadPlainFields();
            if (stop == Stop::Record)
                break;
            if (stop == Stop::Unknown)
                stop = ReadField();
            if (stop == Stop::Failed)
                return false;
            if (position_ >= data_.size())
                break;
            if (stop == Stop::Unknown)
                stop = SeparatorAt(position_);
            if (stop == Stop::Record)
                break;
            if (stop == Stop::Field)
                position_ += fieldSeparator_.length;
        }
        // An empty line gives no record.
        if (fieldEnds_.size() != 1 || fieldEnds_[0] != 0) {
            // The types are told from the values while their texts are at hand; the header is none.
            if (request_.analyseTypes && (records_.GetCount() > 0 || !request_.header))
                types_.Add(std::u16string_view(text_.data(), textLength_), fieldEnds_);
            records_.AddRecord(MakeRecord());
            readCounts_.push_back(static_cast<int32>(fieldEnds_.size()));
        }
        position_ = std::min(position_ + recordSeparator_.length, data_.size());
        return true;
    }

    /// The record of the fields just read, made at its exact size: a large file is mostly records,
    /// and room to spare in each would cost more than copying its text once.
    InterfacePtr<IQVRecord> MakeRecord() const {
        return utils_.NewFilledRecord(std::u16string_view(text_.data(), textLength_), fieldEnds_);
    }

    /// Room for count more units of the record's text; answers where they go.
    char16_t* Reserve(std::size_t count) {
        if (textRoom_ - textLength_ < count) {
            text_.resize(std::max(textLength_ + count, text_.size() * 2));
            textRoom_ = text_.size();
        }
        return text_.data() + textLength_;
    }
    void EndField(std::size_t count) {
        textLength_ += count;
        fieldEnds_.push_back(static_cast<uint32>(textLength_));
    }

    void SkipWhiteSpace() {
        while (position_ < data_.size()) {
            // Most fields start with a printable character of ASCII, which is neither white space nor
            // of any longer sequence.
            if (const auto unit = static_cast<std::make_unsigned_t<Unit>>(data_[position_]);
                unit > u' ' && unit < 0x80)
                return;
            const std::size_t length = Encoding::WhiteLength(data_, position_);
            if (length == 0 || AtSeparator(position_))
                return;
            position_ += length;
        }
    }

    std::size_t EndOfUnquoted(std::size_t from) const {
        // The hot loop of a parse: the first units of the separators are held in registers.
        const Unit field = fieldSeparator_.first;
        const Unit record = recordSeparator_.first;
        const Unit* const data = data_.data();
        const std::size_t size = data_.size();
        for (; from < size; ++from) {
            const Unit unit = data[from];
            if ((unit == field || unit == record) && AtSeparator(from))
                break;
        }
        return from;
    }

    Stop ReadField() {
        SkipWhiteSpace();
        if (position_ == data_.size()) {
            EndField(0);
            return Stop::Unknown;
        }
        const std::size_t start = position_;
        if constexpr (Encoding::kScansBytes)
            return data_[start] == '"' ? Read(ReadQuotedBytes(start)) : ReadUnquotedBytes(start);
        if (data_[start] != Unit('"')) {
            position_ = EndOfUnquoted(start);
            return Read(SetText(start, position_, false));
        }
        const std::size_t closing = ClosingQuote(start + 1);
        if (closing == View::npos)
            return Read(FailUnclosed());
        position_ = closing + 1;
        if (position_ < data_.size() && !AtSeparator(position_))
            return Read(ReadAsItStands(start));
        return Read(SetText(start + 1, closing, true));
    }

    /// Reads the fields of a byte encoding that are most of a file, unquoted and of printable ASCII up to
    /// a separator of one byte, with what it needs at hand; stops at a field of any other kind, before
    /// reading it, or after the record separator that ends the record.
    Stop ReadPlainFields() {
        const auto* const data = reinterpret_cast<const uint8*>(data_.data());
        const std::size_t size = data_.size();
        const uint8 fieldStop = fieldStop_;
        const uint8 recordStop = recordStop_;
        // Only then does the byte that ends a run tell the separator alone.
        const bool told = fieldSeparator_.length == 1 && fieldStop != recordStop;
        std::size_t at = position_;
        while (told && at < size) {
            const uint8 lead = data[at];
            if (lead <= ' ' || lead >= 0x80 || lead == '"')
                break;
            const std::size_t limit = std::min(size, at + kScanChunk);
            const std::size_t run = separatorStops_.Widen(data + at, data + limit, Reserve(limit - at + 2));
            const std::size_t end = at + run;
            if (end == limit)
                break;
            if (data[end] == fieldStop) {
                EndField(run);
                at = end + 1;
                continue;
            }
            if (data[end] == recordStop && StartsAt(recordSeparator_, end)) {
                EndField(run);
                position_ = end;
                return Stop::Record;
            }
            break;
        }
        position_ = at;
        return Stop::Unknown;
    }

    /// The quote that closes a quoted field whose text starts at a position; none when the data ends
    /// first. Two quotes in a row are text.
    std::size_t ClosingQuote(std::size_t from) const {
        while (true) {
            const std::size_t closing = data_.find(Unit('"'), from);
            if (closing == View::npos || closing + 1 == data_.size() || data_[closing + 1] != Unit('"'))
                return closing;
            from = closing + 2;
        }
    }
    bool FailUnclosed() {
        position_ = data_.size();
        error_ = "0x8CF00kTFEEDParseErrorEOFInQuotedFieldStringKey";
        return false;
    }
    /// Text after a closing quote: the field from its opening quote is taken as it stands, quotes and all.
    bool ReadAsItStands(std::size_t start) {
        position_ = EndOfUnquoted(position_);
        return SetText(start, position_, false);
    }
    /// Text of the data that is not of the encoding, at a position.
    bool BadText(std::size_t at) {
        position_ = at;
        badOffset_ = at;
        return false;
    }

    /// Reads an unquoted field of a byte encoding in one pass, most fields of a file: runs of plain bytes
    /// are widened many at a time, and only a byte that ends a run is looked at on its own.
    Stop ReadUnquotedBytes(std::size_t start) {
        const auto* const data = reinterpret_cast<const uint8*>(data_.data());
        const std::size_t size = data_.size();
        std::size_t at = start;
        std::size_t used = 0;
        Stop stop = Stop::Unknown;
        while (true) {
            const std::size_t limit = std::min(size, at + kScanChunk);
            // Room for the run, and for one character beyond ASCII after it.
            char16_t* const out = Reserve(used + (limit - at) + 2);
            const std::size_t run = separatorStops_.Widen(data + at, data + limit, out + used);
            used += run;
            at += run;
            if (at == limit) {
                if (at == size)
                    break;
                continue;
            }
            const uint8 byte = data[at];
            if ((byte == fieldStop_ || byte == recordStop_) && (stop = SeparatorAt(at)) != Stop::Unknown)
                break;
            if (byte < 0x80) {
                // The first unit of a separator without the rest of it.
                out[used++] = byte;
                ++at;
                continue;
            }
            std::size_t units = 0;
            const std::size_t length = Encoding::WidenBeyondASCII(data_, at, out + used, units);
            if (length == 0)
                return Read(BadText(at));
            used += units;
            at += length;
        }
        position_ = at;
        EndField(used);
        return stop;
    }

    /// Reads a quoted field of a byte encoding in one pass: the text is widened as its closing quote is
    /// looked for, and two quotes in a row are written as one.
    bool ReadQuotedBytes(std::size_t start) {
        const auto* const data = reinterpret_cast<const uint8*>(data_.data());
        const std::size_t size = data_.size();
        std::size_t at = start + 1;
        std::size_t used = 0;
        std::size_t closing = View::npos;
        while (closing == View::npos) {
            if (at == size)
                return FailUnclosed();
            const std::size_t limit = std::min(size, at + kScanChunk);
            char16_t* const out = Reserve(used + (limit - at) + 2);
            const std::size_t run = kQuoteStops.Widen(data + at, data + limit, out + used);
            used += run;
            at += run;
            if (at == limit)
                continue;
            if (data[at] == '"') {
                if (at + 1 < size && data[at + 1] == '"') {
                    out[used++] = u'"';
                    at += 2;
                } else {
                    closing = at;
                }
                continue;
            }
            std::size_t units = 0;
            const std::size_t length = Encoding::WidenBeyondASCII(data_, at, out + used, units);
            if (length == 0) {
                // Not text of the encoding: an error once the field is known to close, and a text after
                // its closing quote is read as it stands from the start anyway.
                const std::size_t bad = at;
                closing = ClosingQuote(at);
                if (closing == View::npos)
                    return FailUnclosed();
                position_ = closing + 1;
                if (position_ < size && !AtSeparator(position_))
                    return ReadAsItStands(start);
                return BadText(bad);
            }
            used += units;
            at += length;
        }
        position_ = closing + 1;
        if (position_ < size && !AtSeparator(position_))
            return ReadAsItStands(start);
        EndField(used);
        return true;
    }

    /// Ends a field with the text between two positions, its doubled quotes made single when it was
    /// quoted; false when the text is not of the encoding.
    bool SetText(std::size_t from, std::size_t to, bool quoted) {
        const View raw = data_.substr(from, to - from);
        char16_t* const out = Reserve(raw.size());
        std::size_t badOffset = 0;
        std::size_t count = Encoding::Widen(raw, out, badOffset);
        if (badOffset != View::npos)
            return BadText(from + badOffset);
        if (quoted) {
            // Two quotes in a row stand for one.
            std::size_t kept = 0;
            for (std::size_t index = 0; index < count; ++index) {
                out[kept++] = out[index];
                if (out[index] == u'"' && index + 1 < count && out[index + 1] == u'"')
                    ++index;
            }
            count = kept;
        }
        EndField(count);
        return true;
    }

    /// The field definitions, analysed when asked or for a preview; false when cancelled.
    bool MakeDefinitions(int32 columns, Progress& progress) {
        const ColumnOptions options{request_.header, request_.analyseTypes, request_.recordLimit.has_value()};
        auto definitions = AnalyseColumns(records_.Records(), columns, options, types_,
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
    /// header's included. Answers how many columns there are up to the last one kept.
    int32 DropEmptyColumns(int32 columns) {
        const auto records = records_.Records();
        int32 kept = 0;
        for (int32 column = columns - 1; column >= 0; --column) {
            const bool empty = std::all_of(records.begin(), records.end(), [column](const auto& record) {
                return record->IsFieldEmpty(column);
            });
            if (!empty) {
                kept = std::max(kept, column + 1);
                continue;
            }
            for (const auto& record : records)
                record->RemoveField(column);
            if (request_.fields && column < request_.fields->GetCount())
                request_.fields->RemoveFieldDefinition(column);
        }
        return kept;
    }

    /// The text around the position, the character at it marked ">x<".
    PMString Context() const {
        std::u16string context;
        const auto append = [&](std::size_t from, std::size_t to) {
            context += Encoding::Display(data_.substr(from, to - from));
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

    /// Text that is not UTF-8: the offset of the byte in the file.
    ParseResult FailEncoding(bool showErrors, PMString* message) const {
        PMString text = Translated("0x8CF00kTFEEDInvalidUTF8StringKey");
        ReplaceFirstInString(text, PMString("^1"),
                             PMString::FromNumber(static_cast<int64>(badOffset_ + skipped_)));
        return Refuse(text, showErrors, message);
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
    Separator recordSeparator_;
    Separator fieldSeparator_;
    /// The first bytes of the separators, for the byte encodings, where a run of plain bytes stops.
    uint8 fieldStop_;
    uint8 recordStop_;
    PlainBytes separatorStops_;
    /// In a quoted field only a quote stops a run.
    inline static const PlainBytes kQuoteStops{'"', '"'};
    std::size_t position_ = 0;
    const char* error_ = nullptr;
    std::size_t badOffset_ = View::npos;
    std::size_t skipped_;
    /// The record being read: the texts of its fields together, the first textLength_ units of text_
    /// (which only grows, so one buffer serves the whole file), and where each field's text ends.
    std::vector<char16_t> text_;
    std::size_t textRoom_ = 0;
    std::size_t textLength_ = 0;
    std::vector<uint32> fieldEnds_;
    /// How many fields each record added was read with.
    std::vector<int32> readCounts_;
    /// What the values read so far prove of their columns' types, when they are analysed.
    ColumnTypes types_;
    /// Bytes of a field scanned between two checks of the room left: whole steps of the wide scan.
    static constexpr std::size_t kScanChunk = 256;
};

/// The units of UTF-16 bytes after their mark, in the machine's little-endian order (a big-endian file
/// was swapped when it was loaded).
std::u16string UTF16Units(std::string_view data) {
    std::u16string units((data.size() - 2) / 2, u'\0');
    std::memcpy(units.data(), data.data() + 2, units.size() * sizeof(char16_t));
    return units;
}

} // namespace

TextFormat MarkedFormat(std::string_view data, TextFormat asked) {
    if (data.starts_with("\xFF\xFE") || data.starts_with("\xFE\xFF"))
        return TextFormat::UTF16;
    if (data.starts_with("\xEF\xBB\xBF"))
        return TextFormat::UTF8;
    return asked;
}

ParseResult ParseText(TextFormat asked, IQVRecordSet& records, const ParseRequest& request,
                      PMString* message) {
    // A byte-order mark says how the file is encoded, whatever was asked: read in the code page, a
    // UTF-16 file's first field would be named "%FF%FEa%00".
    const TextFormat format = MarkedFormat(request.data, asked);
    const InterfacePtr<IQVDataUtils> utils = QueryUtils<IQVDataUtils>();
    if (!utils)
        return Refuse(PMString("The core's data utilities are missing."), false, message);
    // An empty separator would match everywhere and never move on.
    if (request.recordSeparator.empty() || request.fieldSeparator.empty()) {
        return Refuse(Translated("0x8CF00kTFEEDParseErrorEmptySeparatorStringKey"), request.showErrors,
                      message);
    }
    // A separator that the code page cannot hold would split at its stand-in "?".
    if (format == TextFormat::Platform &&
        (!request.recordSeparator.ToPlatform(true) || !request.fieldSeparator.ToPlatform(true))) {
        return Refuse(Translated("0x8CF00kTFEEDParseErrorSeparatorEncodingStringKey"), request.showErrors,
                      message);
    }
    Progress progress;
    if (format == TextFormat::Platform) {
        return QVTextfeedBaseParser<PlatformEncoding>(records, *utils, request, request.data)
            .Run(progress, message);
    }
    std::string_view data = request.data;
    if (data.size() >= 2 && (data.starts_with("\xFF\xFE") || data.starts_with("\xFE\xFF"))) {
        const std::u16string units = UTF16Units(data);
        return QVTextfeedBaseParser<UTF16Encoding>(records, *utils, request, units).Run(progress, message);
    }
    // A UTF-8 mark is no text; offsets in errors still count from the start of the file.
    const std::size_t mark = data.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    return QVTextfeedBaseParser<UTF8Encoding>(records, *utils, request, data.substr(mark), mark)
        .Run(progress, message);
}

} // namespace textfeed
