/*
 * Writes floating-point values and string table entries into a stream of records.
 * PutStringTableEntries turns each text into UTF-16, starts a Continue record whenever the current
 * one is full, and returns where each string begins. The caller must have a record open beforehand
 * and still has to end the last one.
 */
#include "writer/BiffStream.h"

#include "model/Text.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace workbook {

void Stream::F64(double value) {
    const auto bits = std::bit_cast<uint64_t>(value);
    U32(static_cast<uint32_t>(bits));
    U32(static_cast<uint32_t>(bits >> 32));
}

std::vector<uint16_t> Utf16(std::string_view text) {
    std::vector<uint16_t> units;
    // Well-formed UTF-8 has at least as many bytes as UTF-16 units, so this one allocation is
    // enough.
    units.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        const char32_t code = NextCodePoint(text, at);
        if (code >= 0x10000) {
            units.push_back(static_cast<uint16_t>(0xD800 + ((code - 0x10000) >> 10)));
            units.push_back(static_cast<uint16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
        } else {
            units.push_back(static_cast<uint16_t>(code));
        }
    }
    return units;
}

std::vector<StringStart> PutStringTableEntries(Stream& out, const std::vector<std::string>& texts) {
    std::vector<StringStart> starts;
    starts.reserve(texts.size());
    auto room = [&] { return kMaxRecordData - out.RecordLength(); };
    auto next = [&] {
        out.End();
        out.Begin(RecordType::Continue);
    };
    for (const std::string& text : texts) {
        const auto units = Utf16(text);
        // One unit above 0xFF makes the whole string two bytes wide: "é" stays narrow, "€" does
        // not.
        const bool wide = std::any_of(units.begin(), units.end(), [](uint16_t unit) { return unit > 0xFF; });
        const size_t width = wide ? 2 : 1;
        // The three bytes of length and flag must stay together, along with the first character if
        // there is one.
        if (room() < 3 + (units.empty() ? 0 : width))
            next();
        // Taken after the possible change of record, so that both offsets belong to the record
        // that holds the string.
        starts.push_back(
            {static_cast<uint32_t>(out.Size()), static_cast<uint16_t>(out.Size() - out.RecordStart())});
        out.U16(static_cast<uint16_t>(units.size()));
        out.U8(wide ? 1 : 0);
        for (size_t i = 0; i < units.size(); ++i) {
            // Both halves of a surrogate pair go into the same record: readers join them per record.
            const bool pair = units[i] >= 0xD800 && units[i] <= 0xDBFF && i + 1 < units.size();
            if (room() < (pair ? 2 * width : width)) {
                next();
                // Characters that go on in a new record need the width flag again; a string that
                // starts there brings its own.
                out.U8(wide ? 1 : 0);
            }
            if (wide) {
                out.U16(units[i]);
            } else {
                out.U8(static_cast<uint8_t>(units[i]));
            }
        }
    }
    return starts;
}

} // namespace workbook
