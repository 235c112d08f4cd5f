#pragma once
// Modal dialogs. A plug-in defines a dialog boss that carries the host's IDialog and IPanelControlData
// beside its own controller (IDialogController), its observer (IObserver) and whatever data the dialog
// edits. CreateModalDialog builds the declared view on a new boss of that class; RunModal then
//   attaches the observer, initialises the fields, hands the dialog to the program's dialog runner
//   (which shows it and passes on what the person does), and on OK validates (a widget ID answered
//   keeps the dialog open), applies and detaches; on cancel it only detaches.
// The boss stays readable afterwards for as long as its caller holds it.

#include "host/api/CPMUnknown.h"
#include "host/api/Widgets.h"

#include <optional>
#include <utility>

inline constexpr ImplementationID kDialogImpl{0x603};

enum class DialogOutcome { Confirmed, Cancelled };

/// Fills, checks and applies a dialog's fields.
class IDialogController : public IPMUnknown {
public:
    static constexpr PMIID kIID{0x609};

    virtual void InitializeDialogFields() = 0;
    /// WidgetID() lets the dialog close; a widget's ID keeps it open with that widget selected.
    virtual WidgetID ValidateDialogFields() = 0;
    /// The fields are valid and the dialog closes by the widget given.
    virtual void ApplyDialogFields(WidgetID closingWidget) = 0;
};

class IDialog : public IPMUnknown {
public:
    static constexpr PMIID kIID{0x608};

    virtual const PMString& GetTitle() const = 0;
    /// Shows the dialog until it closes. Without a dialog runner, or when the runner returns with
    /// the dialog still open, the dialog is cancelled.
    virtual DialogOutcome RunModal() = 0;
    virtual bool IsOpen() const = 0;
    /// Validates and, when the fields are valid, applies and closes; false when the dialog stays open.
    virtual bool Confirm(WidgetID closingWidget = kOKButtonWidgetID) = 0;
    virtual void Cancel() = 0;
    /// The widget that the last failed validation pointed at; WidgetID() when none did.
    virtual WidgetID GetSelectedWidget() const = 0;
    /// How the dialog closed; none before it has.
    virtual std::optional<DialogOutcome> GetOutcome() const = 0;
};

struct DialogDeclaration {
    /// A string key.
    PMString title;
    WidgetDeclaration view;
};

/// A new dialog of the boss class with the view built, not yet open; null when the class is unknown,
/// lacks IDialog or IPanelControlData, or the view cannot be built.
QV_HOST_API InterfacePtr<IDialog> CreateModalDialog(ClassID dialogBoss, const DialogDeclaration& declaration);

/// Shows a dialog and passes on what the person does to it. The window supplies one; so do the tests.
class IDialogRunner {
public:
    virtual ~IDialogRunner() = default;
    /// Returns when the dialog has closed or the person has gone away from it.
    virtual void Run(IDialog& dialog) = 0;
};

/// The runner that shows modal dialogs; null (every dialog is cancelled) until a program sets one.
QV_HOST_API IDialogRunner* GetDialogRunner();
QV_HOST_API void SetDialogRunner(IDialogRunner* runner);

/// Sets a dialog runner for a scope and puts back the one there was.
class DialogRunnerScope {
public:
    explicit DialogRunnerScope(IDialogRunner& runner) : previous_(GetDialogRunner()) {
        SetDialogRunner(&runner);
    }
    DialogRunnerScope(const DialogRunnerScope&) = delete;
    DialogRunnerScope& operator=(const DialogRunnerScope&) = delete;
    ~DialogRunnerScope() { SetDialogRunner(previous_); }

private:
    IDialogRunner* previous_;
};

/// The base of a dialog controller: every step does nothing, and the fields are valid.
class CDialogController : public CPMUnknown<IDialogController> {
public:
    using CPMUnknown::CPMUnknown;

    void InitializeDialogFields() override {}
    WidgetID ValidateDialogFields() override { return {}; }
    void ApplyDialogFields(WidgetID) override {}

protected:
    /// A widget of the dialog's view, or null.
    IWidget* FindWidget(WidgetID id) const {
        const InterfacePtr<IPanelControlData> panel(Boss());
        return panel ? panel->FindWidget(id) : nullptr;
    }
    void SetTextControlData(WidgetID id, const PMString& text) const {
        if (IWidget* widget = FindWidget(id))
            widget->SetText(text);
    }
    PMString GetTextControlData(WidgetID id) const {
        const IWidget* widget = FindWidget(id);
        return widget ? widget->GetText() : PMString();
    }
};

/// The base of a dialog observer: it remembers what it attached to and detaches from all of it.
class CDialogObserver : public CPMUnknown<IObserver> {
public:
    using CPMUnknown::CPMUnknown;
    ~CDialogObserver() override { DetachAll(); }

    void AutoAttach() override {}
    void AutoDetach() override { DetachAll(); }
    void Update(ClassID, ISubject*, PMIID, void*) override {}

protected:
    /// Attaches to a widget under its own protocol; a widget that is not found is skipped.
    void AttachToWidget(WidgetID id) { AttachToWidget(id, {}); }
    /// Attaches under a given protocol; PMIID() stands for the widget's own.
    void AttachToWidget(WidgetID id, PMIID protocol) {
        const InterfacePtr<IPanelControlData> panel(Boss());
        IWidget* widget = panel ? panel->FindWidget(id) : nullptr;
        const InterfacePtr<ISubject> subject(widget);
        if (!subject)
            return;
        if (!protocol)
            protocol = widget->GetProtocol();
        if (!subject->IsAttached(this, protocol)) {
            subject->AttachObserver(this, protocol);
            attached_.push_back({subject, protocol});
        }
    }
    /// The ID of the widget behind a changed subject; WidgetID() when it is none.
    static WidgetID WidgetOf(ISubject* subject) {
        const InterfacePtr<IWidget> widget(subject);
        return widget ? widget->GetWidgetID() : WidgetID();
    }

private:
    void DetachAll() {
        for (auto& [subject, protocol] : std::exchange(attached_, {}))
            subject->DetachObserver(this, protocol);
    }

    std::vector<std::pair<InterfacePtr<ISubject>, PMIID>> attached_;
};
