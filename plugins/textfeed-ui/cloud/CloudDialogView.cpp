#include "cloud/CloudDialogView.h"

#include "widgets/api/WidgetsIDs.h"

namespace textfeedui {

DialogDeclaration CloudDialogDeclaration(const CloudDialogTable& table) {
    using namespace view;
    std::vector<WidgetDeclaration> lists{
        Row({StaticText(table.bookLabel, table.bookLabelKey), DropDownList(table.bookList, "")}),
        Row({StaticText(table.sheetLabel, table.sheetLabelKey), DropDownList(table.sheetList, "")}),
    };
    if (table.rangeList) {
        lists.push_back(
            Row({StaticText(table.rangeLabel, "0x8CF00kTFEEDRangeKey"), DropDownList(table.rangeList, "")}));
    }
    return {Key(table.titleKey),
            Column({
                Row({TextEdit(kNameWidgetID, "0x8CF00kTFEEDDataSourceNameKey")}),
                Row({StaticText(kSignInStateWidgetID, "0x8CF00kTFEEDAccountKey"),
                     Button(kSignInWidgetID, "0x8CF00kTFEEDSignInKey")}),
                Group(kNewSourcePanelID, "0x8CF00kTFEEDNewSourcePanelKey",
                      {StaticText({}, table.newSourceHintKey)}),
                Group(kExistingSourcePanelID, "0x8CF00kTFEEDExistingSourcePanelKey",
                      {StaticText({}, "0x8CF00kTFEEDExistingSourceHintKey")}),
                Column(std::move(lists)),
                Row({CheckBox(kIgnoreSingleCellRowsWidgetID, "0x8CF00kTFEEDIgnoreSingleCellRowsKey")}),
                Custom(kQVTableWidgetID, kQVTableWidgetBoss, "0x8CF00kTFEEDPreviewKey"),
                Row({CheckBox(kKeyFieldWidgetID, "0x8CF00kTFEEDKeyFieldKey"),
                     Button(kFieldOptionsWidgetID, "0x8CF00kTFEEDFieldOptionsKey")}),
                Row({Button(kOKButtonWidgetID, "0x8CF00kTFEEDOKKey"),
                     Button(kCancelButtonWidgetID, "0x8CF00kTFEEDCancelKey")}),
            })};
}

} // namespace textfeedui
