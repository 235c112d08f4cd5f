#pragma once

#include "workbook/api/BookUpdate.h"

#include <string>
#include <string_view>
#include <vector>

namespace workbook {

/// A worksheet part with the changes written into its cells; replacedFormula tells whether a cell that
/// held a formula took a value. Throws ReadError for a part it cannot find its way through.
std::string EditSheetPart(std::string_view xml, const std::vector<CellChange>& changes,
                          bool& replacedFormula);

} // namespace workbook
