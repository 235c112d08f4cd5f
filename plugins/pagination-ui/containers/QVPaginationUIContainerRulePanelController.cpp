// Moves the container-rule panel's label and minimum sizes when the rule editor opens and when it is
// confirmed; every other field is written as soon as its widget changes.
#include "containers/ContainerRulePanelParts.h"
#include "host/api/Registration.h"

namespace paginationui {
namespace {

using namespace containerrulepanel;

PMString SizeText(PMReal value) {
    return value <= 1e-8 ? PMString() : PMString::FromNumber(value);
}

/// Moves the label and the sizes when the editor opens and when it is confirmed.
class QVPaginationUIContainerRulePanelController final : public CPMUnknown<IDialogController> {
public:
    using CPMUnknown::CPMUnknown;

    void InitializeDialogFields() override {
        const auto settings = FindRuleSettings(Boss());
        const InterfacePtr<IPanelControlData> panel{Boss()};
        if (!settings || !panel)
            return;
        const RuleContainerSettings& values = settings->GetSettings();
        const auto set = [&](WidgetID id, const PMString& text) {
            if (IWidget* widget = panel->FindWidget(id))
                widget->SetText(text);
        };
        set(kLabelText, values.labelText);
        set(kMinimumHeight, SizeText(values.minimumHeight));
        set(kMinimumWidth, SizeText(values.minimumWidth));
    }
    WidgetID ValidateDialogFields() override { return {}; }
    void ApplyDialogFields(WidgetID) override {
        const auto settings = FindRuleSettings(Boss());
        const InterfacePtr<IPanelControlData> panel{Boss()};
        if (!settings || !panel)
            return;
        RuleContainerSettings values = settings->GetSettings();
        const auto text = [&](WidgetID id) {
            IWidget* widget = panel->FindWidget(id);
            return widget ? widget->GetText() : PMString();
        };
        values.labelText = text(kLabelText);
        values.minimumHeight = text(kMinimumHeight).ToDouble().value_or(0);
        values.minimumWidth = text(kMinimumWidth).ToDouble().value_or(0);
        settings->SetSettings(values);
    }
};

QV_REGISTER_IMPLEMENTATION(QVPaginationUIContainerRulePanelController, IDialogController,
                           kContainerRulePanelControllerImpl)

} // namespace
} // namespace paginationui
