#pragma once
// The layout of the delimited-text dialog.

#include "host/api/Dialogs.h"

namespace textfeedui {

DialogDeclaration TextDialogDeclaration();

} // namespace textfeedui
