// The action dialog's fields: the tested field typed or picked from the data source, the comparison,
// the value and the action; OK adds the action to the selected frames, or replaces the one changed.
#include "rules/QVPaginationNewActionDialogController.h"

#include "core/api/IQVFieldDefinition.h"
#include "core/api/IQVFieldList.h"
#include "host/api/Alerts.h"
#include "host/api/Commands.h"
#include "host/api/Dialogs.h"
#include "host/api/Registration.h"
#include "pagination/api/IQVPaginationRuleActionList.h"
#include "rules/RuleDialogs.h"
#include "rules/RuleSelection.h"
#include "rules/RuleTexts.h"
#include "rules/WhiteSpace.h"
#include "widgets/api/IQVWidgetUtils.h"

namespace paginationui {
namespace {

// Loads an action record into the dialog's controls, checks the field name and turns the controls
// back into a record for the selected frames. The record found at the start is kept, because a
// change is carried out as removing that one and adding the new one. Whether the field comes from
// a list or a text box is settled once during initialising, and validating and applying both
// follow it. The comparisons below are chosen by their text, so their order sets only the rows and
// the default, which is the first.
const char* const kConditions[] = {RuleConditions::kIsEmpty,     RuleConditions::kIsNotEmpty,
                                   RuleConditions::kEquals,      RuleConditions::kNotEquals,
                                   RuleConditions::kContains,    RuleConditions::kDoesNotContain,
                                   RuleConditions::kGreaterThan, RuleConditions::kLessThan};

// Initialising must come before the other two steps: it sets previous_ and fromList_, on which
// they depend.
class QVPaginationNewActionDialogController final : public CDialogController {
public:
    using CDialogController::CDialogController;

    void InitializeDialogFields() override {
        const InterfacePtr<IQVWidgetUtils> widgets(Boss());
        const auto record = OnlyRecord(Boss());
        if (!widgets || !record)
            return;
        // Copied before the user can edit anything, since ApplyDialogFields needs the unchanged
        // action to remove it.
        previous_ = *record;
        SetTextControlData(kActionFieldTextWidgetID, record->fieldName);
        widgets->SetWidgetText(kActionValueWidgetID, record->value);
        // A comparison that is not in the list, as in a record without one, falls back to the
        // first row.
        if (!widgets->SelectListText(kActionConditionWidgetID, record->conditionKey))
            widgets->SelectListIndex(kActionConditionWidgetID, 0);
        // A kind below 1 is no action: a new action starts as the first.
        widgets->SelectListIndex(kActionKindWidgetID, record->kind >= 1 ? record->kind : 1);
        // Has to follow the selection of the comparison, because it reads the selected text.
        EnableValueForCondition(*widgets);
        // With fields to choose from, the field is picked from the list.
        const std::vector<PMString> fields = FieldNames();
        fromList_ = !fields.empty();
        widgets->SetListItems(kActionFieldListWidgetID, fields);
        // A field the data source does not have is left unselected rather than replaced by another
        // one.
        if (fromList_ && !widgets->SelectListText(kActionFieldListWidgetID, record->fieldName))
            widgets->SelectListIndex(kActionFieldListWidgetID, -1);
        widgets->ShowWidget(kActionFieldTextWidgetID, !fromList_);
        widgets->ShowWidget(kActionFieldListWidgetID, fromList_);
    }

    WidgetID ValidateDialogFields() override {
        // A name of nothing but white space counts as missing. ApplyDialogFields does not test the
        // name again.
        if (StripWhiteSpace(FieldName()).empty()) {
            CAlert::ErrorAlert(view::Key("0x92100kQVPaginationErrorEnterFieldNameStringKey"));
            return kActionFieldTextWidgetID;
        }
        return {};
    }

