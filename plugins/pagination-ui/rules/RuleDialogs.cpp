// What the rule dialogs are handed, and their openers.
#include "rules/RuleDialogs.h"

#include "host/api/Dialogs.h"
#include "host/api/Registration.h"
#include "pagination/api/IQVPaginationRuleActionList.h"
#include "rules/QVPaginationEditAttributeDialogController.h"
#include "rules/QVPaginationNewActionDialogController.h"

#include <algorithm>

namespace paginationui {
namespace {

// An opener hands a rule dialog its record and settings by writing them on the dialog's boss, runs
// it modally, and reads the answer back from the same boss. MakeDialog therefore has to fill the
// boss before RunModal, and the answer has to be read while the dialog pointer is still held. If
// the dialog cannot be made, the caller sees the same result as after a cancel.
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

InterfacePtr<IDialog> MakeDialog(ClassID boss, const DialogDeclaration& declaration,
                                 const QVPaginationRuleAction& record, int32 edit, int32 mode) {
    InterfacePtr<IDialog> dialog = CreateModalDialog(boss, declaration);
    const InterfacePtr<IQVRuleDialogData> data(dialog.get());
    if (!dialog || !data)
        return {};
    data->SetEdit(edit);
    data->SetDisplayMode(mode);
    // A boss without a record list is not caught here: SetOnlyRecord then does nothing, and
    // OnlyRecord answers none after the dialog ran.
    SetOnlyRecord(dialog.get(), record);
    return dialog;
}

QV_REGISTER_IMPLEMENTATION(RuleDialogData, IQVRuleDialogData, kRuleDialogDataImpl)

} // namespace

/// The one record a dialog's boss holds; none when it holds another number.
std::optional<QVPaginationRuleAction> OnlyRecord(const IPMUnknown* boss) {
    const InterfacePtr<IQVPaginationRuleActionList> list(boss);
    if (!list || list->GetCount() != 1)
        return std::nullopt;
    return list->GetNth(0);
}

void SetOnlyRecord(const IPMUnknown* boss, const QVPaginationRuleAction& record) {
    if (const InterfacePtr<IQVPaginationRuleActionList> list{boss}) {
        // OnlyRecord insists on a count of exactly one, so a record left over from before could
        // make it answer none.
        list->Clear();
        list->Append(record);
    }
}

std::optional<QVPaginationRuleAction> OpenActionDialog(const QVPaginationRuleAction& record,
                                                       ActionEdit edit) {
    const auto dialog =
        MakeDialog(kActionDialogBoss, NewActionDialogDeclaration(), record, static_cast<int32>(edit), 0);
    if (!dialog || dialog->RunModal() != DialogOutcome::Confirmed)
        return std::nullopt;
    // On OK the dialog's boss holds the action it applied.
    return OnlyRecord(dialog.get());
}

void OpenEditAttributeDialog(QVPaginationRuleAction& record, AttributeApply apply, int32 displayMode) {
    // The boss has one edit number for both dialogs: here it carries an AttributeApply, in
    // OpenActionDialog an ActionEdit.
    const auto dialog = MakeDialog(kAttributeDialogBoss, EditAttributeDialogDeclaration(), record,
                                   static_cast<int32>(apply), displayMode);
    if (!dialog)
        return;
    const bool confirmed = dialog->RunModal() == DialogOutcome::Confirmed;
    // After a cancel, or when the boss does not hold exactly one record, the caller's record keeps
    // its old value.
    if (apply == AttributeApply::RecordOnly && confirmed) {
        if (const auto chosen = OnlyRecord(dialog.get()))
            record = *chosen;
    }
}

} // namespace paginationui
