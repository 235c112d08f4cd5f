// The widgets of a view: built from a declaration, found by ID.
#include "host/api/ObjectModel.h"
#include "host/api/Registration.h"
#include "object/Registry.h"
#include "ui/Widget.h"

#include <algorithm>

namespace host {
namespace {

const BossDefinition kWidgetClass{kWidgetBoss,
                                  {{IWidget::kIID, kWidgetImpl}, {ISubject::kIID, kSubjectImpl}}};

bool Binds(const std::vector<InterfaceBinding>& interfaces, PMIID iid, ImplementationID implementation) {
    return std::any_of(interfaces.begin(), interfaces.end(), [&](const InterfaceBinding& binding) {
        return binding.iid == iid && binding.implementation == implementation;
    });
}

/// A new live widget and its children, or null when a class cannot carry the host's widget.
InterfacePtr<IWidget> Build(const WidgetDeclaration& declaration, Widget* parent) {
    auto& registry = Registry::Instance();
    if (!registry.FindClass(kWidgetBoss))
        registry.AddClass(kWidgetClass);
    const ClassID id = declaration.kind == WidgetKind::Custom ? declaration.widgetClass : kWidgetBoss;
    const auto* interfaces = registry.FindClass(id);
    if (!interfaces || !Binds(*interfaces, IWidget::kIID, kWidgetImpl) ||
        !Binds(*interfaces, ISubject::kIID, kSubjectImpl))
        return {};
    auto widget = CreateObject<IWidget>(id);
    if (!widget)
        return {};
    auto* implementation = dynamic_cast<Widget*>(widget.get());
    if (!implementation)
        return {};
    implementation->Declare(declaration, parent);
    for (const auto& childDeclaration : declaration.children) {
        auto child = Build(childDeclaration, implementation);
        if (!child)
            return {};
        auto* childImplementation = dynamic_cast<Widget*>(child.get());
        implementation->AdoptChild(std::move(child), *childImplementation);
    }
    return widget;
}

class PanelControlData final : public CPMUnknown<IPanelControlData> {
public:
    using CPMUnknown::CPMUnknown;

    ErrorCode BuildView(const WidgetDeclaration& view) override {
        auto root = Build(view, nullptr);
        if (!root)
            return kFailure;
        root_ = std::move(root);
        return kSuccess;
    }
    IWidget* GetRootWidget() const override { return root_.get(); }
    IWidget* FindWidget(WidgetID id) const override { return root_ && id ? root_->FindWidget(id) : nullptr; }

private:
    InterfacePtr<IWidget> root_;
};

QV_REGISTER_IMPLEMENTATION(PanelControlData, IPanelControlData, kPanelControlDataImpl)

} // namespace
} // namespace host
