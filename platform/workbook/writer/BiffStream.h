#pragma once
// Building the records of a binary workbook stream.

#include "xls/BiffRecords.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace workbook {

class Stream {
public:
    size_t Size() const { return bytes_.size(); }
    const std::vector<uint8_t>& Bytes() const { return bytes_; }
    std::vector<uint8_t>& Bytes() { return bytes_; }

    /// Starts a record; its length is set by End.
    void Begin(RecordType type) {
        start_ = bytes_.size();
        U16(static_cast<uint16_t>(type));
        U16(0);
    }
    void End() {
        const size_t length = bytes_.size() - start_ - 4;
        bytes_[start_ + 2] = static_cast<uint8_t>(length);
        bytes_[start_ + 3] = static_cast<uint8_t>(length >> 8);
    }
    size_t RecordLength() const { return bytes_.size() - start_ - 4; }
    size_t RecordStart() const { return start_; }

    void U8(uint8_t value) { bytes_.push_back(value); }
    void U16(uint16_t value) {
        U8(static_cast<uint8_t>(value));
        U8(static_cast<uint8_t>(value >> 8));
    }
    void U32(uint32_t value) {
        U16(static_cast<uint16_t>(value));
        U16(static_cast<uint16_t>(value >> 16));
    }
    void F64(double value);
    void PutU32(size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes_[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
    }
    void Append(std::span<const uint8_t> bytes) { bytes_.insert(bytes_.end(), bytes.begin(), bytes.end()); }

    template <typename... Fields> void Simple(RecordType type, Fields... fields) {
        Begin(type);
        (Put(fields), ...);
        End();
    }

private:
    void Put(uint8_t value) { U8(value); }
    void Put(uint16_t value) { U16(value); }
    void Put(uint32_t value) { U32(value); }

    std::vector<uint8_t> bytes_;
    size_t start_ = 0;
};

/// UTF-8 text as UTF-16 code units.
std::vector<uint16_t> Utf16(std::string_view text);

/// Where a string of the string table starts, for the EXTSST index.
struct StringStart {
    uint32_t position; ///< in the stream
    uint16_t offset;   ///< from the start of the record that holds it
};

/// Appends strings to the string table whose current record (SST or CONTINUE) the stream has begun,
/// going on in CONTINUE records where one is full. A string's count and flags are never split from its
/// first character, and a character outside the basic plane never from its second half. Answers where
/// each string starts; the record of the last one stays open for the caller to End.
std::vector<StringStart> PutStringTableEntries(Stream& out, const std::vector<std::string>& texts);

} // namespace workbook
