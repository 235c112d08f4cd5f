#pragma once
// The dialogs that edit one rule record of the selected page items: the action dialog makes a new action
// or changes one, the attribute dialog sets an attribute's value.

#include "pagination-ui/api/PaginationUIIDs.h"
#include "pagination/api/QVPaginationRuleAction.h"

#include <optional>

namespace paginationui {

/// What the action dialog does on OK.
enum class ActionEdit : int32 { New = 0, Change = 1 };
/// Whether the attribute dialog sets the value on the selection, or only answers it.
enum class AttributeApply : int32 { RecordOnly = 0, Selection = 1 };

/// On a rule dialog's boss, beside the record it edits.
class IQVRuleDialogData : public IPMUnknown {
public:
    static constexpr PMIID kIID = kRuleDialogDataIID;

    virtual int32 GetEdit() const = 0;
    virtual void SetEdit(int32 edit) = 0;
    /// The pagination panel's display mode.
    virtual int32 GetDisplayMode() const = 0;
    virtual void SetDisplayMode(int32 mode) = 0;
};

/// The one record a dialog's boss holds; none when it holds another number.
std::optional<QVPaginationRuleAction> OnlyRecord(const IPMUnknown* boss);
/// Makes the record the only one the boss holds.
void SetOnlyRecord(const IPMUnknown* boss, const QVPaginationRuleAction& record);

/// A text shown as it stands.
inline PMString Untranslated(PMString text) {
    text.SetTranslatable(false);
    return text;
}

/// Answers the action the dialog gave the selection; none when the person cancelled.
std::optional<QVPaginationRuleAction> OpenActionDialog(const QVPaginationRuleAction& record, ActionEdit edit);
/// With RecordOnly the record answers the value chosen; with Selection the dialog sets it on the selection
/// and the record stays as it was.
void OpenEditAttributeDialog(QVPaginationRuleAction& record, AttributeApply apply, int32 displayMode);

} // namespace paginationui
