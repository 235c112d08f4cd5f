// The action dialog's observer: a change of the comparison enables or disables the value at once.
#include "host/api/Dialogs.h"
#include "host/api/Registration.h"
#include "pagination-ui/api/PaginationUIIDs.h"
#include "rules/QVPaginationNewActionDialogController.h"

namespace paginationui {
namespace {

class QVPaginationNewActionDialogObserver final : public CDialogObserver {
public:
    using CDialogObserver::CDialogObserver;

    void AutoAttach() override {
        CDialogObserver::AutoAttach();
        AttachToWidget(kActionConditionWidgetID);
    }
    void Update(ClassID change, ISubject* subject, PMIID protocol, void* changedBy) override {
        CDialogObserver::Update(change, subject, protocol, changedBy);
        const InterfacePtr<IQVWidgetUtils> widgets(Boss());
        if (widgets && WidgetOf(subject) == kActionConditionWidgetID)
            EnableValueForCondition(*widgets);
    }
};

QV_REGISTER_IMPLEMENTATION(QVPaginationNewActionDialogObserver, IObserver, kNewActionDialogObserverImpl)

} // namespace
} // namespace paginationui
