#pragma once
// The action dialog: a new action of the selected frames' rule, or a change of one.

#include "host/api/Dialogs.h"
#include "widgets/api/IQVWidgetUtils.h"

namespace paginationui {

const DialogDeclaration& NewActionDialogDeclaration();
/// The value takes part only in the comparisons that compare with one.
void EnableValueForCondition(IQVWidgetUtils& widgets);

} // namespace paginationui
