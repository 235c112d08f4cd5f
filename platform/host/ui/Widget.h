#pragma once
// The host's live widget: the state of one declared widget, on a boss with the widget's subject.

#include "host/api/CPMUnknown.h"
#include "host/api/Widgets.h"

namespace host {

class Widget final : public CPMUnknown<IWidget> {
public:
    using CPMUnknown::CPMUnknown;
    ~Widget() override;

    /// Takes the declaration's own data; the panel adds the children.
    void Declare(const WidgetDeclaration& declaration, Widget* parent);
    void AdoptChild(InterfacePtr<IWidget> child, Widget& implementation);

    WidgetID GetWidgetID() const override { return id_; }
    WidgetKind GetKind() const override { return kind_; }
    const PMString& GetLabel() const override { return label_; }
    PMIID GetProtocol() const override;

    IWidget* GetParent() const override { return parent_; }
    int32 GetChildCount() const override { return static_cast<int32>(children_.size()); }
    IWidget* GetChild(int32 index) const override;
    IWidget* FindWidget(WidgetID id) const override;

    bool IsEnabled() const override { return enabled_; }
    void SetEnabled(bool enabled) override { enabled_ = enabled; }
    bool IsShown() const override { return shown_; }
    void SetShown(bool shown) override { shown_ = shown; }
    bool CanTakeInput() const override;

    const PMString& GetText() const override { return text_; }
    void SetText(const PMString& text, Notification notification) override;
    CheckState GetState() const override { return state_; }
    void SetState(CheckState state, Notification notification) override;

    int32 GetEntryCount() const override { return static_cast<int32>(entries_.size()); }
    const PMString& GetEntry(int32 index) const override;
    void SetEntries(std::vector<PMString> entries) override;
    void InsertEntry(int32 index, const PMString& entry) override;
    void RemoveEntriesFrom(int32 count) override;
    int32 GetSelectedIndex() const override { return selected_; }
    bool Select(int32 index, Notification notification) override;

    PMReal GetValue() const override { return value_; }
    void SetValue(PMReal value) override { value_ = value; }

    /// Tells the widget's observers under its own protocol.
    void Notify(ClassID change);

    /// The boss whose panel holds the widget's tree; not a counted reference.
    IPMUnknown* GetOwner() const { return owner_; }
    void SetOwner(IPMUnknown* owner) { owner_ = owner; }
    Widget* GetParentImplementation() const { return parent_; }
    /// The boss of the panel that a widget of kind Panel holds, or null.
    IPMUnknown* GetEmbeddedPanel() const { return embedded_.get(); }
    void SetEmbeddedPanel(InterfacePtr<IPMUnknown> panel) { embedded_ = std::move(panel); }
    /// Calls the function with the boss of every panel held below this widget, outermost first.
    template <typename Call> void ForEachEmbeddedPanel(Call call) const;

private:
    WidgetID id_;
    WidgetKind kind_ = WidgetKind::Column;
    PMString label_;
    Widget* parent_ = nullptr;
    struct Child {
        InterfacePtr<IWidget> widget;
        Widget* implementation;
    };
    std::vector<Child> children_;
    bool enabled_ = true;
    bool shown_ = true;
    PMString text_;
    CheckState state_ = CheckState::Off;
    std::vector<PMString> entries_;
    int32 selected_ = -1;
    PMReal value_ = 0.0;
    IPMUnknown* owner_ = nullptr;
    InterfacePtr<IPMUnknown> embedded_;
};

template <typename Call> void Widget::ForEachEmbeddedPanel(Call call) const {
    if (embedded_)
        call(embedded_.get());
    for (const auto& child : children_)
        child.implementation->ForEachEmbeddedPanel(call);
}

/// The panel of a boss: its root widget's implementation and the widget it sits in inside another view.
struct PanelLinks {
    Widget* root = nullptr;
    Widget* host = nullptr;
};
/// The links of the boss's IPanelControlData, or none when it has no host panel.
PanelLinks LinksOf(const IPMUnknown* boss);
/// Calls the function with every panel held inside the boss's view, outermost first.
template <typename Call> void ForEachEmbeddedPanel(const IPMUnknown* boss, Call call) {
    if (Widget* root = LinksOf(boss).root)
        root->ForEachEmbeddedPanel(call);
}

} // namespace host
