#pragma once
// The layout of the Excel workbook dialog.

#include "host/api/Dialogs.h"

namespace textfeedui {

DialogDeclaration ExcelDialogDeclaration();

} // namespace textfeedui
