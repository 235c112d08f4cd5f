#include "excel/ExcelLists.h"

#include "textfeed-ui/api/TextfeedUIIDs.h"
#include "textfeed/api/IQVExcelDataProviderData.h"
#include "textfeed/api/IQVExcelDataProviderProcessor.h"
#include "widgets/api/IQVWidgetUtils.h"

#include <vector>

namespace textfeedui {
namespace {

PMString Untranslated(PMString text) {
    text.SetTranslatable(false);
    return text;
}

} // namespace

void FillExcelSheetList(const IPMUnknown* dialogBoss) {
    const InterfacePtr<IQVExcelDataProviderData> settings(dialogBoss);
    const InterfacePtr<IQVExcelDataProviderProcessor> worker(dialogBoss);
    const InterfacePtr<IQVWidgetUtils> widgets(dialogBoss);
    if (!settings || !worker || !widgets)
        return;
    std::vector<PMString> names;
    worker->GetSheetNames(names);
    widgets->ClearList(kSheetWidgetID);
    int32 chosen = -1;
    std::vector<PMString> entries;
    for (std::size_t index = 0; index < names.size(); ++index) {
        if (names[index] == settings->GetSheet())
            chosen = static_cast<int32>(index);
        entries.push_back(Untranslated(names[index]));
    }
    widgets->AddListItems(kSheetWidgetID, entries);
    if (!names.empty())
        widgets->AddListSeparator(kSheetWidgetID);
    widgets->AddListItems(kSheetWidgetID, {view::Key(textfeed::kExcelAllSheetsKey)});
    if (settings->GetSheet() == PMString(textfeed::kExcelAllSheetsKey))
        chosen = widgets->GetListItemCount(kSheetWidgetID) - 1;
    widgets->SelectListIndex(kSheetWidgetID, chosen < 0 ? 0 : chosen);
}

bool FillExcelRangeList(const IPMUnknown* dialogBoss) {
    const InterfacePtr<IQVExcelDataProviderData> settings(dialogBoss);
    const InterfacePtr<IQVExcelDataProviderProcessor> worker(dialogBoss);
    const InterfacePtr<IQVWidgetUtils> widgets(dialogBoss);
    if (!settings || !worker || !widgets)
        return false;
    std::vector<PMString> names;
    worker->GetNamedRanges(names);
    widgets->ClearList(kRangeWidgetID);
    widgets->AddListItems(kRangeWidgetID, {view::Key(kAllRecordsKey)});
    int32 chosen = 0;
    if (!names.empty()) {
        widgets->AddListSeparator(kRangeWidgetID);
        std::vector<PMString> entries;
        for (std::size_t index = 0; index < names.size(); ++index) {
            if (names[index] == settings->GetRange())
                chosen = static_cast<int32>(index) + 2;
            entries.push_back(Untranslated(names[index]));
        }
        widgets->AddListItems(kRangeWidgetID, entries);
    }
    const bool dropped = chosen == 0 && !settings->GetRange().empty();
    if (dropped)
        settings->SetRange(PMString());
    widgets->SelectListIndex(kRangeWidgetID, chosen);
    return dropped;
}

} // namespace textfeedui
