/*
 * Puts a yes-or-no question in a modal dialog and turns the way it closes into a bool.
 */
#include "frame/QuestionDialog.h"

#include "host/api/Dialogs.h"
#include "textfeed-ui/api/TextfeedUIIDs.h"

namespace textfeedui {

bool AskYesNo(const char* questionKey) {
    using namespace view;
    const DialogDeclaration declaration{
        Key("0x8CF00kTFEEDQuestionTitleKey"),
        Column({StaticText({}, questionKey), Row({Button(kOKButtonWidgetID, "0x8CF00kTFEEDYesKey"),
                                                  Button(kCancelButtonWidgetID, "0x8CF00kTFEEDNoKey")})})};
    const auto dialog = CreateModalDialog(kQuestionDialogBoss, declaration);
    // Yes carries the OK button's id, so it confirms; another outcome or a missing dialog gives
    // false.
    return dialog && dialog->RunModal() == DialogOutcome::Confirmed;
}

} // namespace textfeedui
