#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace workbook {

/// Record types of the binary format that the reader and the writer use.
enum class RecordType : uint16_t {
    Formula = 0x0006,
    FormulaOlder = 0x0206, ///< the formula record of the third version, which some writers still use
    FormulaOld = 0x0406,   ///< and of the fourth
    EndOfFile = 0x000A,
    ExternSheet = 0x0017,
    Name = 0x0018,
    DateMode = 0x0022,
    FilePass = 0x002F,
    Font = 0x0031,
    Continue = 0x003C,
    Window1 = 0x003D,
    CodePage = 0x0042,
    BoundSheet = 0x0085,
    Palette = 0x0092,
    MulRk = 0x00BD,
    MulBlank = 0x00BE,
    RichString = 0x00D6,
    ExtendedFormat = 0x00E0,
    MergeCells = 0x00E5,
    SharedStrings = 0x00FC,
    LabelSst = 0x00FD,
    ExtSst = 0x00FF,
    SupBook = 0x01AE,
    Dimensions = 0x0200,
    Blank = 0x0201,
    Number = 0x0203,
    Label = 0x0204,
    BoolErr = 0x0205,
    String = 0x0207,
    Row = 0x0208,
    Window2 = 0x023E,
    Rk = 0x027E,
    Style = 0x0293,
    Format = 0x041E,
    BeginningOfFile = 0x0809,
};

/// The version that BIFF8 writes into its BOF records.
inline constexpr uint16_t kBiff8Version = 0x0600;
/// What a beginning-of-file record begins: the workbook globals or a worksheet.
inline constexpr uint16_t kGlobalsStream = 0x0005;
inline constexpr uint16_t kWorksheetStream = 0x0010;
/// The longest record body.
inline constexpr size_t kMaxRecordData = 8224;

/// One record: its type and body.
struct Record {
    uint16_t type = 0;
    std::span<const uint8_t> data;
    size_t offset = 0; ///< where the record starts in its stream

    bool Is(RecordType kind) const { return type == static_cast<uint16_t>(kind); }
};

/// Throws ReadError for a record or field that runs past the end of its data.
[[noreturn]] void ThrowDamaged();

/// Walks the records of a stream from a place; a record that runs past the end throws ReadError.
class RecordCursor {
public:
    RecordCursor(std::span<const uint8_t> stream, size_t offset) : stream_(stream), offset_(offset) {}
    bool Next(Record& record) {
        if (offset_ >= stream_.size())
            return false;
        if (stream_.size() - offset_ < 4)
            ThrowDamaged();
        const auto type = static_cast<uint16_t>(stream_[offset_] | stream_[offset_ + 1] << 8);
        const auto size = static_cast<size_t>(stream_[offset_ + 2] | stream_[offset_ + 3] << 8);
        if (stream_.size() - offset_ - 4 < size)
            ThrowDamaged();
        record.type = type;
        record.offset = offset_;
        record.data = stream_.subspan(offset_ + 4, size);
        offset_ += 4 + size;
        return true;
    }
    /// The body of the next record when it is a CONTINUE, which is then consumed.
    bool NextContinue(std::span<const uint8_t>& data);
    /// Where the next record starts.
    size_t Position() const { return offset_; }

private:
    std::span<const uint8_t> stream_;
    size_t offset_;
};

/// A little-endian field at a place that is known to hold it.
template <class Unsigned> Unsigned LoadLittle(const uint8_t* bytes) {
    Unsigned value = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&value, bytes, sizeof value);
    } else {
        for (size_t byte = 0; byte < sizeof value; ++byte)
            value = static_cast<Unsigned>(value | Unsigned{bytes[byte]} << (8 * byte));
    }
    return value;
}

/// Reads little-endian fields from a record body; running past its end throws ReadError.
/// A sheet's million cells are each a few fields: the readers are inline.
class FieldReader {
public:
    explicit FieldReader(std::span<const uint8_t> data, size_t at = 0) : data_(data), at_(at) {}
    uint8_t U8() {
        Need(1);
        return data_[at_++];
    }
    uint16_t U16() { return Little<uint16_t>(); }
    uint32_t U32() { return Little<uint32_t>(); }
    double F64() {
        const uint64_t low = U32();
        return std::bit_cast<double>(low | uint64_t{U32()} << 32);
    }
    void Skip(size_t count) {
        Need(count);
        at_ += count;
    }
    size_t Left() const { return data_.size() - at_; }
    size_t Position() const { return at_; }

private:
    void Need(size_t count) const {
        if (data_.size() - at_ < count)
            ThrowDamaged();
    }
    template <class Unsigned> Unsigned Little() {
        Need(sizeof(Unsigned));
        const auto value = LoadLittle<Unsigned>(data_.data() + at_);
        at_ += sizeof value;
        return value;
    }
    std::span<const uint8_t> data_;
    size_t at_;
};

/// Reads text that may run on into CONTINUE records, where a string's characters pick up a new flags byte.
class ContinuedReader {
public:
    explicit ContinuedReader(std::vector<std::span<const uint8_t>> segments)
        : segments_(std::move(segments)) {}
    bool AtEnd();
    uint8_t U8() {
        // Mostly the byte lies in the record at hand; the next one starts only at its end.
        if (segment_ < segments_.size() && at_ < segments_[segment_].size())
            return segments_[segment_][at_++];
        return NextSegmentU8();
    }
    uint16_t U16() {
        const uint16_t low = U8();
        return static_cast<uint16_t>(low | U8() << 8);
    }
    uint32_t U32() {
        const uint32_t low = U16();
        return low | uint32_t{U16()} << 16;
    }
    void Skip(size_t count);
    /// Appends count characters as UTF-8; wide says whether they start as UTF-16 or as single bytes.
    void Characters(size_t count, bool wide, std::string& out);
    /// A string as most records hold it: a count (one or two bytes), flags, runs and extension sizes,
    /// characters, then the runs and extension that are skipped.
    std::string UnicodeString(bool shortCount = false);
    /// The same string appended to out as UTF-8.
    void AppendUnicodeString(std::string& out, bool shortCount = false);
    /// The bytes of all the segments together.
    size_t Size() const;

private:
    void Settle();
    uint8_t NextSegmentU8();
    std::vector<std::span<const uint8_t>> segments_;
    size_t segment_ = 0;
    size_t at_ = 0;
};

/// The number that an RK value packs.
double RkNumber(uint32_t rk);

} // namespace workbook
