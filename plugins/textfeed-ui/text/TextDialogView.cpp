/*
 * Declares the delimited-text dialog by handing its title, file row, hint and two rows of settings
 * to the shared provider dialog layout.
 */
#include "text/TextDialogView.h"

#include "frame/ProviderDialogView.h"
#include "textfeed-ui/api/TextfeedUIIDs.h"

namespace textfeedui {

DialogDeclaration TextDialogDeclaration() {
    using namespace view;
    // The order is fixed: ShowTextSettings selects these entries by index and
    // FormatOfEncodingEntry reads them by index.
    auto encodings =
        DropDownList(kEncodingWidgetID, "0x8CF00kTFEEDEncodingKey",
                     {Key("0x8CF00kTFEEDPlatformEncodingKey"), Key("0x8CF00kTFEEDUTF8EncodingKey"),
                      Key("0x8CF00kTFEEDUTF16EncodingKey")});
    // Both separator lists are declared without entries; ShowTextSettings fills them.
    return ProviderDialogDeclaration(
        "0x8CF00kTFEEDTextDialogTitleKey", FileRow("0x8CF00kTFEEDOtherFileKey"),
        "0x8CF00kTFEEDNewSourceHintKey",
        {Row({DropDownList(kFieldSeparatorWidgetID, "0x8CF00kTFEEDFieldSeparatorKey"),
              DropDownList(kRecordSeparatorWidgetID, "0x8CF00kTFEEDRecordSeparatorKey"),
              std::move(encodings)}),
         Row({CheckBox(kHeaderWidgetID, "0x8CF00kTFEEDHeaderKey"),
              CheckBox(kDetermineTypesWidgetID, "0x8CF00kTFEEDDetermineTypesKey")})});
}

} // namespace textfeedui
