#pragma once
// The base of this plug-in's dialog controllers: change handlers bound to widgets, and the attaching of
// the dialog's observer to them.

#include "host/api/CPMUnknown.h"
#include "host/api/Widgets.h"
#include "paginate/IQVUIDialog.h"

#include <functional>
#include <map>
#include <vector>

class QVUIDialog : public CPMUnknown<IQVUIDialog> {
public:
    using ChangeHandler = std::function<void(const WidgetID&)>;
    using CPMUnknown::CPMUnknown;

    /// Runs the handlers registered for the changed widget, in registration order.
    void Update(ClassID change, ISubject* subject, PMIID protocol, void* changedBy) override;
    void AutoAttach() override {}
    /// Detaches from every widget of the handler lists and forgets them.
    void AutoDetach() override;
    void InitializeFields() override {}
    WidgetID ValidateFields() override { return {}; }
    void ApplyFields(WidgetID) override {}

protected:
    /// Attaches to the widget; then, with a handler, attaches to each dependent and runs the handler
    /// when it changes. Without a handler the dependents are left alone.
    void RegisterWidgetHandler(WidgetID widget, const ChangeHandler& handler,
                               const std::vector<WidgetID>& dependents);
    /// Attaches or detaches the dialog's observer under the widget's own protocol, once.
    void AttachWidget(bool attach, WidgetID widget);
    /// The widget of the dialog's view, or null.
    IWidget* FindWidget(WidgetID widget) const;
    /// The ID of the widget behind a changed subject; WidgetID() when it is none.
    static WidgetID WidgetOf(ISubject* subject);

private:
    std::map<WidgetID, std::vector<ChangeHandler>> handlers_;
    std::map<WidgetID, bool> registered_;
};
