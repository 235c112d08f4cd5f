#pragma once
// The attribute dialog: a value for one attribute of the selected frames' rule, picked among those the
// attribute allows or typed.

#include "host/api/Dialogs.h"

namespace paginationui {

const DialogDeclaration& EditAttributeDialogDeclaration();

} // namespace paginationui
