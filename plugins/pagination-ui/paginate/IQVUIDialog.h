#pragma once
// A dialog controller written as a set of change handlers bound to widgets: when a widget changes, the
// handlers registered for it run with its ID. The dialog's boss forwards the host's dialog events to it
// (open: AutoAttach, InitializeFields; a widget change: Update; OK: ValidateFields, then ApplyFields;
// close: AutoDetach).

#include "host/api/InterfacePtr.h"
#include "host/api/Subject.h"
#include "pagination-ui/api/PaginationUIIDs.h"

class IQVUIDialog : public IPMUnknown {
public:
    static constexpr PMIID kIID = paginationui::kUIDialogIID;

    virtual void Update(ClassID change, ISubject* subject, PMIID protocol, void* changedBy) = 0;
    virtual void AutoAttach() = 0;
    virtual void AutoDetach() = 0;
    virtual void InitializeFields() = 0;
    /// The widget to correct, or WidgetID() when every field is valid.
    virtual WidgetID ValidateFields() = 0;
    virtual void ApplyFields(WidgetID closingWidget) = 0;
};
