// The action and attribute dialogs, their views and their openers.
#include "rules/RuleDialogs.h"

#include "WhiteSpace.h"
#include "core/api/IQVFieldDefinition.h"
#include "core/api/IQVFieldList.h"
#include "host/api/Alerts.h"
#include "host/api/Dialogs.h"
#include "host/api/Registration.h"
#include "pagination/api/IQVPaginationRuleActionList.h"
#include "rules/RuleSelection.h"
#include "rules/RuleTexts.h"
#include "widgets/api/IQVWidgetUtils.h"

#include <algorithm>

namespace paginationui {
namespace {

const char* const kConditions[] = {RuleConditions::kIsEmpty,     RuleConditions::kIsNotEmpty,
                                   RuleConditions::kEquals,      RuleConditions::kNotEquals,
                                   RuleConditions::kContains,    RuleConditions::kDoesNotContain,
                                   RuleConditions::kGreaterThan, RuleConditions::kLessThan};

PMString Key(const char* key) {
    return view::Key(key);
}

PMString Untranslated(PMString text) {
    text.SetTranslatable(false);
    return text;
}

const DialogDeclaration& ActionDialogDeclaration() {
    static const DialogDeclaration declaration = [] {
        std::vector<PMString> conditions;
        for (const char* key : kConditions)
            conditions.push_back(Key(key));
        // The action list's index is the kind; entry 0 stands for no action.
        std::vector<PMString> kinds{Key("0x92100kQVPaginationUIChooseActionKey")};
        for (const char* key : {"0x92100kQVPaginationUIBringToFrontKey", "0x92100kQVPaginationUIDeleteKey",
                                "0x92100kQVPaginationUIIgnoreKey", "0x92100kQVPaginationUIHideKey",
                                "0x92100kQVPaginationUIShowKey", "0x92100kQVPaginationUISendToBackKey",
                                "0x92100kQVPaginationUIKeepWithNextKey"})
            kinds.push_back(Key(key));
        return DialogDeclaration{
            Key("0x92100kQVPaginationUIActionDialogTitleKey"),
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

const DialogDeclaration& AttributeDialogDeclaration() {
    static const DialogDeclaration declaration{
        Key("0x92100kQVPaginationUIAttributeDialogTitleKey"),
        view::Column({view::StaticText(kAttributeNameWidgetID, ""),
                      view::DropDownList(kAttributeValuesWidgetID, "0x92100kQVPaginationUIValueKey"),
                      view::DropDownList(kAttributeSourceValuesWidgetID, "0x92100kQVPaginationUIValueKey"),
                      view::TextEdit(kAttributeTextWidgetID, "0x92100kQVPaginationUIValueKey"),
                      view::Row({view::Button(kOKButtonWidgetID, "0x92100kQVPaginationUIOKKey"),
                                 view::Button(kCancelButtonWidgetID, "0x92100kQVPaginationUICancelKey")})})};
    return declaration;
}

class RuleDialogData final : public CPMUnknown<IQVRuleDialogData> {
public:
    using CPMUnknown::CPMUnknown;

    int32 GetEdit() const override { return edit_; }
    void SetEdit(int32 edit) override { edit_ = edit; }
    int32 GetDisplayMode() const override { return mode_; }
    void SetDisplayMode(int32 mode) override { mode_ = mode; }

private:
    int32 edit_ = 0;
    int32 mode_ = 0;
};

/// The one record a dialog's boss holds; none when it holds another number.
std::optional<QVPaginationRuleAction> OnlyRecord(const IPMUnknown* boss) {
    const InterfacePtr<IQVPaginationRuleActionList> list(boss);
    if (!list || list->GetCount() != 1)
        return std::nullopt;
    return list->GetNth(0);
}

void SetOnlyRecord(const IPMUnknown* boss, const QVPaginationRuleAction& record) {
    if (const InterfacePtr<IQVPaginationRuleActionList> list{boss}) {
        list->Clear();
        list->Append(record);
    }
}

class QVPaginationNewActionDialogController final : public CDialogController {
public:
    using CDialogController::CDialogController;

    void InitializeDialogFields() override {
        const InterfacePtr<IQVWidgetUtils> widgets(Boss());
        const auto record = OnlyRecord(Boss());
        if (!widgets || !record)
            return;
        previous_ = *record;
        SetTextControlData(kActionFieldTextWidgetID, record->fieldName);
        widgets->SetWidgetText(kActionValueWidgetID, record->value);
        if (!widgets->SelectListText(kActionConditionWidgetID, record->conditionKey))
            widgets->SelectListIndex(kActionConditionWidgetID, 0);
        // A kind below 1 is no action: a new action starts as the first.
        widgets->SelectListIndex(kActionKindWidgetID, record->kind >= 1 ? record->kind : 1);
        UpdateValueState(*widgets);
        // With fields to choose from, the field is picked from the list.
        const std::vector<PMString> fields = FieldNames();
        fromList_ = !fields.empty();
        widgets->SetListItems(kActionFieldListWidgetID, fields);
        if (fromList_ && !widgets->SelectListText(kActionFieldListWidgetID, record->fieldName))
            widgets->SelectListIndex(kActionFieldListWidgetID, -1);
        widgets->ShowWidget(kActionFieldTextWidgetID, !fromList_);
        widgets->ShowWidget(kActionFieldListWidgetID, fromList_);
    }

    WidgetID ValidateDialogFields() override {
        if (StripWhiteSpace(FieldName()).empty()) {
            CAlert::ErrorAlert(Key("0x92100kQVPaginationErrorEnterFieldNameStringKey"));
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
        record.kind = static_cast<int16>(kind >= 1 ? kind : previous_.kind >= 1 ? previous_.kind : 1);
        const RuleSelection selection;
        if (!selection.CanEdit())
            return;
        if (data->GetEdit() == static_cast<int32>(ActionEdit::Change))
            selection.Remove(previous_);
        SetOnlyRecord(Boss(), record);
        selection.Add(record);
    }

    static void UpdateValueState(IQVWidgetUtils& widgets) {
        widgets.EnableWidget(kActionValueWidgetID,
                             ConditionTakesValue(widgets.GetSelectedListText(kActionConditionWidgetID)));
    }

private:
    /// The fields of the data source the selection belongs to; none without one.
    static std::vector<PMString> FieldNames() {
        std::vector<PMString> names;
        const auto source = RuleSelection().QueryDataSource();
        const InterfacePtr<IQVFieldList> fields(source.get());
        for (int32 index = 0; fields && index < fields->GetCount(); ++index)
            names.push_back(Untranslated(fields->GetFieldDefinition(index)->GetName()));
        return names;
    }

    PMString FieldName() const {
        const InterfacePtr<IQVWidgetUtils> widgets(Boss());
        if (fromList_ && widgets)
            return widgets->GetSelectedListText(kActionFieldListWidgetID);
        return GetTextControlData(kActionFieldTextWidgetID);
    }

    QVPaginationRuleAction previous_;
    bool fromList_ = false;
};

class QVPaginationNewActionDialogObserver final : public CDialogObserver {
public:
    using CDialogObserver::CDialogObserver;

    void AutoAttach() override {
        CDialogObserver::AutoAttach();
        AttachToWidget(kActionConditionWidgetID);
    }
    void Update(ClassID change, ISubject* subject, PMIID protocol, void* changedBy) override {
        CDialogObserver::Update(change, subject, protocol, changedBy);
        const InterfacePtr<IQVWidgetUtils> widgets(Boss());
        if (widgets && WidgetOf(subject) == kActionConditionWidgetID)
            QVPaginationNewActionDialogController::UpdateValueState(*widgets);
    }
};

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

InterfacePtr<IDialog> MakeDialog(ClassID boss, const DialogDeclaration& declaration,
                                 const QVPaginationRuleAction& record, int32 edit, int32 mode) {
    InterfacePtr<IDialog> dialog = CreateModalDialog(boss, declaration);
    const InterfacePtr<IQVRuleDialogData> data(dialog.get());
    if (!dialog || !data)
        return {};
    data->SetEdit(edit);
    data->SetDisplayMode(mode);
    SetOnlyRecord(dialog.get(), record);
    return dialog;
}

QV_REGISTER_IMPLEMENTATION(RuleDialogData, IQVRuleDialogData, kRuleDialogDataImpl)
QV_REGISTER_IMPLEMENTATION(QVPaginationNewActionDialogController, IDialogController,
                           kNewActionDialogControllerImpl)
QV_REGISTER_IMPLEMENTATION(QVPaginationNewActionDialogObserver, IObserver, kNewActionDialogObserverImpl)
QV_REGISTER_IMPLEMENTATION(QVPaginationEditAttributeDialogController, IDialogController,
                           kEditAttributeDialogControllerImpl)

} // namespace

void OpenActionDialog(const QVPaginationRuleAction& record, ActionEdit edit) {
    if (const auto dialog =
            MakeDialog(kActionDialogBoss, ActionDialogDeclaration(), record, static_cast<int32>(edit), 0))
        dialog->RunModal();
}

void OpenEditAttributeDialog(QVPaginationRuleAction& record, AttributeApply apply, int32 displayMode) {
    const auto dialog = MakeDialog(kAttributeDialogBoss, AttributeDialogDeclaration(), record,
                                   static_cast<int32>(apply), displayMode);
    if (!dialog)
        return;
    const bool confirmed = dialog->RunModal() == DialogOutcome::Confirmed;
    if (apply == AttributeApply::RecordOnly && confirmed) {
        if (const auto chosen = OnlyRecord(dialog.get()))
            record = *chosen;
    }
}

} // namespace paginationui
