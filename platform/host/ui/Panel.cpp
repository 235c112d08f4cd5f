// The widgets of a view: built from a declaration, found by ID; panels inside a view keep their own.
#include "host/api/ObjectModel.h"
#include "host/api/Palettes.h"
#include "host/api/Registration.h"
#include "object/Registry.h"
#include "ui/Widget.h"

#include <algorithm>

namespace host {
namespace {

// Build puts these into the registry when they are missing. Each needs the host's widget and
// subject, or Build would turn its own classes away.
const BossDefinition kWidgetClasses[] = {
    {kWidgetBoss, {{IWidget::kIID, kWidgetImpl}, {ISubject::kIID, kSubjectImpl}}},
    {kReferencePointWidgetBoss,
     {{IWidget::kIID, kWidgetImpl},
      {ISubject::kIID, kSubjectImpl},
      {IReferencePointData::kIID, kReferencePointDataImpl},
      {IReferencePointHandler::kIID, kReferencePointHandlerImpl}}},
};

// The interface alone is not enough: Build works on the host's Widget class, so the implementation
// bound to it has to match as well.
bool Binds(const std::vector<InterfaceBinding>& interfaces, PMIID iid, ImplementationID implementation) {
    return std::any_of(interfaces.begin(), interfaces.end(), [&](const InterfaceBinding& binding) {
        return binding.iid == iid && binding.implementation == implementation;
    });
}

/// The class a declared widget is made of: its own, or the host's for its kind.
ClassID ClassOf(const WidgetDeclaration& declaration) {
    // For a Panel the declared class names the boss of the panel inside, so the widget that holds
    // it is made from the host's class.
    if (declaration.widgetClass && declaration.kind != WidgetKind::Panel)
        return declaration.widgetClass;
    return declaration.kind == WidgetKind::ReferencePoint ? kReferencePointWidgetBoss : kWidgetBoss;
}

// Declared ahead because the two call each other: Build makes embedded panels through BuildPanel,
// which comes back to Build for their views.
InterfacePtr<IPMUnknown> BuildPanel(ClassID panelBoss, Widget& host);

/// A new live widget and its children, or null when a class cannot carry the host's widget.
InterfacePtr<IWidget> Build(const WidgetDeclaration& declaration, Widget* parent, IPMUnknown* owner) {
    auto& registry = Registry::Instance();
    for (const BossDefinition& definition : kWidgetClasses) {
        if (!registry.FindClass(definition.id))
            registry.AddClass(definition);
    }
    // ClassOf would quietly fall back to the plain widget class, so a custom widget without a
    // class is turned away first.
    if (declaration.kind == WidgetKind::Custom && !declaration.widgetClass)
        return {};
    const ClassID id = ClassOf(declaration);
    const auto* interfaces = registry.FindClass(id);
    if (!interfaces || !Binds(*interfaces, IWidget::kIID, kWidgetImpl) ||
        !Binds(*interfaces, ISubject::kIID, kSubjectImpl))
        return {};
    auto widget = CreateObject<IWidget>(id);
    auto* implementation = dynamic_cast<Widget*>(widget.get());
    if (!implementation)
        return {};
    implementation->Declare(declaration, parent);
    implementation->SetOwner(owner);
    if (declaration.kind == WidgetKind::Panel) {
        // The panel brings its own view, so children declared on a Panel widget are not built.
        auto panel = BuildPanel(declaration.widgetClass, *implementation);
        if (!panel)
            return {};
        implementation->SetEmbeddedPanel(std::move(panel));
        return widget;
    }
    // One child that cannot be built fails the whole tree, and what was made so far is released on
    // return.
    for (const auto& childDeclaration : declaration.children) {
        auto child = Build(childDeclaration, implementation, owner);
        if (!child)
            return {};
        // Read before the move, since the local pointer is empty afterwards.
        auto* childImplementation = dynamic_cast<Widget*>(child.get());
        implementation->AdoptChild(std::move(child), *childImplementation);
    }
    return widget;
}

class PanelControlData final : public CPMUnknown<IPanelControlData> {
public:
    using CPMUnknown::CPMUnknown;

    ErrorCode BuildView(const WidgetDeclaration& view) override {
        auto root = Build(view, nullptr, Boss());
        if (!root)
            return kFailure;
        // Replaced only after the new tree is complete, so a failed build leaves the earlier view
        // in place.
        root_ = std::move(root);
        // In an embedded panel the new root becomes a child of the holding widget, which lets
        // searches and parent walks cross between the two views.
        if (host_)
            host_->AdoptChild(root_, *Root());
        return kSuccess;
    }
    IWidget* GetRootWidget() const override { return root_.get(); }
    IWidget* FindWidget(WidgetID id) const override { return root_ && id ? root_->FindWidget(id) : nullptr; }

    Widget* Root() const { return dynamic_cast<Widget*>(root_.get()); }
    // The widget that holds this panel, or null for an outermost one. Not counted as a reference.
    Widget* host_ = nullptr;

private:
    InterfacePtr<IWidget> root_;
};

QV_REGISTER_IMPLEMENTATION(PanelControlData, IPanelControlData, kPanelControlDataImpl)

/// A panel's boss inside another view: its view built and shown as the holding widget's child.
InterfacePtr<IPMUnknown> BuildPanel(ClassID panelBoss, Widget& host) {
    auto creator = CreateObject<IPanelCreator>(panelBoss);
    const InterfacePtr<IPanelControlData> panel(creator);
    auto* implementation = dynamic_cast<PanelControlData*>(panel.get());
    if (!implementation)
        return {};
    // Must be set before BuildView, which reads it to attach the root to the holding widget.
    implementation->host_ = &host;
    if (panel->BuildView(creator->GetPanelDeclaration().view) != kSuccess)
        return {};
    return InterfacePtr<IPMUnknown>(creator);
}

} // namespace

PanelLinks LinksOf(const IPMUnknown* boss) {
    const InterfacePtr<IPanelControlData> panel(boss);
    // Both links are null for a boss that is not a panel. For a panel the root is null until its
    // view is built, and the host is null unless it sits inside another view.
    const auto* implementation = dynamic_cast<const PanelControlData*>(panel.get());
    return implementation ? PanelLinks{implementation->Root(), implementation->host_} : PanelLinks{};
}

} // namespace host
