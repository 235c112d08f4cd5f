#pragma once
// Reads and writes the widgets of a view by their IDs. It lives on the boss of a dialog or panel
// (bound there to kQVWidgetUtilsImpl) and finds the widgets through that boss's IPanelControlData. A
// widget that is not found is left alone, and a read answers the empty value.
//
// Changes are quiet unless Notification::Notify is passed: they do not reach the observers.

#include "host/api/InterfacePtr.h"
#include "host/api/PMString.h"
#include "widgets/api/WidgetsIDs.h"

#include <string>
#include <vector>

class IQVWidgetUtils : public IPMUnknown {
public:
    static constexpr PMIID kIID = kQVWidgetUtilsIID;

    /// The widget, for what these operations do not cover (a custom widget's own interfaces).
    virtual InterfacePtr<IWidget> QueryWidget(WidgetID widget) const = 0;

    virtual void ShowWidget(WidgetID widget, bool show) = 0;
    virtual void EnableWidget(WidgetID widget, bool enable) = 0;

    virtual void SetWidgetText(WidgetID widget, const PMString& text,
                               Notification notification = Notification::Quiet) = 0;
    virtual PMString GetWidgetText(WidgetID widget) const = 0;
    /// The number in a number box; 0 when it holds none.
    virtual PMReal GetWidgetValue(WidgetID widget) const = 0;
    virtual void SetWidgetValue(WidgetID widget, PMReal value,
                                Notification notification = Notification::Quiet) = 0;

    virtual bool GetCheckBoxState(WidgetID widget) const = 0;
    virtual void SetCheckBoxState(WidgetID widget, bool on,
                                  Notification notification = Notification::Quiet) = 0;
    /// Shows that the selection holds different values.
    virtual void SetMixedState(WidgetID widget) = 0;

    // Drop-down lists. Entries keep their texts as they stand: a string key stays a key.
    virtual void ClearList(WidgetID widget) = 0;
    /// Removes every entry after the first count.
    virtual void TrimList(WidgetID widget, int32 count) = 0;
    /// Replaces the entries.
    virtual void SetListItems(WidgetID widget, const std::vector<PMString>& items) = 0;
    /// Appends entries.
    virtual void AddListItems(WidgetID widget, const std::vector<PMString>& items) = 0;
    /// Appends entries given in UTF-8, not to be translated.
    virtual void AddListItemsUTF8(WidgetID widget, const std::vector<std::string>& items) = 0;
    /// Appends the separator line, the entry "-".
    virtual void AddListSeparator(WidgetID widget) = 0;
    /// Inserts before the index; -1 (or any index out of range) appends.
    virtual void InsertListItem(WidgetID widget, const PMString& item, int32 index = -1) = 0;
    virtual int32 GetListItemCount(WidgetID widget) const = 0;

    virtual void SelectListIndex(WidgetID widget, int32 index,
                                 Notification notification = Notification::Quiet) = 0;
    /// Selects the first entry equal to the text; false when there is none.
    virtual bool SelectListText(WidgetID widget, const PMString& text,
                                Notification notification = Notification::Quiet) = 0;
    virtual bool SelectListTextUTF8(WidgetID widget, const std::string& text,
                                    Notification notification = Notification::Quiet) = 0;
    /// -1 when nothing is chosen.
    virtual int32 GetSelectedListIndex(WidgetID widget) const = 0;
    /// The chosen entry as it stands; empty when nothing is chosen.
    virtual PMString GetSelectedListText(WidgetID widget) const = 0;
};
