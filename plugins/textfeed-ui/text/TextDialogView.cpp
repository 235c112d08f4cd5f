#include "text/TextDialogView.h"

#include "textfeed-ui/api/TextfeedUIIDs.h"
#include "widgets/api/WidgetsIDs.h"

namespace textfeedui {

DialogDeclaration TextDialogDeclaration() {
    using namespace view;
    auto encodings =
        DropDownList(kEncodingWidgetID, "0x8CF00kTFEEDEncodingKey",
                     {Key("0x8CF00kTFEEDPlatformEncodingKey"), Key("0x8CF00kTFEEDUTF8EncodingKey"),
                      Key("0x8CF00kTFEEDUTF16EncodingKey")});
    return {Key("0x8CF00kTFEEDTextDialogTitleKey"),
            Column({
                Row({TextEdit(kNameWidgetID, "0x8CF00kTFEEDDataSourceNameKey")}),
                Row({StaticText(kPathWidgetID, "0x8CF00kTFEEDFileKey"),
                     Button(kOtherFileWidgetID, "0x8CF00kTFEEDOtherFileKey"),
                     Button(kRevealFileWidgetID, "0x8CF00kTFEEDRevealFileKey")}),
                Group(kNewSourcePanelID, "0x8CF00kTFEEDNewSourcePanelKey",
                      {StaticText({}, "0x8CF00kTFEEDNewSourceHintKey")}),
                Group(kExistingSourcePanelID, "0x8CF00kTFEEDExistingSourcePanelKey",
                      {StaticText({}, "0x8CF00kTFEEDExistingSourceHintKey")}),
                Row({DropDownList(kFieldSeparatorWidgetID, "0x8CF00kTFEEDFieldSeparatorKey"),
                     DropDownList(kRecordSeparatorWidgetID, "0x8CF00kTFEEDRecordSeparatorKey"), encodings}),
                Row({CheckBox(kHeaderWidgetID, "0x8CF00kTFEEDHeaderKey"),
                     CheckBox(kDetermineTypesWidgetID, "0x8CF00kTFEEDDetermineTypesKey")}),
                Custom(kQVTableWidgetID, kQVTableWidgetBoss, "0x8CF00kTFEEDPreviewKey"),
                Row({CheckBox(kKeyFieldWidgetID, "0x8CF00kTFEEDKeyFieldKey"),
                     Button(kFieldOptionsWidgetID, "0x8CF00kTFEEDFieldOptionsKey")}),
                Row({Button(kOKButtonWidgetID, "0x8CF00kTFEEDOKKey"),
                     Button(kCancelButtonWidgetID, "0x8CF00kTFEEDCancelKey")}),
            })};
}

} // namespace textfeedui
