// The attribute dialog's fields: the values the attribute allows, those its field holds in the frames'
// data source, or a text box when it allows fewer than two; OK leaves the value in the record, and sets it on
// the selected frames when asked to.
#include "rules/QVPaginationEditAttributeDialogController.h"

#include "core/api/IQVFieldDefinition.h"
#include "core/api/IQVFieldList.h"
#include "host/api/Alerts.h"
#include "host/api/Dialogs.h"
#include "host/api/Registration.h"
#include "pagination/api/IQVPaginationRuleActionList.h"
#include "rules/RuleDialogs.h"
#include "rules/RuleSelection.h"
#include "rules/RuleTexts.h"
#include "rules/WhiteSpace.h"
#include "widgets/api/IQVWidgetUtils.h"

#include <algorithm>

namespace paginationui {
namespace {

// Fills the dialog from the one record kept on its boss and writes the chosen value back to that
// record. Initialising decides which of three controls takes the value and keeps that decision,
// with the offered values, in the members. Applying reads the same control through those members,
// so it relies on initialising having run first. A list row is turned back into a value by its
// index in choices_, not by the text it shows.
class QVPaginationEditAttributeDialogController final : public CDialogController {
public:
    using CDialogController::CDialogController;

    void InitializeDialogFields() override {
        const InterfacePtr<IQVWidgetUtils> widgets(Boss());
        const auto record = OnlyRecord(Boss());
        if (!widgets || !record)
            return;
        const RuleSelection selection;
        choices_ = selection.GetAllowedValues(record->fieldName);
        // An attribute named like a field of the frames' data source offers that field's values.
        PMString error;
        const auto sourceValues = selection.GetSourceValues(record->fieldName, error);
        // An error is reported but does not end the setup: without source values the allowed ones
        // stay in choices_.
        if (!error.empty())
            CAlert::ErrorAlert(error);
        fromSource_ = false;
        if (sourceValues) {
            // The source's list replaces the allowed values even when it is empty. If the record
            // has no value either, choices_ stays empty, fromSource_ stays false and the text box
            // is shown.
            choices_ = *sourceValues;
            const PMString& value = record->conditionKey;
            // A current value the source does not hold goes in front, so that it can be selected
            // and OK keeps it: with A and B from the source and C in the record, the list is C, A,
            // B and C is chosen.
            if (!value.empty() && std::find(choices_.begin(), choices_.end(), value) == choices_.end())
                choices_.insert(choices_.begin(), value);
            fromSource_ = !choices_.empty();
        }
        const WidgetID list = fromSource_ ? kAttributeSourceValuesWidgetID : kAttributeValuesWidgetID;
        widgets->ClearList(list);
        // Stays -1, no row selected, when the record's value is not among the choices.
        int32 chosen = -1;
        for (std::size_t index = 0; index < choices_.size(); ++index) {
            widgets->InsertListItem(list, Untranslated(choices_[index]));
            if (choices_[index] == record->conditionKey)
                chosen = static_cast<int32>(index);
        }
        widgets->SelectListIndex(list, chosen);
        // An attribute with fewer than two values to choose from is typed.
        freeText_ = !fromSource_ && choices_.size() < 2;
        // Exactly one of the three controls is visible. A source list is shown even with a single
        // value, as the limit of two applies only to allowed values.
        widgets->ShowWidget(kAttributeTextWidgetID, freeText_);
        widgets->ShowWidget(kAttributeValuesWidgetID, !freeText_ && !fromSource_);
        widgets->ShowWidget(kAttributeSourceValuesWidgetID, fromSource_);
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
            const WidgetID list = fromSource_ ? kAttributeSourceValuesWidgetID : kAttributeValuesWidgetID;
            const int32 index = widgets->GetSelectedListIndex(list);
            // No selected row gives a negative index; the record then stays as it was and the
            // frames are not touched.
            if (index < 0 || index >= static_cast<int32>(choices_.size()))
                return;
            record->conditionKey = choices_[static_cast<std::size_t>(index)];
        }
        // Stored before the edit check, so the record carries the new value even when no frame is
        // changed.
        SetOnlyRecord(Boss(), *record);
        if (data->GetEdit() != 0) {
            const RuleSelection selection;
            if (selection.CanEdit())
                selection.Add(*record);
        }
    }

private:
    // Same order as the rows of the list that was filled; ApplyDialogFields uses the row number as
    // index here.
    std::vector<PMString> choices_;
    // The value is read from the text box instead of a list.
    bool freeText_ = false;
    // Tells which of the two lists was filled, and so which one to read.
    bool fromSource_ = false;
};

QV_REGISTER_IMPLEMENTATION(QVPaginationEditAttributeDialogController, IDialogController,
                           kEditAttributeDialogControllerImpl)

} // namespace

const DialogDeclaration& EditAttributeDialogDeclaration() {
    // Built on the first call and kept, so the returned reference stays valid. The three value
    // controls can share one label because only one of them is shown.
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
