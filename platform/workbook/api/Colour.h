#pragma once

#include <cstdint>
#include <optional>

namespace workbook {

/// A colour as red, green and blue.
struct Rgb {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;

    static constexpr Rgb FromHex(uint32_t value) {
        return {static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8),
                static_cast<uint8_t>(value)};
    }
    constexpr uint32_t Hex() const { return uint32_t{red} << 16 | uint32_t{green} << 8 | blue; }
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

/// An index into a book's colour palette, as the binary format stores colours.
enum class PaletteIndex : uint8_t {};

/// The colour of an index of the default palette (0 to 63); none for the system's automatic colours
/// (64 and above), which mean "whatever the program shows by default".
std::optional<Rgb> DefaultPaletteColour(PaletteIndex index);

} // namespace workbook
