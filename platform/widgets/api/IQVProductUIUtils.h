#pragma once
// Editors that the product's plug-ins open: on the utils boss.

#include "core/api/IQVDataSourceViewData.h"
#include "core/api/IQVFieldList.h"
#include "host/api/Dialogs.h"
#include "widgets/api/WidgetsIDs.h"

/// How the filter editor closed.
enum class FilterEditResult : int32 { Cancelled = 0, Applied = 1, Removed = 2 };

class IQVProductUIUtils : public IPMUnknown {
public:
    static constexpr PMIID kIID = kQVProductUIUtilsIID;

    /// Shows the field-options editor for one field of the list: its kind, whether it is a key field and
    /// the decimal places of a number. Answers true when the person confirmed and the field changed.
    virtual bool EditFieldOptions(IQVFieldList& fields, IQVFieldDefinition& field) = 0;

    /// Shows the filter editor on a copy of the filter with the fields its conditions may test.
    /// Applied writes the copy back (enabled when it has conditions); Removed asks the caller to take
    /// the filter away, under a button labelled with the given string key; Cancelled changes nothing.
    virtual FilterEditResult EditFilter(ViewFilter& filter, const IQVFieldList& fields,
                                        const PMString& removeLabel) = 0;

    /// The rule editor: a new dialog of the caller's class (carrying IDialog, IPanelControlData and the
    /// rule's data, which the panels find above them) that holds the formatting-rule panel and the
    /// container-rule panel the plug-ins offer. Null when neither is offered or the class cannot be made.
    /// The caller fills the rule's data and runs it; OK applies the panels' fields.
    virtual InterfacePtr<IDialog> CreateRuleEditor(ClassID ruleDialogBoss, const PMString& title) = 0;
};
