// The field-options editor: a small modal dialog on one field's kind, key flag and decimal places.
#include "Editors.h"
#include "host/api/Dialogs.h"
#include "host/api/Registration.h"
#include "widgets/api/IQVProductUIUtils.h"
#include "widgets/api/IQVWidgetUtils.h"

#include <array>

namespace widgets {
namespace {

constexpr PMIID kFieldOptionsDataIID{0x8CC12};

/// The field that the dialog edits, and whether applying changed it.
class IFieldOptionsData : public IPMUnknown {
public:
    static constexpr PMIID kIID = kFieldOptionsDataIID;

    virtual void SetField(IQVFieldDefinition* field) = 0;
    virtual IQVFieldDefinition* GetField() const = 0;
    virtual void SetChanged(bool changed) = 0;
    virtual bool GetChanged() const = 0;
};

class FieldOptionsData final : public CPMUnknown<IFieldOptionsData> {
public:
    using CPMUnknown::CPMUnknown;
    void SetField(IQVFieldDefinition* field) override {
        field_ = InterfacePtr<IQVFieldDefinition>::Share(field);
    }
    IQVFieldDefinition* GetField() const override { return field_.get(); }
    void SetChanged(bool changed) override { changed_ = changed; }
    bool GetChanged() const override { return changed_; }

private:
    InterfacePtr<IQVFieldDefinition> field_;
    bool changed_ = false;
};

/// The kinds the editor offers, in the order of the drop-down's entries.
constexpr std::array kKinds{FieldKind::Text, FieldKind::Number, FieldKind::Date};

DialogDeclaration Declaration() {
    using namespace view;
    return {Key("kQVFieldOptionsTitleKey"),
            Column({StaticText(kFieldNameWidgetID, "kQVFieldOptionsNameKey"),
                    DropDownList(kFieldKindWidgetID, "kQVFieldOptionsKindKey",
                                 {Key("kQVFieldKindTextKey"), Key("kQVFieldKindNumberKey"),
                                  Key("kQVFieldKindDateKey")}),
                    CheckBox(kFieldKeyWidgetID, "kQVFieldOptionsKeyFieldKey"),
                    TextEdit(kFieldDecimalPlacesWidgetID, "kQVFieldOptionsDecimalPlacesKey"),
                    Row({Button(kOKButtonWidgetID, "kQVOKKey"),
                         Button(kCancelButtonWidgetID, "kQVCancelKey")})})};
}

int32 KindIndex(FieldKind kind) {
    for (std::size_t index = 0; index < kKinds.size(); ++index) {
        if (kKinds[index] == kind)
            return static_cast<int32>(index);
    }
    return -1;
}

class FieldOptionsController final : public CDialogController {
public:
    using CDialogController::CDialogController;

    void InitializeDialogFields() override {
        const InterfacePtr<IFieldOptionsData> data(Boss());
        const InterfacePtr<IQVWidgetUtils> widgets(Boss());
        IQVFieldDefinition* field = data ? data->GetField() : nullptr;
        if (!field || !widgets)
            return;
        PMString name = field->GetName();
        name.SetTranslatable(false);
        widgets->SetWidgetText(kFieldNameWidgetID, name);
        widgets->SelectListIndex(kFieldKindWidgetID, KindIndex(field->GetKind()));
        widgets->SetCheckBoxState(kFieldKeyWidgetID, field->GetKeyFlag());
        widgets->SetWidgetText(kFieldDecimalPlacesWidgetID,
                               PMString::FromNumber(int64{field->GetNumberFormat().decimalPlaces}));
        widgets->EnableWidget(kFieldDecimalPlacesWidgetID, field->GetKind() == FieldKind::Number);
    }

    WidgetID ValidateDialogFields() override {
        const InterfacePtr<IQVWidgetUtils> widgets(Boss());
        if (!widgets || widgets->GetSelectedListIndex(kFieldKindWidgetID) < 0)
            return kFieldKindWidgetID;
        const auto places = widgets->GetWidgetText(kFieldDecimalPlacesWidgetID).ToInteger();
        if (!places || *places < 0 || *places > 15)
            return kFieldDecimalPlacesWidgetID;
        return {};
    }

    void ApplyDialogFields(WidgetID) override {
        const InterfacePtr<IFieldOptionsData> data(Boss());
        const InterfacePtr<IQVWidgetUtils> widgets(Boss());
        IQVFieldDefinition* field = data ? data->GetField() : nullptr;
        if (!field || !widgets)
            return;
        const FieldKind kind =
            kKinds[static_cast<std::size_t>(widgets->GetSelectedListIndex(kFieldKindWidgetID))];
        const bool key = widgets->GetCheckBoxState(kFieldKeyWidgetID);
        QVNumberFormat format = field->GetNumberFormat();
        format.decimalPlaces =
            static_cast<int32>(*widgets->GetWidgetText(kFieldDecimalPlacesWidgetID).ToInteger());
        const bool changed =
            kind != field->GetKind() || key != field->GetKeyFlag() || !(format == field->GetNumberFormat());
        field->SetKind(kind);
        field->SetKeyFlag(key);
        field->SetNumberFormat(format);
        data->SetChanged(changed);
    }
};

/// Decimal places belong to numbers only.
class FieldOptionsObserver final : public CDialogObserver {
public:
    using CDialogObserver::CDialogObserver;

    void AutoAttach() override { AttachToWidget(kFieldKindWidgetID); }
    void Update(ClassID, ISubject* subject, PMIID, void*) override {
        const InterfacePtr<IQVWidgetUtils> widgets(Boss());
        if (!widgets || WidgetOf(subject) != kFieldKindWidgetID)
            return;
        const bool number = widgets->GetSelectedListIndex(kFieldKindWidgetID) == KindIndex(FieldKind::Number);
        widgets->EnableWidget(kFieldDecimalPlacesWidgetID, number);
    }
};

QV_REGISTER_IMPLEMENTATION(FieldOptionsData, IFieldOptionsData, kQVFieldOptionsDataImpl)
QV_REGISTER_IMPLEMENTATION(FieldOptionsController, IDialogController, kQVFieldOptionsControllerImpl)
QV_REGISTER_IMPLEMENTATION(FieldOptionsObserver, IObserver, kQVFieldOptionsObserverImpl)

} // namespace

PMIID FieldOptionsDataIID() {
    return kFieldOptionsDataIID;
}

bool EditFieldOptions(IQVFieldList& fields, IQVFieldDefinition& field) {
    bool listed = false;
    for (int32 index = 0; index < fields.GetCount(); ++index)
        listed = listed || fields.GetFieldDefinition(index) == &field;
    if (!listed)
        return false;
    const auto dialog = CreateModalDialog(kQVFieldOptionsDialogBoss, Declaration());
    const InterfacePtr<IFieldOptionsData> data(dialog);
    if (!data)
        return false;
    data->SetField(&field);
    const bool confirmed = dialog->RunModal() == DialogOutcome::Confirmed;
    return confirmed && data->GetChanged();
}

} // namespace widgets
