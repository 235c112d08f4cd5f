// The paginate dialog's boss parts besides its controller: the data the opener hands over, the dialog's
// value of its own, and the controller and observer that pass the host's dialog events to IQVUIDialog.
#include "host/api/Dialogs.h"
#include "host/api/Registration.h"
#include "paginate/IQVPaginateDialogData.h"
#include "paginate/IQVUIDialog.h"

namespace paginationui {
namespace {

// Supplies the dialog boss with two small value holders and two adapters to IQVUIDialog. The
// holders carry state between the opener and the dialog's controller: the view goes in before the
// dialog runs, the run flag is read after it closes. The adapters keep no state and look
// IQVUIDialog up on the same boss at each event, so the controller can be written without the
// host's own controller and observer classes.
class PaginateDialogData final : public CPMUnknown<IQVPaginateDialogData> {
public:
    using CPMUnknown::CPMUnknown;

    void SetView(InterfacePtr<IQVDataSourceViewData> view) override { view_ = std::move(view); }
    InterfacePtr<IQVDataSourceViewData> GetView() const override { return view_; }
    void SetRunAfterClose(bool run) override { run_ = run; }
    bool GetRunAfterClose() const override { return run_; }

private:
    InterfacePtr<IQVDataSourceViewData> view_;
    // Starts false and has to be set by ApplyFields, so closing the dialog by any way that skips
    // it means no pagination.
    bool run_ = false;
};

class SeparateOutputValue final : public CPMUnknown<IQVSeparateOutputValue> {
public:
    using CPMUnknown::CPMUnknown;

    bool Get() const override { return on_; }
    void Set(bool on) override { on_ = on; }

private:
    bool on_ = false;
};

class ForwardingController final : public CDialogController {
public:
    using CDialogController::CDialogController;

    void InitializeDialogFields() override {
        if (const InterfacePtr<IQVUIDialog> dialog{Boss()})
            dialog->InitializeFields();
    }
    WidgetID ValidateDialogFields() override {
        const InterfacePtr<IQVUIDialog> dialog(Boss());
        // WidgetID() stands for "every field is valid", so a boss without IQVUIDialog passes
        // validation.
        return dialog ? dialog->ValidateFields() : WidgetID();
    }
    void ApplyDialogFields(WidgetID closingWidget) override {
        if (const InterfacePtr<IQVUIDialog> dialog{Boss()})
            dialog->ApplyFields(closingWidget);
    }
};

class ForwardingObserver final : public CPMUnknown<IObserver> {
public:
    using CPMUnknown::CPMUnknown;

    void AutoAttach() override {
        if (const InterfacePtr<IQVUIDialog> dialog{Boss()})
            dialog->AutoAttach();
    }
    void AutoDetach() override {
        if (const InterfacePtr<IQVUIDialog> dialog{Boss()})
            dialog->AutoDetach();
    }
    // The arguments go on unchanged, because the controller tells on from off by the change and
    // finds the widget through the subject.
    void Update(ClassID change, ISubject* subject, PMIID protocol, void* changedBy) override {
        if (const InterfacePtr<IQVUIDialog> dialog{Boss()})
            dialog->Update(change, subject, protocol, changedBy);
    }
};

QV_REGISTER_IMPLEMENTATION(PaginateDialogData, IQVPaginateDialogData, kPaginateDialogDataImpl)
QV_REGISTER_IMPLEMENTATION(SeparateOutputValue, IQVSeparateOutputValue, kSeparateOutputValueImpl)
QV_REGISTER_IMPLEMENTATION(ForwardingController, IDialogController, kUIDialogForwardingControllerImpl)
QV_REGISTER_IMPLEMENTATION(ForwardingObserver, IObserver, kUIDialogForwardingObserverImpl)

} // namespace
} // namespace paginationui
