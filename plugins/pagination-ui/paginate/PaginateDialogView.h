#pragma once
// The paginate dialog's view and the English texts of its labels.

#include "host/api/Dialogs.h"
#include "host/api/Registration.h"

#include <vector>

namespace paginationui {

const DialogDeclaration& PaginateDialogDeclaration();
/// The labels of the view's widgets, for the plug-in's string table.
std::vector<StringTableEntry> PaginateDialogStrings();

} // namespace paginationui
