/*
 * Builds the declaration of a provider dialog as one column, with fixed rows around the two parts
 * that differ by provider, the source row and the options. The widget ids given here are the ones
 * by which controllers and observers fill, enable and watch the widgets. Both hint panels are
 * declared, and FileDialogController shows one of them according to the mode.
 */
#include "frame/ProviderDialogView.h"

#include "textfeed-ui/api/TextfeedUIIDs.h"
#include "widgets/api/WidgetsIDs.h"

namespace textfeedui {

DialogDeclaration ProviderDialogDeclaration(const char* titleKey, WidgetDeclaration source,
                                            const char* newSourceHintKey,
                                            std::vector<WidgetDeclaration> options) {
    using namespace view;
    std::vector<WidgetDeclaration> rows{
        Row({TextEdit(kNameWidgetID, "0x8CF00kTFEEDDataSourceNameKey")}),
        std::move(source),
        Group(kNewSourcePanelID, "0x8CF00kTFEEDNewSourcePanelKey", {StaticText({}, newSourceHintKey)}),
        Group(kExistingSourcePanelID, "0x8CF00kTFEEDExistingSourcePanelKey",
              {StaticText({}, "0x8CF00kTFEEDExistingSourceHintKey")}),
    };
    // The options keep the caller's order and land between the hint panels and the preview.
    for (WidgetDeclaration& option : options)
        rows.push_back(std::move(option));
    rows.push_back(Custom(kQVTableWidgetID, kQVTableWidgetBoss, "0x8CF00kTFEEDPreviewKey"));
    rows.push_back(Row({CheckBox(kKeyFieldWidgetID, "0x8CF00kTFEEDKeyFieldKey"),
                        Button(kFieldOptionsWidgetID, "0x8CF00kTFEEDFieldOptionsKey")}));
    rows.push_back(Row({Button(kOKButtonWidgetID, "0x8CF00kTFEEDOKKey"),
                        Button(kCancelButtonWidgetID, "0x8CF00kTFEEDCancelKey")}));
    return {Key(titleKey), Column(std::move(rows))};
}

WidgetDeclaration FileRow(const char* otherFileKey) {
    using namespace view;
    // The path is static text: ShowChosenFile replaces it, and FileDialogObserver reads it back
    // from this widget to reveal the file.
    return Row({StaticText(kPathWidgetID, "0x8CF00kTFEEDFileKey"), Button(kOtherFileWidgetID, otherFileKey),
                Button(kRevealFileWidgetID, "0x8CF00kTFEEDRevealFileKey")});
}

} // namespace textfeedui
