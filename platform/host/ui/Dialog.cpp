// A modal dialog: its steps from opening to closing, and the runner that shows it.
#include "host/api/Dialogs.h"
#include "host/api/ObjectModel.h"
#include "host/api/Registration.h"
#include "ui/UserInterface.h"
#include "ui/Widget.h"

namespace {

IDialogRunner* gRunner = nullptr;

class Dialog final : public CPMUnknown<IDialog> {
public:
    using CPMUnknown::CPMUnknown;
    ~Dialog() override { WatchClosingButtons(false); }

    void SetTitle(const PMString& title) { title_ = title; }

    const PMString& GetTitle() const override { return title_; }
    bool IsOpen() const override { return open_; }
    WidgetID GetSelectedWidget() const override { return selected_; }
    std::optional<DialogOutcome> GetOutcome() const override { return outcome_; }

    DialogOutcome RunModal() override {
        if (open_)
            return DialogOutcome::Cancelled;
        // The dialog's boss lives at least until the dialog has closed.
        const InterfacePtr<IPMUnknown> keep = InterfacePtr<IPMUnknown>::Share(Boss());
        open_ = true;
        outcome_.reset();
        selected_ = {};
        WatchClosingButtons(true);
        host::ui::AttachObservers(Boss(), true);
        for (const auto& controller : Controllers())
            controller->InitializeDialogFields();
        if (IDialogRunner* runner = GetDialogRunner(); runner && open_)
            runner->Run(*this);
        if (open_)
            Cancel();
        return *outcome_;
    }

    bool Confirm(WidgetID closingWidget) override {
        if (!open_)
            return false;
        // The dialog's own fields first, then those of the panels inside it.
        const auto controllers = Controllers();
        for (const auto& controller : controllers) {
            if (const WidgetID invalid = controller->ValidateDialogFields()) {
                selected_ = invalid;
                return false;
            }
        }
        for (const auto& controller : controllers)
            controller->ApplyDialogFields(closingWidget);
        Close(DialogOutcome::Confirmed);
        return true;
    }

    void Cancel() override {
        if (open_)
            Close(DialogOutcome::Cancelled);
    }

private:
    /// Presses of the OK and Cancel buttons close the dialog.
    class ClosingButtons final : public IObserver {
    public:
        explicit ClosingButtons(Dialog& dialog) : dialog_(dialog) {}
        IPMUnknown* QueryInterface(PMIID) const override { return nullptr; }
        void AddRef() const override {}
        void Release() const override {}
        void AutoAttach() override {}
        void AutoDetach() override {}
        void Update(ClassID change, ISubject* subject, PMIID, void*) override {
            const InterfacePtr<IWidget> widget(subject);
            if (!widget || change != kPressedOrOnChange)
                return;
            if (widget->GetWidgetID() == kOKButtonWidgetID) {
                dialog_.Confirm(kOKButtonWidgetID);
            } else if (widget->GetWidgetID() == kCancelButtonWidgetID) {
                dialog_.Cancel();
            }
        }

    private:
        Dialog& dialog_;
    };

    void WatchClosingButtons(bool watch) {
        for (auto& subject : std::exchange(watched_, {}))
            subject->DetachObserver(&closingButtons_, kButtonProtocol);
        if (!watch)
            return;
        const InterfacePtr<IPanelControlData> panel(Boss());
        for (const WidgetID id : {kOKButtonWidgetID, kCancelButtonWidgetID}) {
            InterfacePtr<ISubject> subject(panel ? panel->FindWidget(id) : nullptr);
            if (subject) {
                subject->AttachObserver(&closingButtons_, kButtonProtocol);
                watched_.push_back(std::move(subject));
            }
        }
    }

    void Close(DialogOutcome outcome) {
        WatchClosingButtons(false);
        open_ = false;
        outcome_ = outcome;
        host::ui::AttachObservers(Boss(), false);
    }

    /// The controllers of the dialog and of the panels inside it, outermost first.
    std::vector<InterfacePtr<IDialogController>> Controllers() const {
        std::vector<InterfacePtr<IDialogController>> controllers;
        if (InterfacePtr<IDialogController> own{Boss()})
            controllers.push_back(std::move(own));
        host::ForEachEmbeddedPanel(Boss(), [&](IPMUnknown* panel) {
            if (InterfacePtr<IDialogController> inner{panel})
                controllers.push_back(std::move(inner));
        });
        return controllers;
    }

    PMString title_;
    bool open_ = false;
    std::optional<DialogOutcome> outcome_;
    WidgetID selected_;
    ClosingButtons closingButtons_{*this};
    std::vector<InterfacePtr<ISubject>> watched_;
};

QV_REGISTER_IMPLEMENTATION(Dialog, IDialog, kDialogImpl)

} // namespace

InterfacePtr<IDialog> CreateModalDialog(ClassID dialogBoss, const DialogDeclaration& declaration) {
    auto dialog = CreateObject<IDialog>(dialogBoss);
    const InterfacePtr<IPanelControlData> panel(dialog);
    if (!dialog || !panel || panel->BuildView(declaration.view) != kSuccess)
        return {};
    auto* implementation = dynamic_cast<Dialog*>(dialog.get());
    if (!implementation)
        return {};
    implementation->SetTitle(declaration.title);
    return dialog;
}

IDialogRunner* GetDialogRunner() {
    return gRunner;
}

void SetDialogRunner(IDialogRunner* runner) {
    gRunner = runner;
}
