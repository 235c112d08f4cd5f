// The filter editor: a small modal dialog on a record filter's conditions and how they combine. A
// condition is added from a field, a comparison and a value, and removed by choosing it; a third
// button takes the filter away altogether.
#include "Editors.h"
#include "host/api/Dialogs.h"
#include "host/api/Registration.h"
#include "widgets/api/IQVWidgetUtils.h"

#include <array>

namespace widgets {
namespace {

constexpr PMIID kFilterEditorDataIID{0x8CC14};

/// The filter the dialog edits, the fields it may test, and how the dialog closed.
class IFilterEditorData : public IPMUnknown {
public:
    static constexpr PMIID kIID = kFilterEditorDataIID;

    ViewFilter filter;
    std::vector<PMString> fields;
    PMString removeLabel;
    FilterEditResult result = FilterEditResult::Cancelled;
};

class FilterEditorData final : public CPMUnknown<IFilterEditorData> {
public:
    using CPMUnknown::CPMUnknown;
};

/// The comparisons in the order of ConditionOperator, as the drop-down lists them.
constexpr std::array<const char*, 11> kOperatorKeys{
    "kQVConditionGreaterKey",     "kQVConditionGreaterOrEqualKey", "kQVConditionLessKey",
    "kQVConditionLessOrEqualKey", "kQVConditionNotEqualKey",       "kQVConditionEqualKey",
    "kQVConditionContainsKey",    "kQVConditionDoesNotContainKey", "kQVConditionMatchesKey",
    "kQVConditionIsEmptyKey",     "kQVConditionIsNotEmptyKey"};

bool TakesValue(ConditionOperator op) {
    return op != ConditionOperator::IsEmpty && op != ConditionOperator::IsNotEmpty;
}

PMString Untranslated(PMString text) {
    text.SetTranslatable(false);
    return text;
}

/// A condition as the list shows it: Price is greater than '10'.
PMString Describe(const ViewCondition& condition) {
    PMString text = condition.field;
    text += " ";
    text += view::Key(kOperatorKeys[static_cast<std::size_t>(condition.op)]).Translate();
    if (TakesValue(condition.op)) {
        text += " '";
        text += condition.value;
        text += "'";
    }
    return Untranslated(text);
}

DialogDeclaration Declaration(const PMString& removeLabel) {
    using namespace view;
    std::vector<PMString> operators;
    operators.reserve(std::size(kOperatorKeys));
    for (const char* key : kOperatorKeys)
        operators.push_back(Key(key));
    auto remove = Button(kFilterRemoveFilterWidgetID, "");
    remove.label = removeLabel;
    remove.label.SetTranslatable(true);
    return {Key("kQVFilterEditorTitleKey"),
            Column({RadioGroup(kFilterMatchGroupWidgetID,
                               {RadioButton(kFilterMatchAllWidgetID, "kQVFilterMatchAllKey"),
                                RadioButton(kFilterMatchAnyWidgetID, "kQVFilterMatchAnyKey")}),
                    Row({DropDownList(kFilterFieldWidgetID, "kQVFilterFieldKey"),
                         DropDownList(kFilterOperatorWidgetID, "kQVFilterComparisonKey", operators),
                         TextEdit(kFilterValueWidgetID, "kQVFilterValueKey"),
                         Button(kFilterAddWidgetID, "kQVFilterAddKey")}),
                    Row({DropDownList(kFilterConditionsWidgetID, "kQVFilterConditionsKey"),
                         Button(kFilterRemoveConditionWidgetID, "kQVFilterRemoveConditionKey")}),
                    Row({remove, Button(kOKButtonWidgetID, "kQVOKKey"),
                         Button(kCancelButtonWidgetID, "kQVCancelKey")})})};
}

/// Shows the conditions and enables what applies to them.
void Refresh(IQVWidgetUtils& widgets, const IFilterEditorData& data) {
    std::vector<PMString> conditions;
    for (const ViewCondition& condition : data.filter.conditions)
        conditions.push_back(Describe(condition));
    widgets.SetListItems(kFilterConditionsWidgetID, conditions);
    widgets.SelectListIndex(kFilterConditionsWidgetID, conditions.empty() ? -1 : 0);
    widgets.EnableWidget(kFilterRemoveConditionWidgetID, !conditions.empty());
    const int32 op = widgets.GetSelectedListIndex(kFilterOperatorWidgetID);
    widgets.EnableWidget(kFilterValueWidgetID, op < 0 || TakesValue(static_cast<ConditionOperator>(op)));
    widgets.EnableWidget(kFilterAddWidgetID,
                         widgets.GetSelectedListIndex(kFilterFieldWidgetID) >= 0 && op >= 0);
}

class FilterEditorController final : public CDialogController {
public:
    using CDialogController::CDialogController;