    void ApplyDialogFields(WidgetID) override {
        const InterfacePtr<IQVWidgetUtils> widgets(Boss());
        const InterfacePtr<IQVRuleDialogData> data(Boss());
        if (!widgets || !data)
            return;
        QVPaginationRuleAction record;
        record.fieldName = Untranslated(FieldName());
        record.value = Untranslated(StripWhiteSpace(widgets->GetWidgetText(kActionValueWidgetID)));
        record.conditionKey = Untranslated(widgets->GetSelectedListText(kActionConditionWidgetID));
        const int32 kind = widgets->GetSelectedListIndex(kActionKindWidgetID);
        // Row 0 and no selection are not actions, so the former kind is kept, or 1 if there was
        // none. With row 0 selected, a previous kind of 3 gives 3 and a previous kind of 0 gives
        // 1.
        record.kind = static_cast<int16>(kind >= 1 ? kind : previous_.kind >= 1 ? previous_.kind : 1);
        const RuleSelection selection;
        // Tested before the sequence begins and before the dialog's record is replaced, so a
        // selection that cannot be edited leaves both alone.
        if (!selection.CanEdit())
            return;
        // A changed action is the old one taken away and the new one added: one step to undo, and
        // when the new one cannot be added the old one stays.
        AbortableSequence sequence(view::Key("0x92100kQVPaginationUIChangeActionKey"));
        // Any other edit only adds. The removal must stay inside the sequence, or it could not be
        // taken back with a failed addition.
        if (data->GetEdit() == static_cast<int32>(ActionEdit::Change))
            selection.Remove(previous_);
        SetOnlyRecord(Boss(), record);
        if (selection.Add(record))
            sequence.MarkSucceeded();
    }

private:
    /// The fields of the data source the selection belongs to; none without one.
    static std::vector<PMString> FieldNames() {
        std::vector<PMString> names;
        const auto source = RuleSelection().QueryDataSource();
        const InterfacePtr<IQVFieldList> fields(source.get());
        // Without a field list the loop does not run and the result is empty, which makes the
        // dialog show the text box.
        for (int32 index = 0; fields && index < fields->GetCount(); ++index)
            names.push_back(Untranslated(fields->GetFieldDefinition(index)->GetName()));
        return names;
    }

    // The one place that knows which control holds the field, so that validating and applying read
    // the same one.
    PMString FieldName() const {
        const InterfacePtr<IQVWidgetUtils> widgets(Boss());
        if (fromList_ && widgets)
            return widgets->GetSelectedListText(kActionFieldListWidgetID);
        return GetTextControlData(kActionFieldTextWidgetID);
    }

    // The action as it was when the dialog opened.
    QVPaginationRuleAction previous_;
    // True when the data source offered at least one field and the list is shown in place of the
    // text box.
    bool fromList_ = false;
};

QV_REGISTER_IMPLEMENTATION(QVPaginationNewActionDialogController, IDialogController,
                           kNewActionDialogControllerImpl)

} // namespace

const DialogDeclaration& NewActionDialogDeclaration() {
    // The lambda runs once, on the first call; later calls return the same declaration with the
    // same rows.
    static const DialogDeclaration declaration = [] {
        std::vector<PMString> conditions;
        for (const char* key : kConditions)
            conditions.push_back(view::Key(key));
        // The action list's index is the kind; entry 0 stands for no action.
        std::vector<PMString> kinds{view::Key("0x92100kQVPaginationUIChooseActionKey")};
        // The order is part of the data: a record stores the row number as its kind, so Bring to
        // Front is 1, Hide is 4 and Keep with Next is 7. Putting an entry in between would give
        // the kinds after it another meaning.
        for (const char* key : {"0x92100kQVPaginationUIBringToFrontKey", "0x92100kQVPaginationUIDeleteKey",
                                "0x92100kQVPaginationUIIgnoreKey", "0x92100kQVPaginationUIHideKey",
                                "0x92100kQVPaginationUIShowKey", "0x92100kQVPaginationUISendToBackKey",
                                "0x92100kQVPaginationUIKeepWithNextKey"})
            kinds.push_back(view::Key(key));
        return DialogDeclaration{
            view::Key("0x92100kQVPaginationUIActionDialogTitleKey"),
            view::Column(
                {view::TextEdit(kActionFieldTextWidgetID, "0x92100kQVPaginationUIWhenFieldKey"),
                 view::DropDownList(kActionFieldListWidgetID, "0x92100kQVPaginationUIWhenFieldKey"),
                 view::DropDownList(kActionConditionWidgetID, "", conditions),
                 view::TextEdit(kActionValueWidgetID, "0x92100kQVPaginationUIValueKey"),
                 view::DropDownList(kActionKindWidgetID, "0x92100kQVPaginationUIThenKey", kinds),
                 view::Row({view::Button(kOKButtonWidgetID, "0x92100kQVPaginationUIOKKey"),
                            view::Button(kCancelButtonWidgetID, "0x92100kQVPaginationUICancelKey")})})};
    }();
    return declaration;
}

// Works from the comparison selected at the time of the call. The controller calls it while
// filling the dialog and the observer after each change, so both follow the same rule.
void EnableValueForCondition(IQVWidgetUtils& widgets) {
    widgets.EnableWidget(kActionValueWidgetID,
                         ConditionTakesValue(widgets.GetSelectedListText(kActionConditionWidgetID)));
}

} // namespace paginationui
