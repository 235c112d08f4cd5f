#include "excel/ExcelDialogView.h"

#include "textfeed-ui/api/TextfeedUIIDs.h"
#include "widgets/api/WidgetsIDs.h"

namespace textfeedui {

DialogDeclaration ExcelDialogDeclaration() {
    using namespace view;
    return {Key("0x8CF00kTFEEDExcelDialogTitleKey"),
            Column({
                Row({TextEdit(kNameWidgetID, "0x8CF00kTFEEDDataSourceNameKey")}),
                Row({StaticText(kPathWidgetID, "0x8CF00kTFEEDFileKey"),
                     Button(kOtherFileWidgetID, "0x8CF00kTFEEDOtherWorkbookKey"),
                     Button(kRevealFileWidgetID, "0x8CF00kTFEEDRevealFileKey")}),
                Group(kNewSourcePanelID, "0x8CF00kTFEEDNewSourcePanelKey",
                      {StaticText({}, "0x8CF00kTFEEDExcelNewSourceHintKey")}),
                Group(kExistingSourcePanelID, "0x8CF00kTFEEDExistingSourcePanelKey",
                      {StaticText({}, "0x8CF00kTFEEDExistingSourceHintKey")}),
                Row({DropDownList(kSheetWidgetID, "0x8CF00kTFEEDSheetKey"),
                     DropDownList(kRangeWidgetID, "0x8CF00kTFEEDRangeKey")}),
                Row({CheckBox(kIgnoreSingleCellRowsWidgetID, "0x8CF00kTFEEDIgnoreSingleCellRowsKey")}),
                Custom(kQVTableWidgetID, kQVTableWidgetBoss, "0x8CF00kTFEEDPreviewKey"),
                Row({CheckBox(kKeyFieldWidgetID, "0x8CF00kTFEEDKeyFieldKey"),
                     Button(kFieldOptionsWidgetID, "0x8CF00kTFEEDFieldOptionsKey")}),
                Row({Button(kOKButtonWidgetID, "0x8CF00kTFEEDOKKey"),
                     Button(kCancelButtonWidgetID, "0x8CF00kTFEEDCancelKey")}),
            })};
}

} // namespace textfeedui
