#pragma once

#include "container/ZipArchive.h"
#include "model/Builder.h"
#include "workbook/api/Colour.h"

#include <array>
#include <string>

namespace workbook {

/// The twelve colours of a theme in the order that colour references count them: light 1, dark 1,
/// light 2, dark 2, accents 1 to 6, hyperlink, followed hyperlink.
using ThemeColours = std::array<Rgb, 12>;

/// The colours of the standard theme, for a book without a theme part.
ThemeColours DefaultThemeColours();

/// Reads the colour scheme of a theme part.
ThemeColours ReadTheme(ZipArchive& archive, const std::string& part);

/// Reads the number formats and the cell formats (with fills, borders and alignment) of a styles part.
void ReadStyles(ZipArchive& archive, const std::string& part, const ThemeColours& theme, BookBuilder& book);

/// Lightens (tint above 0) or darkens (below 0) a colour the way theme tints do.
Rgb ApplyTint(Rgb colour, double tint);

} // namespace workbook
