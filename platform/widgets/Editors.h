#pragma once
// The editors behind IQVProductUIUtils, one file each.

#include "host/api/Dialogs.h"
#include "widgets/api/IQVProductUIUtils.h"

namespace widgets {

bool EditFieldOptions(IQVFieldList& fields, IQVFieldDefinition& field);
FilterEditResult EditFilter(ViewFilter& filter, const IQVFieldList& fields, const PMString& removeLabel);
InterfacePtr<IDialog> CreateRuleEditor(ClassID ruleDialogBoss, const PMString& title);

/// The private interfaces that the plug-in's description binds on the editors' bosses.
PMIID FieldOptionsDataIID();
PMIID FilterEditorDataIID();

} // namespace widgets