    void InitializeDialogFields() override {
        const InterfacePtr<IFilterEditorData> data(Boss());
        const InterfacePtr<IQVWidgetUtils> widgets(Boss());
        if (!data || !widgets)
            return;
        std::vector<PMString> fields;
        for (const PMString& field : data->fields)
            fields.push_back(Untranslated(field));
        widgets->SetListItems(kFilterFieldWidgetID, fields);
        widgets->SelectListIndex(kFilterFieldWidgetID, fields.empty() ? -1 : 0);
        widgets->SelectListIndex(kFilterOperatorWidgetID, static_cast<int32>(ConditionOperator::Equal));
        widgets->SetCheckBoxState(data->filter.match == ConditionMatch::Any ? kFilterMatchAnyWidgetID
                                                                            : kFilterMatchAllWidgetID,
                                  true);
        Refresh(*widgets, *data);
    }

    void ApplyDialogFields(WidgetID closingWidget) override {
        const InterfacePtr<IFilterEditorData> data(Boss());
        const InterfacePtr<IQVWidgetUtils> widgets(Boss());
        if (!data || !widgets)
            return;
        if (closingWidget == kFilterRemoveFilterWidgetID) {
            data->result = FilterEditResult::Removed;
            return;
        }
        data->filter.match =
            widgets->GetCheckBoxState(kFilterMatchAnyWidgetID) ? ConditionMatch::Any : ConditionMatch::All;
        data->filter.enabled = !data->filter.conditions.empty();
        data->result = FilterEditResult::Applied;
    }
};

class FilterEditorObserver final : public CDialogObserver {
public:
    using CDialogObserver::CDialogObserver;

    void AutoAttach() override {
        for (const WidgetID id : {kFilterFieldWidgetID, kFilterOperatorWidgetID, kFilterAddWidgetID,
                                  kFilterRemoveConditionWidgetID, kFilterRemoveFilterWidgetID})
            AttachToWidget(id);
    }

    void Update(ClassID, ISubject* subject, PMIID, void*) override {
        const InterfacePtr<IFilterEditorData> data(Boss());
        const InterfacePtr<IQVWidgetUtils> widgets(Boss());
        if (!data || !widgets)
            return;
        const WidgetID widget = WidgetOf(subject);
        if (widget == kFilterAddWidgetID) {
            const int32 field = widgets->GetSelectedListIndex(kFilterFieldWidgetID);
            const int32 op = widgets->GetSelectedListIndex(kFilterOperatorWidgetID);
            if (field < 0 || op < 0)
                return;
            const auto comparison = static_cast<ConditionOperator>(op);
            data->filter.conditions.push_back(
                {data->fields[static_cast<std::size_t>(field)], comparison,
                 TakesValue(comparison) ? Untranslated(widgets->GetWidgetText(kFilterValueWidgetID))
                                        : PMString()});
        } else if (widget == kFilterRemoveConditionWidgetID) {
            const int32 chosen = widgets->GetSelectedListIndex(kFilterConditionsWidgetID);
            auto& conditions = data->filter.conditions;
            if (chosen < 0 || chosen >= static_cast<int32>(conditions.size()))
                return;
            conditions.erase(conditions.begin() + chosen);
        } else if (widget == kFilterRemoveFilterWidgetID) {
            if (const InterfacePtr<IDialog> dialog{Boss()})
                dialog->Confirm(kFilterRemoveFilterWidgetID);
            return;
        }
        Refresh(*widgets, *data);
    }
};

QV_REGISTER_IMPLEMENTATION(FilterEditorData, IFilterEditorData, kQVFilterEditorDataImpl)
QV_REGISTER_IMPLEMENTATION(FilterEditorController, IDialogController, kQVFilterEditorControllerImpl)
QV_REGISTER_IMPLEMENTATION(FilterEditorObserver, IObserver, kQVFilterEditorObserverImpl)

} // namespace

PMIID FilterEditorDataIID() {
    return kFilterEditorDataIID;
}

FilterEditResult EditFilter(ViewFilter& filter, const IQVFieldList& fields, const PMString& removeLabel) {
    const auto dialog = CreateModalDialog(kQVFilterEditorDialogBoss, Declaration(removeLabel));
    const InterfacePtr<IFilterEditorData> data(dialog);
    if (!data)
        return FilterEditResult::Cancelled;
    data->filter = filter;
    for (int32 index = 0; index < fields.GetCount(); ++index) {
        if (const IQVFieldDefinition* field = fields.GetFieldDefinition(index))
            data->fields.push_back(field->GetName());
    }
    if (dialog->RunModal() != DialogOutcome::Confirmed)
        return FilterEditResult::Cancelled;
    if (data->result == FilterEditResult::Applied)
        filter = data->filter;
    return data->result;
}

} // namespace widgets
