#pragma once
// Drives dialogs as a person would, and no further: it types, presses, checks, picks entries and clicks
// table rows through the same input path as the window, so a disabled or hidden widget refuses it.
//
// It is the host's dialog runner while it lives: every dialog that opens runs the next of the scripts
// queued with Then; a dialog without a script is left, which cancels it.

#include "host/api/Dialogs.h"
#include "widgets/api/IQVTableView.h"

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class DialogDriver final : public IDialogRunner {
public:
    using Script = std::function<void(DialogDriver&)>;

    DialogDriver() : previous_(GetDialogRunner()) { SetDialogRunner(this); }
    DialogDriver(const DialogDriver&) = delete;
    DialogDriver& operator=(const DialogDriver&) = delete;
    ~DialogDriver() override { SetDialogRunner(previous_); }

    /// What the person does in the next dialog that opens.
    DialogDriver& Then(Script script) {
        scripts_.push_back(std::move(script));
        return *this;
    }

    void Run(IDialog& dialog) override {
        shown.push_back(dialog.GetTitle().Translate().ToUTF8());
        if (scripts_.empty())
            return;
        const Script script = std::move(scripts_.front());
        scripts_.pop_front();
        IDialog* outer = std::exchange(dialog_, &dialog);
        script(*this);
        dialog_ = outer;
    }

    IDialog& Dialog() const { return *dialog_; }
    IWidget* Find(WidgetID id) const {
        const InterfacePtr<IPanelControlData> panel(dialog_);
        return panel ? panel->FindWidget(id) : nullptr;
    }

    InputResult Type(WidgetID id, const PMString& text) const {
        IWidget* widget = Find(id);
        return widget ? UserInput::Type(*widget, text) : InputResult::NotSupported;
    }
    InputResult Press(WidgetID id) const {
        IWidget* widget = Find(id);
        return widget ? UserInput::Press(*widget) : InputResult::NotSupported;
    }
    /// Clicks a check box when it does not show the state wanted already.
    InputResult Check(WidgetID id, bool on) const {
        IWidget* widget = Find(id);
        if (!widget)
            return InputResult::NotSupported;
        if ((widget->GetState() == CheckState::On) == on)
            return widget->CanTakeInput() ? InputResult::Done : InputResult::Refused;
        return UserInput::Press(*widget);
    }
    InputResult Pick(WidgetID id, int32 index) const {
        IWidget* widget = Find(id);
        return widget ? UserInput::Pick(*widget, index) : InputResult::NotSupported;
    }
    /// Picks the entry that reads the text, translated as the person sees it.
    InputResult PickText(WidgetID id, const std::string& text) const {
        IWidget* widget = Find(id);
        if (!widget)
            return InputResult::NotSupported;
        for (int32 index = 0; index < widget->GetEntryCount(); ++index) {
            const PMString& entry = widget->GetEntry(index);
            if ((entry.IsTranslatable() ? entry.Translate() : entry).ToUTF8() == text)
                return UserInput::Pick(*widget, index);
        }
        return InputResult::Refused;
    }
    InputResult ClickRow(WidgetID table, int32 row, TableClick click = TableClick::Single) const {
        const InterfacePtr<IQVTableEventHandler> handler(Find(table));
        return handler ? handler->ClickRow(row, click) : InputResult::NotSupported;
    }
    InputResult ClickColumn(WidgetID table, int32 column) const {
        const InterfacePtr<IQVTableEventHandler> handler(Find(table));
        return handler ? handler->ClickColumn(column, TableClick::Single) : InputResult::NotSupported;
    }
    InputResult ToggleRow(WidgetID table, int32 row) const {
        const InterfacePtr<IQVTableEventHandler> handler(Find(table));
        return handler ? handler->ToggleRow(row) : InputResult::NotSupported;
    }
    /// Presses OK; answers whether the dialog closed.
    bool PressOK() const { return Press(kOKButtonWidgetID) == InputResult::Done && !dialog_->IsOpen(); }
    void PressCancel() const { Press(kCancelButtonWidgetID); }

    /// The titles of the dialogs shown, translated, in order.
    std::vector<std::string> shown;

private:
    IDialogRunner* previous_;
    IDialog* dialog_ = nullptr;
    std::deque<Script> scripts_;
};
