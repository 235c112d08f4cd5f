#pragma once
// The numbers of the Textfeed UI block 0xD9F00: interfaces, classes, implementations and the widgets of
// the provider dialogs. Equal numbers of different kinds mean nothing.

#include "host/api/Widgets.h"

namespace textfeedui {

inline constexpr PluginID kPrefix{0xD9F00};

// Interfaces.
inline constexpr PMIID kUIDataProviderIID{0xD9F00};
inline constexpr PMIID kProviderDialogDataIID{0xD9F01};
inline constexpr PMIID kGoogleDocsDialogUtilsIID{0xD9F02};
inline constexpr PMIID kMSOfficeDialogUtilsIID{0xD9F03};

// Bosses.
inline constexpr ClassID kTextDialogBoss{0xD9F00};       ///< the delimited-text dialog
inline constexpr ClassID kQuestionDialogBoss{0xD9F01};   ///< a question answered by yes or no
inline constexpr ClassID kExcelDialogBoss{0xD9F02};      ///< the Excel workbook dialog
inline constexpr ClassID kGoogleDocsDialogBoss{0xD9F03}; ///< the Google Sheets dialog
inline constexpr ClassID kMSOfficeDialogBoss{0xD9F04};   ///< the Excel Online dialog

// Implementations.
inline constexpr ImplementationID kQVTextfeedUIDialogControllerImpl{0xD9F00};
inline constexpr ImplementationID kQVTextfeedUIDialogObserverImpl{0xD9F01};
inline constexpr ImplementationID kQVTextfeedUIImpl{0xD9F03};
inline constexpr ImplementationID kQVExcelDataProviderUIImpl{0xD9F04};
inline constexpr ImplementationID kQVExcelDataProviderUIDialogControllerImpl{0xD9F05};
inline constexpr ImplementationID kQVExcelDataProviderUIDialogObserverImpl{0xD9F06};
inline constexpr ImplementationID kQVGoogleDocsDataProviderUIDialogControllerImpl{0xD9F07};
inline constexpr ImplementationID kQVGoogleDocsDataProviderUIImpl{0xD9F08};
inline constexpr ImplementationID kQVGoogleDocsDataProviderUIDialogObserverImpl{0xD9F09};
inline constexpr ImplementationID kQVGoogleDocsDataProviderUIDialogUtilsImpl{0xD9F0A};
inline constexpr ImplementationID kQVMSOfficeDataProviderUIDialogControllerImpl{0xD9F0B};
inline constexpr ImplementationID kQVMSOfficeDataProviderUIImpl{0xD9F0C};
inline constexpr ImplementationID kQVMSOfficeDataProviderUIDialogObserverImpl{0xD9F0D};
inline constexpr ImplementationID kQVMSOfficeDataProviderUIDialogUtilsImpl{0xD9F0E};
inline constexpr ImplementationID kProviderDialogDataImpl{0xD9F20};

// Widgets of the provider dialogs.
inline constexpr WidgetID kNameWidgetID{0xD9F01};
inline constexpr WidgetID kPathWidgetID{0xD9F02};
inline constexpr WidgetID kKeyFieldWidgetID{0xD9F05};
inline constexpr WidgetID kFieldOptionsWidgetID{0xD9F07};
inline constexpr WidgetID kHeaderWidgetID{0xD9F0C};
inline constexpr WidgetID kFieldSeparatorWidgetID{0xD9F0D};
inline constexpr WidgetID kRecordSeparatorWidgetID{0xD9F0E};
inline constexpr WidgetID kOtherFileWidgetID{0xD9F10};
inline constexpr WidgetID kNewSourcePanelID{0xD9F11};
inline constexpr WidgetID kExistingSourcePanelID{0xD9F12};
inline constexpr WidgetID kEncodingWidgetID{0xD9F13};
inline constexpr WidgetID kRevealFileWidgetID{0xD9F14};
inline constexpr WidgetID kDetermineTypesWidgetID{0xD9F15};
// The Excel workbook dialog shares the number of the header box, the encoding list and the reveal
// button for its own widgets.
inline constexpr WidgetID kIgnoreSingleCellRowsWidgetID{0xD9F0C};
inline constexpr WidgetID kSheetWidgetID{0xD9F13};
inline constexpr WidgetID kRangeWidgetID{0xD9F1B};

// The two cloud dialogs share the name, the key box, the field-options button, the single-cell-rows
// box, the range list and the two panels with the file dialogs, and have widgets of their own.
inline constexpr WidgetID kSignInStateWidgetID{0xD9F02};
inline constexpr WidgetID kSignInWidgetID{0xD9F10};
inline constexpr WidgetID kRangeLabelWidgetID{0xD9F21};
// Google Sheets: the spreadsheet and sheet lists, each with its label.
inline constexpr WidgetID kSpreadsheetWidgetID{0xD9F1D};
inline constexpr WidgetID kSheetListWidgetID{0xD9F1E};
inline constexpr WidgetID kSpreadsheetLabelWidgetID{0xD9F1F};
inline constexpr WidgetID kSheetListLabelWidgetID{0xD9F20};
// Excel Online: the workbook and worksheet lists, each with its label.
inline constexpr WidgetID kWorkbookWidgetID{0xD9F23};
inline constexpr WidgetID kWorksheetWidgetID{0xD9F24};
inline constexpr WidgetID kWorkbookLabelWidgetID{0xD9F25};
inline constexpr WidgetID kWorksheetLabelWidgetID{0xD9F26};

} // namespace textfeedui
