#pragma once
// A question that the person answers with Yes or No, in a small modal dialog.

namespace textfeedui {

/// Asks the question of the string key; true for Yes. Without anyone to answer, the answer is No.
bool AskYesNo(const char* questionKey);

} // namespace textfeedui
