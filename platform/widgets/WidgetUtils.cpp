// Widget reads and writes by ID, through the view of the boss that carries the utility.
#include "host/api/CPMUnknown.h"
#include "host/api/Registration.h"
#include "widgets/api/IQVWidgetUtils.h"

namespace widgets {
namespace {

// Reads and writes widgets by ID, so that a dialog's code need not hold pointers to them. Each
// call looks the widget up again through Find, on the panel of the same boss, and no state is kept
// between calls. A missing panel or widget is not reported: writes do nothing, and reads answer
// null, an empty string, 0, false or -1.
class WidgetUtils final : public CPMUnknown<IQVWidgetUtils> {
public:
    using CPMUnknown::CPMUnknown;

    InterfacePtr<IWidget> QueryWidget(WidgetID widget) const override {
        return InterfacePtr<IWidget>::Share(Find(widget));
    }

    void ShowWidget(WidgetID widget, bool show) override {
        if (IWidget* found = Find(widget))
            found->SetShown(show);
    }
    void EnableWidget(WidgetID widget, bool enable) override {
        if (IWidget* found = Find(widget))
            found->SetEnabled(enable);
    }

    void SetWidgetText(WidgetID widget, const PMString& text, Notification notification) override {
        if (IWidget* found = Find(widget))
            found->SetText(text, notification);
    }
    PMString GetWidgetText(WidgetID widget) const override {
        const IWidget* found = Find(widget);
        return found ? found->GetText() : PMString();
    }
    // Text that is not a number reads as 0.0, the same as a missing widget or a real zero; a
    // caller that must tell these apart has to read the text.
    PMReal GetWidgetValue(WidgetID widget) const override {
        return GetWidgetText(widget).ToDouble().value_or(0.0);
    }
    void SetWidgetValue(WidgetID widget, PMReal value, Notification notification) override {
        SetWidgetText(widget, PMString::FromNumber(value), notification);
    }

    // A mixed box answers false, just as an unchecked one does.
    bool GetCheckBoxState(WidgetID widget) const override {
        const IWidget* found = Find(widget);
        return found && found->GetState() == CheckState::On;
    }
    void SetCheckBoxState(WidgetID widget, bool on, Notification notification) override {
        if (IWidget* found = Find(widget))
            found->SetState(on ? CheckState::On : CheckState::Off, notification);
    }
    void SetMixedState(WidgetID widget) override {
        if (IWidget* found = Find(widget))
            found->SetState(CheckState::Mixed);
    }

    void ClearList(WidgetID widget) override { TrimList(widget, 0); }
    // The count is the number of entries to keep: 2 keeps entries 0 and 1 and removes the rest,
    // and 0 empties the list, as ClearList does.
    void TrimList(WidgetID widget, int32 count) override {
        if (IWidget* found = Find(widget))
            found->RemoveEntriesFrom(count);
    }
    void SetListItems(WidgetID widget, const std::vector<PMString>& items) override {
        if (IWidget* found = Find(widget))
            found->SetEntries(items);
    }
    // Items go in one by one in their given order, each with index -1, which the adding methods
    // pass for a new last entry.
    void AddListItems(WidgetID widget, const std::vector<PMString>& items) override {
        for (const auto& item : items)
            InsertListItem(widget, item, -1);
    }
    void AddListItemsUTF8(WidgetID widget, const std::vector<std::string>& items) override {
        for (const auto& item : items)
            InsertListItem(widget, PMString(item), -1);
    }
    // A separator is inserted like any other item, with a dash as its text.
    void AddListSeparator(WidgetID widget) override { InsertListItem(widget, PMString("-"), -1); }
    void InsertListItem(WidgetID widget, const PMString& item, int32 index) override {
        if (IWidget* found = Find(widget))
            found->InsertEntry(index, item);
    }
    int32 GetListItemCount(WidgetID widget) const override {
        const IWidget* found = Find(widget);
        return found ? found->GetEntryCount() : 0;
    }

    void SelectListIndex(WidgetID widget, int32 index, Notification notification) override {
        if (IWidget* found = Find(widget))
            found->Select(index, notification);
    }
    // Takes the first entry equal to the text: in a list of A, B, B, asking for B selects index 1.
    // Without a match the selection stays as it was and the answer is false; with one, the answer
    // is whatever Select returns.
    bool SelectListText(WidgetID widget, const PMString& text, Notification notification) override {
        IWidget* found = Find(widget);
        if (!found)
            return false;
        for (int32 index = 0; index < found->GetEntryCount(); ++index) {
            if (found->GetEntry(index) == text)
                return found->Select(index, notification);
        }
        return false;
    }
    bool SelectListTextUTF8(WidgetID widget, const std::string& text, Notification notification) override {
        return SelectListText(widget, PMString(text), notification);
    }
    int32 GetSelectedListIndex(WidgetID widget) const override {
        const IWidget* found = Find(widget);
        return found ? found->GetSelectedIndex() : -1;
    }
    PMString GetSelectedListText(WidgetID widget) const override {
        const IWidget* found = Find(widget);
        return found ? found->GetEntry(found->GetSelectedIndex()) : PMString();
    }

private:
    // The pointer is borrowed and meant for use within one call. QueryWidget wraps it in an
    // InterfacePtr for callers that keep it longer.
    IWidget* Find(WidgetID widget) const {
        const InterfacePtr<IPanelControlData> panel(Boss());
        return panel ? panel->FindWidget(widget) : nullptr;
    }
};

QV_REGISTER_IMPLEMENTATION(WidgetUtils, IQVWidgetUtils, kQVWidgetUtilsImpl)

} // namespace
} // namespace widgets
