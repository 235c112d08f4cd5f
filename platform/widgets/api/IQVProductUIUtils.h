#pragma once
// Editors that the product's plug-ins open: on the utils boss.

#include "core/api/IQVFieldList.h"
#include "widgets/api/WidgetsIDs.h"

class IQVProductUIUtils : public IPMUnknown {
public:
    static constexpr PMIID kIID = kQVProductUIUtilsIID;

    /// Shows the field-options editor for one field of the list: its kind, whether it is a key field and
    /// the decimal places of a number. Answers true when the person confirmed and the field changed.
    virtual bool EditFieldOptions(IQVFieldList& fields, IQVFieldDefinition& field) = 0;
};
