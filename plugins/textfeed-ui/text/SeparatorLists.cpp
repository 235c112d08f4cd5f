/*
 * Turns stored separators into list selections and selections back into separators, and does the
 * same for the encoding. FillList and ReadChoice share one index layout and must change together:
 * with n named entries, these take 0 to n - 1, the separator line takes n, and character code c
 * takes n + c. The public fill and read functions only supply the right name table.
 * ShowTextSettings fills the lists from the dialog boss's settings, and FormatOfEncodingEntry
 * reverses its choice of encoding entry.
 */
#include "text/SeparatorLists.h"

#include "widgets/api/IQVWidgetUtils.h"

#include <span>
#include <string>

namespace textfeedui {
namespace {

// Bounds both the entries FillList adds and the codes ReadChoice accepts.
constexpr int32 kLastCode = 254;

/// The named entries before the separator line, with the separators they stand for.
struct NamedSeparator {
    const char* key;
    const char16_t* separator;
};
// The position in the table is also the index in the list, so reordering the entries reorders the
// list for filling and reading alike.
constexpr NamedSeparator kFieldNames[] = {{"0x8CF00kTFEEDCommaKey", u","}, {"0x8CF00kTFEEDTabKey", u"\t"}};
constexpr NamedSeparator kRecordNames[] = {
    {"0x8CF00kTFEEDCRLFKey", u"\r\n"}, {"0x8CF00kTFEEDCRKey", u"\r"}, {"0x8CF00kTFEEDLFKey", u"\n"}};

PMString Untranslated(PMString text) {
    text.SetTranslatable(false);
    return text;
}

// A named entry wins over the code entry for the same character: a tab in the field list selects
// index 1, not the later CHR(9).
void FillList(IQVWidgetUtils& widgets, WidgetID list, std::span<const NamedSeparator> names,
              const PMString& separator) {
    widgets.ClearList(list);
    std::vector<PMString> entries;
    int32 chosen = -1;
    for (std::size_t index = 0; index < names.size(); ++index) {
        entries.push_back(view::Key(names[index].key));
        if (separator.view() == names[index].separator)
            chosen = static_cast<int32>(index);
    }
    widgets.AddListItems(list, entries);
    widgets.AddListSeparator(list);
    // The added 1 is the separator line: codes start at index 3 in the field list and 4 in the
    // record list. A semicolon, code 59, is therefore entry 3 + 59 - 1 = 61 of the field list.
    const auto first = static_cast<int32>(names.size()) + 1;
    std::vector<PMString> codes;
    for (int32 code = 1; code <= kLastCode; ++code) {
        if (chosen < 0 && separator.size() == 1 && separator[0] == static_cast<char16_t>(code))
            chosen = first + code - 1;
        codes.push_back(FormatCharacterItem(code));
    }
    widgets.AddListItems(list, codes);
    if (chosen >= 0)
        widgets.SelectListIndex(list, chosen);
}

// No result means nothing usable was chosen, while a result with empty text means the separator
// line; callers must keep the two apart.
std::optional<PMString> ReadChoice(const IQVWidgetUtils& widgets, WidgetID list,
                                   std::span<const NamedSeparator> names) {
    const int32 index = widgets.GetSelectedListIndex(list);
    if (index < 0)
        return std::nullopt;
    const auto named = static_cast<int32>(names.size());
    if (index < named)
        return Untranslated(PMString(std::u16string_view(names[static_cast<std::size_t>(index)].separator)));
    if (index == named)
        return Untranslated(PMString());
    // Undoes the offset of FillList: index 61 of the field list, less its 2 names, is code 59, the
    // semicolon.
    const int32 code = index - named;
    if (code > kLastCode)
        return std::nullopt;
    return Untranslated(PMString(std::u16string(1, static_cast<char16_t>(code))));
}

} // namespace

PMString FormatCharacterItem(int32 code) {
    std::string text = "CHR(" + std::to_string(code) + ") ";
    // Only the printable ASCII range shows its character: 44 gives "CHR(44) ','", while 9 gives
    // just "CHR(9) " with the space at its end.
    if (code >= 32 && code <= 126)
        text += std::string("'") + static_cast<char>(code) + "'";
    return Untranslated(PMString(text));
}

void FillFieldSeparatorList(IQVWidgetUtils& widgets, WidgetID list, const PMString& separator) {
    FillList(widgets, list, kFieldNames, separator);
}

void FillRecordSeparatorList(IQVWidgetUtils& widgets, WidgetID list, const PMString& separator) {
    FillList(widgets, list, kRecordNames, separator);
}

std::optional<PMString> ReadFieldSeparatorChoice(const IQVWidgetUtils& widgets, WidgetID list) {
    return ReadChoice(widgets, list, kFieldNames);
}

std::optional<PMString> ReadRecordSeparatorChoice(const IQVWidgetUtils& widgets, WidgetID list) {
    return ReadChoice(widgets, list, kRecordNames);
}

} // namespace textfeedui

#include "textfeed-ui/api/TextfeedUIIDs.h"
#include "textfeed/api/IQVTextfeedData.h"

namespace textfeedui {

void ShowTextSettings(const IPMUnknown* dialogBoss) {
    const InterfacePtr<IQVTextfeedData> settings(dialogBoss);
    const InterfacePtr<IQVWidgetUtils> widgets(dialogBoss);
    if (!settings || !widgets)
        return;
    FillFieldSeparatorList(*widgets, kFieldSeparatorWidgetID, settings->GetFieldSeparator());
    FillRecordSeparatorList(*widgets, kRecordSeparatorWidgetID, settings->GetRecordSeparator());
    // Entry 0, the platform's encoding, also stands for any format the switch does not name.
    int32 entry = 0;
    switch (settings->GetFormat()) {
    case TextFormat::UTF8:
        entry = 1;
        break;
    case TextFormat::UTF16:
        entry = 2;
        break;
    default:
        break;
    }
    widgets->SelectListIndex(kEncodingWidgetID, entry);
}

uint32 FormatOfEncodingEntry(int32 entry) {
    return entry == 1 || entry == 2 ? static_cast<uint32>(entry) : 0;
}

} // namespace textfeedui
