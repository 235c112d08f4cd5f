/*
 * Builds the declaration of either cloud dialog from its table, handing the account row, the rows
 * of lists and the single-cell-rows box to the provider dialogs' common declaration.
 */
#include "cloud/CloudDialogView.h"

#include "frame/ProviderDialogView.h"

namespace textfeedui {

DialogDeclaration CloudDialogDeclaration(const CloudDialogTable& table) {
    using namespace view;
    std::vector<WidgetDeclaration> lists{
        Row({StaticText(table.bookLabel, table.bookLabelKey), DropDownList(table.bookList, "")}),
        Row({StaticText(table.sheetLabel, table.sheetLabelKey), DropDownList(table.sheetList, "")}),
    };
    // A table without a range list gets no row for it, in line with FillRangeList and SelectRange,
    // which do nothing then.
    if (table.rangeList) {
        lists.push_back(
            Row({StaticText(table.rangeLabel, "0x8CF00kTFEEDRangeKey"), DropDownList(table.rangeList, "")}));
    }
    return ProviderDialogDeclaration(
        table.titleKey,
        Row({StaticText(kSignInStateWidgetID, "0x8CF00kTFEEDAccountKey"),
             Button(kSignInWidgetID, "0x8CF00kTFEEDSignInKey")}),
        table.newSourceHintKey,
        {Column(std::move(lists)),
         Row({CheckBox(kIgnoreSingleCellRowsWidgetID, "0x8CF00kTFEEDIgnoreSingleCellRowsKey")})});
}

} // namespace textfeedui
