/*
 * Takes records and strings apart: text is read across a record and the CONTINUE records after it,
 * and packed numbers are unpacked. ContinuedReader holds one position, a segment and an offset in
 * it, which its reads move forward and never back. Plain bytes and skips cross a segment end
 * silently, while characters expect a fresh flags byte there, so the two kinds of reading may not
 * be swapped. Data that ends too early goes to ThrowDamaged.
 */
#include "xls/BiffRecords.h"

#include "model/ReadError.h"
#include "model/Text.h"

#include <bit>
#include <cstring>

namespace workbook {

void ThrowDamaged() {
    throw ReadError("The workbook is truncated or damaged");
}

namespace {
/// Whether no byte has its high bit set, looked at eight or four at a time; the last group overlaps
/// those before it.
bool IsAscii(const uint8_t* bytes, size_t count) {
    const auto load = [bytes]<class Unsigned>(size_t at, Unsigned) {
        Unsigned group = 0;
        std::memcpy(&group, bytes + at, sizeof group);
        return group;
    };
    // With 11 bytes the groups start at 3 and at 0, so bytes 3 to 7 are looked at twice, which
    // does no harm to an OR.
    if (count >= 8) {
        uint64_t seen = load(count - 8, uint64_t{});
        for (size_t at = 0; at + 8 < count; at += 8)
            seen |= load(at, uint64_t{});
        return (seen & 0x8080808080808080u) == 0;
    }
    if (count >= 4)
        return ((load(0, uint32_t{}) | load(count - 4, uint32_t{})) & 0x80808080u) == 0;
    uint8_t seen = 0;
    for (size_t at = 0; at < count; ++at)
        seen |= bytes[at];
    return seen < 0x80;
}
} // namespace

bool RecordCursor::NextContinue(std::span<const uint8_t>& data) {
    // The copy reads ahead, so when another type of record follows, this cursor still stands
    // before it.
    RecordCursor peek = *this;
    Record record;
    if (!peek.Next(record) || !record.Is(RecordType::Continue))
        return false;
    *this = peek;
    data = record.data;
    return true;
}

void ContinuedReader::Settle() {
    // A loop, because a segment may be empty and several may have to be passed at once.
    while (segment_ < segments_.size() && at_ >= segments_[segment_].size()) {
        ++segment_;
        at_ = 0;
    }
}

// Moves past used-up segments first, so after a false answer the byte at the current position can
// be read without another check.
bool ContinuedReader::AtEnd() {
    Settle();
    return segment_ >= segments_.size();
}

uint8_t ContinuedReader::NextSegmentU8() {
    if (AtEnd())
        ThrowDamaged();
    return segments_[segment_][at_++];
}

size_t ContinuedReader::Size() const {
    size_t size = 0;
    for (const auto& segment : segments_)
        size += segment.size();
    return size;
}

void ContinuedReader::Skip(size_t count) {
    while (count > 0) {
        if (AtEnd())
            ThrowDamaged();
        const size_t step = std::min(count, segments_[segment_].size() - at_);
        at_ += step;
        count -= step;
    }
}

// Compares the position itself instead of calling Settle, which would cross into the next segment
// without taking its flags byte. For ten wide characters of which six fit, the next segment's
// flags may turn the other four into single bytes. When the last character ends a segment, the
// loop stops there and no flags byte is expected.
void ContinuedReader::Characters(size_t count, bool wide, std::string& out) {
    Utf16Decoder decoder(out);
    while (count > 0) {
        if (segment_ >= segments_.size())
            ThrowDamaged();
        if (at_ >= segments_[segment_].size()) {
            // The characters go on in the next record, which starts with their flags again.
            ++segment_;
            at_ = 0;
            if (segment_ >= segments_.size() || segments_[segment_].empty())
                ThrowDamaged();
            wide = (segments_[segment_][at_++] & 1) != 0;
            continue;
        }
        const std::span<const uint8_t> data = segments_[segment_];
        const size_t width = wide ? 2 : 1;
        const size_t here = std::min(count, (data.size() - at_) / width);
        if (here == 0)
            ThrowDamaged(); // half a character at the end of a record
        if (wide)
            decoder.PutWide(data.data() + at_, here);
        else
            decoder.PutNarrow(data.data() + at_, here);
        at_ += here * width;
        count -= here;
    }
}

std::string ContinuedReader::UnicodeString(bool shortCount) {
    std::string text;
    AppendUnicodeString(text, shortCount);
    return text;
}

void ContinuedReader::AppendUnicodeString(std::string& out, bool shortCount) {
    // Most strings are ASCII in single bytes, without runs or an extension, and lie whole in the record
    // at hand: their bytes are their UTF-8.
    if (segment_ < segments_.size() && at_ < segments_[segment_].size()) {
        const std::span<const uint8_t> data = segments_[segment_].subspan(at_);
        const size_t header = shortCount ? 2 : 3;
        // The flags byte ends the header; the mask covers wide characters (1), an extension (4)
        // and runs (8). Nothing is consumed until all checks pass, so the general path below
        // starts at the same place.
        if (data.size() >= header && (data[header - 1] & 0x0D) == 0) {
            const size_t count = shortCount ? data[0] : size_t{data[0]} | size_t{data[1]} << 8;
            if (data.size() - header >= count) {
                const uint8_t* characters = data.data() + header;
                if (IsAscii(characters, count)) {
                    out.append(reinterpret_cast<const char*>(characters), count);
                    at_ += header + count;
                    return;
                }
            }
        }
    }
    const size_t count = shortCount ? U8() : U16();
    const uint8_t flags = U8();
    // Both sizes stand before the characters, but what they measure comes after them, four bytes
    // for each run.
    const size_t runs = (flags & 0x08) ? U16() : 0;
    const size_t extension = (flags & 0x04) ? U32() : 0;
    Characters(count, (flags & 0x01) != 0, out);
    Skip(runs * 4);
    Skip(extension);
}

// Bit 1 marks a signed 30-bit integer, otherwise the value is the upper half of a double; bit 0
// asks for a division by 100. So 0xC0E7 shifts down to 12345 and gives 123.45, and 0x3FF00000
// gives 1.
double RkNumber(uint32_t rk) {
    double value = 0;
    if (rk & 0x02) {
        value = static_cast<double>(static_cast<int32_t>(rk) >> 2);
    } else {
        value = std::bit_cast<double>(uint64_t{rk & 0xFFFFFFFCu} << 32);
    }
    return (rk & 0x01) ? value / 100 : value;
}

} // namespace workbook
