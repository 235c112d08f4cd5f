// The product's editors, on the utils boss.
#include "Editors.h"
#include "host/api/Registration.h"

namespace widgets {
namespace {

// Forwards the editor calls made on the utils boss to the free functions of the same names,
// keeping no state and passing arguments and results through unchanged.
class ProductUIUtils final : public CPMUnknown<IQVProductUIUtils> {
public:
    using CPMUnknown::CPMUnknown;

    bool EditFieldOptions(IQVFieldList& fields, IQVFieldDefinition& field) override {
        // The widgets:: qualifier is needed: the bare name would find this member first and call
        // itself without end.
        return widgets::EditFieldOptions(fields, field);
    }
    FilterEditResult EditFilter(ViewFilter& filter, const IQVFieldList& fields,
                                const PMString& removeLabel) override {
        return widgets::EditFilter(filter, fields, removeLabel);
    }
    InterfacePtr<IDialog> CreateRuleEditor(ClassID ruleDialogBoss, const PMString& title) override {
        return widgets::CreateRuleEditor(ruleDialogBoss, title);
    }
};

QV_REGISTER_IMPLEMENTATION(ProductUIUtils, IQVProductUIUtils, kQVProductUIUtilsImpl)

} // namespace
} // namespace widgets
