// The attribute dialog's fields: the values the attribute allows, or a text box when it allows fewer
// than two; OK leaves the value in the record, and sets it on the selected frames when asked to.
#include "rules/QVPaginationEditAttributeDialogController.h"

#include "WhiteSpace.h"
#include "core/api/IQVFieldDefinition.h"
#include "core/api/IQVFieldList.h"
#include "host/api/Alerts.h"
#include "host/api/Dialogs.h"
#include "host/api/Registration.h"
#include "pagination/api/IQVPaginationRuleActionList.h"
#include "rules/RuleDialogs.h"
#include "rules/RuleSelection.h"
#include "rules/RuleTexts.h"
#include "widgets/api/IQVWidgetUtils.h"

namespace paginationui {
namespace {

class QVPaginationEditAttributeDialogController final : public CDialogController {
public:
    using CDialogController::CDialogController;

    void InitializeDialogFields() override {
        const InterfacePtr<IQVWidgetUtils> widgets(Boss());
        const auto record = OnlyRecord(Boss());
        if (!widgets || !record)
            return;
        choices_ = RuleSelection().GetAllowedValues(record->fieldName);
        widgets->ClearList(kAttributeValuesWidgetID);
        int32 chosen = -1;
        for (std::size_t index = 0; index < choices_.size(); ++index) {
            widgets->InsertListItem(kAttributeValuesWidgetID, Untranslated(choices_[index]));
            if (choices_[index] == record->conditionKey)
                chosen = static_cast<int32>(index);
        }
        widgets->SelectListIndex(kAttributeValuesWidgetID, chosen);
        // An attribute with fewer than two values to choose from is typed.
        freeText_ = choices_.size() < 2;
        widgets->ShowWidget(kAttributeTextWidgetID, freeText_);
        widgets->ShowWidget(kAttributeValuesWidgetID, !freeText_);
        widgets->ShowWidget(kAttributeSourceValuesWidgetID, false);
        widgets->SetWidgetText(kAttributeNameWidgetID, view::Key(record->fieldName.ToUTF8().c_str()));
        widgets->SetWidgetText(kAttributeTextWidgetID, record->conditionKey);
    }

    void ApplyDialogFields(WidgetID) override {
        const InterfacePtr<IQVWidgetUtils> widgets(Boss());
        const InterfacePtr<IQVRuleDialogData> data(Boss());
        auto record = OnlyRecord(Boss());
        if (!widgets || !data || !record)
            return;
        if (freeText_) {
            record->conditionKey = Untranslated(widgets->GetWidgetText(kAttributeTextWidgetID));
        } else {
            const int32 index = widgets->GetSelectedListIndex(kAttributeValuesWidgetID);
            if (index < 0 || index >= static_cast<int32>(choices_.size()))
                return;
            record->conditionKey = choices_[static_cast<std::size_t>(index)];
        }
        SetOnlyRecord(Boss(), *record);
        if (data->GetEdit() != 0) {
            const RuleSelection selection;
            if (selection.CanEdit())
                selection.Add(*record);
        }
    }

private:
    std::vector<PMString> choices_;
    bool freeText_ = false;
};

QV_REGISTER_IMPLEMENTATION(QVPaginationEditAttributeDialogController, IDialogController,
                           kEditAttributeDialogControllerImpl)

} // namespace

const DialogDeclaration& EditAttributeDialogDeclaration() {
    static const DialogDeclaration declaration{
        view::Key("0x92100kQVPaginationUIAttributeDialogTitleKey"),
        view::Column({view::StaticText(kAttributeNameWidgetID, ""),
                      view::DropDownList(kAttributeValuesWidgetID, "0x92100kQVPaginationUIValueKey"),
                      view::DropDownList(kAttributeSourceValuesWidgetID, "0x92100kQVPaginationUIValueKey"),
                      view::TextEdit(kAttributeTextWidgetID, "0x92100kQVPaginationUIValueKey"),
                      view::Row({view::Button(kOKButtonWidgetID, "0x92100kQVPaginationUIOKKey"),
                                 view::Button(kCancelButtonWidgetID, "0x92100kQVPaginationUICancelKey")})})};
    return declaration;
}

} // namespace paginationui
