#include "excel/ExcelDialogView.h"

#include "frame/ProviderDialogView.h"
#include "textfeed-ui/api/TextfeedUIIDs.h"

namespace textfeedui {

DialogDeclaration ExcelDialogDeclaration() {
    using namespace view;
    return ProviderDialogDeclaration(
        "0x8CF00kTFEEDExcelDialogTitleKey", FileRow("0x8CF00kTFEEDOtherWorkbookKey"),
        "0x8CF00kTFEEDExcelNewSourceHintKey",
        {Row({DropDownList(kSheetWidgetID, "0x8CF00kTFEEDSheetKey"),
              DropDownList(kRangeWidgetID, "0x8CF00kTFEEDRangeKey")}),
         Row({CheckBox(kIgnoreSingleCellRowsWidgetID, "0x8CF00kTFEEDIgnoreSingleCellRowsKey")})});
}

} // namespace textfeedui
