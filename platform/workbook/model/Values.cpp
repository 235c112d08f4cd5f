/*
 * Holds two fixed lookups, from a cell error to the text that stands for it and from a palette
 * index to its default colour. Neither keeps state or depends on a book.
 */
#include "workbook/api/Cell.h"
#include "workbook/api/Colour.h"

#include <array>

namespace workbook {

// The views point at string literals, so they stay valid for the whole run of the program.
std::string_view ErrorText(CellError error) {
    switch (error) {
    case CellError::Null:
        return "#NULL!";
    case CellError::DivisionByZero:
        return "#DIV/0!";
    case CellError::Value:
        return "#VALUE!";
    case CellError::Reference:
        return "#REF!";
    case CellError::Name:
        return "#NAME?";
    case CellError::Number:
        return "#NUM!";
    case CellError::NotAvailable:
        return "#N/A";
    case CellError::GettingData:
        return "#GETTING_DATA";
    }
    // Reached only by a value that matches none of the cases, such as a number cast to the type.
    return "#N/A";
}

namespace {
// The palette that a book has unless it says otherwise: eight fixed colours, then 56 changeable ones.
constexpr std::array<uint32_t, 64> kDefaultPalette{
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF, 0x000000, 0xFFFFFF,
    0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF, 0x800000, 0x008000, 0x000080, 0x808000,
    0x800080, 0x008080, 0xC0C0C0, 0x808080, 0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080,
    0x0066CC, 0xCCCCFF, 0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF,
    0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99, 0x3366FF, 0x33CCCC,
    0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696, 0x003366, 0x339966, 0x003300, 0x333300,
    0x993300, 0x993366, 0x333399, 0x333333,
};
} // namespace

// Colours that a book has changed are not seen here, so a caller must look at those first.
std::optional<Rgb> DefaultPaletteColour(PaletteIndex index) {
    const auto i = static_cast<size_t>(index);
    // The last valid index is 63; from 64 on there is no default colour.
    if (i >= kDefaultPalette.size())
        return std::nullopt;
    return Rgb::FromHex(kDefaultPalette[i]);
}

} // namespace workbook
