// The dialog base: handlers run on a copy of their list, so that one may register or drop others.
#include "paginate/QVUIDialog.h"

// Binds change handlers to widgets and runs them when those widgets change. Registration attaches
// the boss's observer and files the handler under each dependent; Update looks the changed widget
// up there. AutoDetach walks both maps to undo the attaching, then empties them.
IWidget* QVUIDialog::FindWidget(WidgetID widget) const {
    const InterfacePtr<IPanelControlData> panel(Boss());
    return panel ? panel->FindWidget(widget) : nullptr;
}

WidgetID QVUIDialog::WidgetOf(ISubject* subject) {
    const InterfacePtr<IWidget> widget(subject);
    return widget ? widget->GetWidgetID() : WidgetID();
}

void QVUIDialog::AttachWidget(bool attach, WidgetID id) {
    IWidget* widget = FindWidget(id);
    const InterfacePtr<ISubject> subject(widget);
    const InterfacePtr<IObserver> observer(Boss());
    if (!subject || !observer)
        return;
    const PMIID protocol = widget->GetProtocol();
    if (protocol == IPMUnknown::kIID)
        return;
    const bool attached = subject->IsAttached(observer.get(), protocol);
    if (attach && !attached) {
        subject->AttachObserver(observer.get(), protocol);
    } else if (!attach && attached) {
        subject->DetachObserver(observer.get(), protocol);
    }
}

// With widget A and dependents B and C, the handler is filed under B and C only. A change of A
// does not run it unless A is listed too, and the handler receives the ID of the changed widget,
// not A.
void QVUIDialog::RegisterWidgetHandler(WidgetID widget, const ChangeHandler& handler,
                                       const std::vector<WidgetID>& dependents) {
    AttachWidget(true, widget);
    registered_[widget] = true;
    // An empty handler is never stored, since calling an empty std::function throws.
    if (!handler)
        return;
    for (const WidgetID dependent : dependents) {
        handlers_[dependent].push_back(handler);
        AttachWidget(true, dependent);
    }
}

void QVUIDialog::Update(ClassID, ISubject* subject, PMIID, void*) {
    const WidgetID widget = WidgetOf(subject);
    const auto found = handlers_.find(widget);
    if (found == handlers_.end())
        return;
    // A handler added during this loop first runs at the next change.
    const std::vector<ChangeHandler> handlers = found->second;
    for (const ChangeHandler& handler : handlers)
        handler(widget);
}

void QVUIDialog::AutoDetach() {
    for (const auto& [id, _] : registered_)
        AttachWidget(false, id);
    registered_.clear();
    for (const auto& [id, _] : handlers_)
        AttachWidget(false, id);
    handlers_.clear();
}
