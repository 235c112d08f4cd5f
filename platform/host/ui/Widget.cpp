#include "ui/Widget.h"

#include "host/api/GlobalError.h"
#include "host/api/Palettes.h"
#include "host/api/Registration.h"

#include <algorithm>

namespace host {
namespace {

QV_REGISTER_IMPLEMENTATION(Widget, IWidget, kWidgetImpl)

} // namespace

Widget::~Widget() {
    for (auto& child : children_)
        child.implementation->parent_ = nullptr;
}

void Widget::Declare(const WidgetDeclaration& declaration, Widget* parent) {
    id_ = declaration.id;
    kind_ = declaration.kind;
    label_ = declaration.label;
    entries_ = declaration.entries;
    enabled_ = declaration.enabled;
    shown_ = declaration.shown;
    parent_ = parent;
}

void Widget::AdoptChild(InterfacePtr<IWidget> child, Widget& implementation) {
    implementation.parent_ = this;
    children_.push_back({std::move(child), &implementation});
}

PMIID Widget::GetProtocol() const {
    switch (kind_) {
    case WidgetKind::Button:
        return kButtonProtocol;
    case WidgetKind::TextEdit:
        return kTextEditProtocol;
    case WidgetKind::CheckBox:
    case WidgetKind::RadioButton:
        return kTriStateProtocol;
    case WidgetKind::DropDownList:
        return kDropDownListProtocol;
    case WidgetKind::ReferencePoint:
        return kReferencePointProtocol;
    default:
        return IPMUnknown::kIID;
    }
}

IWidget* Widget::GetChild(int32 index) const {
    return index >= 0 && index < GetChildCount() ? children_[static_cast<std::size_t>(index)].widget.get()
                                                 : nullptr;
}

IWidget* Widget::FindWidget(WidgetID id) const {
    if (id_ == id)
        return const_cast<Widget*>(this);
    // A panel inside the view keeps its own IDs.
    if (kind_ == WidgetKind::Panel)
        return nullptr;
    for (const auto& child : children_) {
        if (IWidget* found = child.implementation->FindWidget(id))
            return found;
    }
    return nullptr;
}

bool Widget::CanTakeInput() const {
    for (const Widget* widget = this; widget; widget = widget->parent_) {
        if (!widget->enabled_ || !widget->shown_)
            return false;
    }
    return true;
}

void Widget::Notify(ClassID change) {
    if (const InterfacePtr<ISubject> subject{this})
        subject->Change(change, GetProtocol());
}

void Widget::SetText(const PMString& text, Notification notification) {
    text_ = text;
    if (notification == Notification::Notify)
        Notify(kTextEditedChange);
}

void Widget::SetState(CheckState state, Notification notification) {
    if (kind_ == WidgetKind::RadioButton && state == CheckState::On && parent_ &&
        parent_->kind_ == WidgetKind::RadioGroup) {
        for (auto& sibling : parent_->children_) {
            Widget& other = *sibling.implementation;
            if (&other != this && other.kind_ == WidgetKind::RadioButton && other.state_ == CheckState::On)
                other.SetState(CheckState::Off, notification);
        }
    }
    state_ = state;
    if (notification == Notification::Notify)
        Notify(state == CheckState::Off ? kOffChange : kPressedOrOnChange);
}

const PMString& Widget::GetEntry(int32 index) const {
    static const PMString none;
    return index >= 0 && index < GetEntryCount() ? entries_[static_cast<std::size_t>(index)] : none;
}

void Widget::SetEntries(std::vector<PMString> entries) {
    entries_ = std::move(entries);
    selected_ = -1;
}

void Widget::InsertEntry(int32 index, const PMString& entry) {
    if (index < 0 || index >= GetEntryCount()) {
        entries_.push_back(entry);
        return;
    }
    entries_.insert(entries_.begin() + index, entry);
    if (selected_ >= index)
        ++selected_;
}

void Widget::RemoveEntriesFrom(int32 count) {
    if (count < 0)
        count = 0;
    if (count < GetEntryCount())
        entries_.resize(static_cast<std::size_t>(count));
    if (selected_ >= GetEntryCount())
        selected_ = -1;
}

bool Widget::Select(int32 index, Notification notification) {
    if (index < -1 || index >= GetEntryCount())
        return false;
    selected_ = index;
    if (notification == Notification::Notify)
        Notify(kEntryChosenChange);
    return true;
}

} // namespace host

namespace UserInput {
namespace {

host::Widget* Reachable(IWidget& widget) {
    // Only widgets that the host built take input.
    return widget.CanTakeInput() ? dynamic_cast<host::Widget*>(&widget) : nullptr;
}

} // namespace

InputResult Press(IWidget& widget) {
    const WidgetKind kind = widget.GetKind();
    if (kind != WidgetKind::Button && kind != WidgetKind::CheckBox && kind != WidgetKind::RadioButton)
        return InputResult::NotSupported;
    host::Widget* reachable = Reachable(widget);
    if (!reachable)
        return InputResult::Refused;
    if (kind == WidgetKind::Button) {
        reachable->Notify(kPressedOrOnChange);
    } else if (kind == WidgetKind::CheckBox) {
        reachable->SetState(widget.GetState() == CheckState::On ? CheckState::Off : CheckState::On,
                            Notification::Notify);
    } else {
        reachable->SetState(CheckState::On, Notification::Notify);
    }
    // What the widget's observers refused shows after the person's action, and is cleared for the next.
    ErrorUtils::ReportGlobalError();
    return InputResult::Done;
}

InputResult Type(IWidget& widget, const PMString& text) {
    if (widget.GetKind() != WidgetKind::TextEdit)
        return InputResult::NotSupported;
    host::Widget* reachable = Reachable(widget);
    if (!reachable)
        return InputResult::Refused;
    PMString typed = text;
    typed.SetTranslatable(false);
    reachable->SetText(typed, Notification::Notify);
    // What the widget's observers refused shows after the person's action, and is cleared for the next.
    ErrorUtils::ReportGlobalError();
    return InputResult::Done;
}

InputResult Pick(IWidget& widget, int32 index) {
    if (widget.GetKind() != WidgetKind::DropDownList)
        return InputResult::NotSupported;
    host::Widget* reachable = Reachable(widget);
    if (!reachable || index < 0 || index >= widget.GetEntryCount())
        return InputResult::Refused;
    reachable->Select(index, Notification::Notify);
    // What the widget's observers refused shows after the person's action, and is cleared for the next.
    ErrorUtils::ReportGlobalError();
    return InputResult::Done;
}

} // namespace UserInput
