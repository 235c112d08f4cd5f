#pragma once
// Where the Google Sheets and Excel Online dialogs differ: the widgets of their lists, their texts and
// what the sign-in listener takes for the browser's redirect. Everything else is one body.

#include "textfeed-ui/api/TextfeedUIIDs.h"

#include <array>
#include <string_view>

namespace textfeedui {

struct CloudDialogTable {
    bool google;
    const char* titleKey;
    const char* newSourceHintKey;
    /// The book (spreadsheet or workbook) and sheet lists with their labels, which follow their lists'
    /// enabled state.
    WidgetID bookList, bookLabel, sheetList, sheetLabel;
    const char* bookLabelKey;
    const char* sheetLabelKey;
    /// The named-range list and its label; WidgetID() where the service has none.
    WidgetID rangeList, rangeLabel;
    /// Shown before the browser opens for the sign-in.
    const char* browserWillOpenKey;
    const char* noActivationCodeKey;
    const char* notSignedInKey;
    /// The request lines that can be the service's redirect; a request has to start with one of them.
    std::array<std::string_view, 2> redirectPrefixes;
    /// The installation setting, and its default, for the page the browser goes to after the sign-in.
    const char* homeAddressKey;
    const char* homeAddress;
};

// The list entries with a meaning of their own: kept as their keys, compared as they stand.
inline constexpr const char* kAllSheetsEntry = "0x8CF00kTFEEDExcelAllSheetsTextKey";
inline constexpr const char* kAllRecordsEntry = "0x53500kQVPageNumberAllRecordsTextKey";
inline constexpr const char* kChooseSpreadsheetsEntry =
    "0x8CF00kQVGoogleDocsSpreadsheetChooseSpreadsheetsTextKey";
inline constexpr const char* kSeparatorEntry = "-";

inline constexpr CloudDialogTable kGoogleDialogTable{
    true,
    "0x8CF00kQVGoogleDocsDialogTitleKey",
    "0x8CF00kQVGoogleDocsNewSourceHintKey",
    kSpreadsheetWidgetID,
    kSpreadsheetLabelWidgetID,
    kSheetListWidgetID,
    kSheetListLabelWidgetID,
    "0x8CF00kQVGoogleDocsSpreadsheetKey",
    "0x8CF00kTFEEDSheetKey",
    kRangeWidgetID,
    kRangeLabelWidgetID,
    "0x8CF00kQVGoogleDocsBrowserWillOpenStringKey",
    "0x8CF00kQVGoogleDocsAuthNoActivationCodeReceivedStringKey",
    "0x8CF00kQVGoogleDocsNotAuthenticatedStringKey",
    {"GET /", ""},
    "google.homeAddress",
    "https://docs.google.com/",
};

inline constexpr CloudDialogTable kMSOfficeDialogTable{
    false,
    "0x8CF00kMSOfficeDialogTitleKey",
    "0x8CF00kMSOfficeNewSourceHintKey",
    kWorkbookWidgetID,
    kWorkbookLabelWidgetID,
    kWorksheetWidgetID,
    kWorksheetLabelWidgetID,
    "0x8CF00kMSOfficeWorkbookKey",
    "0x8CF00kMSOfficeWorksheetKey",
    WidgetID(),
    WidgetID(),
    "0x8CF00kMSOfficeBrowserWillOpenStringKey",
    "0x8CF00kMSOfficeAuthNoActivationCodeReceivedStringKey",
    "0x8CF00kMSOfficeNotAuthenticatedStringKey",
    {"GET /?code=", "GET /?error="},
    "microsoft.homeAddress",
    "https://www.office.com/",
};

} // namespace textfeedui
