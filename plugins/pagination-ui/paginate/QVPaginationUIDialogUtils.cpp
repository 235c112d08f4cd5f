// The two-way option of another plug-in's dialog, read and set through that dialog's widget utility.
#include "host/api/Registration.h"
#include "pagination-ui/api/IQVPaginationUIDialogUtils.h"
#include "widgets/api/IQVWidgetUtils.h"

namespace paginationui {
namespace {

// Reads and sets the option list of the dialog whose boss carries this object. It keeps no state:
// every call asks that boss for its widget utility again. Where the boss has none, the query
// answers false and the two setters do nothing.
class QVPaginationUIDialogUtils final : public CPMUnknown<IQVPaginationUIDialogUtils> {
public:
    using CPMUnknown::CPMUnknown;

    bool IsSecondOptionChosen() const override {
        const InterfacePtr<IQVWidgetUtils> widgets(Boss());
        // List indexes start at 0, so 1 is the second entry; index 0 gives false.
        return widgets && widgets->GetSelectedListIndex(kDialogOptionListWidgetID) == 1;
    }
    void SelectOption(int32 index) override {
        if (const InterfacePtr<IQVWidgetUtils> widgets{Boss()})
            widgets->SelectListIndex(kDialogOptionListWidgetID, index, Notification::Notify);
    }
    void EnableOptions(bool enable) override {
        const InterfacePtr<IQVWidgetUtils> widgets(Boss());
        // The utility is queried once and used for the whole loop.
        for (const WidgetID widget : kDialogOptionWidgetIDs) {
            if (widgets)
                widgets->EnableWidget(widget, enable);
        }
    }
};

QV_REGISTER_IMPLEMENTATION(QVPaginationUIDialogUtils, IQVPaginationUIDialogUtils,
                           kPaginationUIDialogUtilsImpl)

} // namespace
} // namespace paginationui
