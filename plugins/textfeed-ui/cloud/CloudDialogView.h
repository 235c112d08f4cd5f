#pragma once
// The layout of the two cloud dialogs, from the dialog's table.

#include "cloud/CloudDialogTable.h"
#include "host/api/Dialogs.h"

namespace textfeedui {

DialogDeclaration CloudDialogDeclaration(const CloudDialogTable& table);

} // namespace textfeedui
