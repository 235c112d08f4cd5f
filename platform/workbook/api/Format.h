#pragma once

#include "workbook/api/Colour.h"

#include <cstdint>
#include <optional>

namespace workbook {

/// Line styles of cell borders, with the codes of both formats.
enum class BorderStyle : uint8_t {
    None = 0,
    Thin,
    Medium,
    Dashed,
    Dotted,
    Thick,
    Double,
    Hair,
    MediumDashed,
    DashDot,
    MediumDashDot,
    DashDotDot,
    MediumDashDotDot,
    SlantedDashDot,
};

enum class HorizontalAlignment : uint8_t {
    General = 0,
    Left,
    Centre,
    Right,
    Fill,
    Justify,
    CentreAcrossSelection,
    Distributed,
};

enum class VerticalAlignment : uint8_t { Top = 0, Centre, Bottom, Justify, Distributed };

/// Fill patterns, with the codes of both formats; 1 is a solid fill in the foreground colour.
enum class FillPattern : uint8_t {
    None = 0,
    Solid,
    MediumGrey,
    DarkGrey,
    LightGrey,
    DarkHorizontal,
    DarkVertical,
    DarkDown,
    DarkUp,
    DarkGrid,
    DarkTrellis,
    LightHorizontal,
    LightVertical,
    LightDown,
    LightUp,
    LightGrid,
    LightTrellis,
    Grey125,
    Grey0625,
};

/// The identifier of a number format: below 164 the formats' built-in ones, above them a book's own.
enum class NumberFormatId : uint16_t {};

struct Border {
    BorderStyle style = BorderStyle::None;
    std::optional<Rgb> colour; ///< none: automatic
    friend bool operator==(const Border&, const Border&) = default;
};

/// The look of a cell as read from a book, colours resolved through palette, theme and tint.
struct CellFormat {
    NumberFormatId numberFormat{0};
    bool isDate = false; ///< the number format shows dates or times
    FillPattern fillPattern = FillPattern::None;
    std::optional<Rgb> fillForeground; ///< none: automatic
    std::optional<Rgb> fillBackground;
    Border left, right, top, bottom;
    HorizontalAlignment horizontal = HorizontalAlignment::General;
    VerticalAlignment vertical = VerticalAlignment::Bottom;
    bool wrapText = false;
};

} // namespace workbook
