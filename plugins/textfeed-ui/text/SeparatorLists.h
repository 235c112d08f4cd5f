#pragma once
// The field- and record-separator lists of the delimited-text dialog. The field list holds "Comma",
// "Tab", the separator line and one entry per character code 1 to 254; the record list "CR/LF", "CR",
// "LF", the line and the same codes.

#include "host/api/PMString.h"
#include "host/api/Widgets.h"

class IQVWidgetUtils;

namespace textfeedui {

/// "CHR(59) ';'": the code, and the character itself when it can be printed.
PMString FormatCharacterItem(int32 code);

/// Fills a list and selects the entry of the separator; a separator that no entry stands for (empty,
/// or longer than one character) selects nothing.
void FillFieldSeparatorList(IQVWidgetUtils& widgets, WidgetID list, const PMString& separator);
void FillRecordSeparatorList(IQVWidgetUtils& widgets, WidgetID list, const PMString& separator);

/// The separator that the chosen entry stands for; none when nothing is chosen (the stored separator
/// then stays), the empty text for the separator line.
std::optional<PMString> ReadFieldSeparatorChoice(const IQVWidgetUtils& widgets, WidgetID list);
std::optional<PMString> ReadRecordSeparatorChoice(const IQVWidgetUtils& widgets, WidgetID list);

} // namespace textfeedui

namespace textfeedui {

/// Shows the dialog settings' separators and encoding in their lists.
void ShowTextSettings(const IPMUnknown* dialogBoss);
/// The encoding entry chosen, as a format: entries 0, 1 and 2 are the platform's, UTF-8 and UTF-16.
uint32 FormatOfEncodingEntry(int32 entry);

} // namespace textfeedui
