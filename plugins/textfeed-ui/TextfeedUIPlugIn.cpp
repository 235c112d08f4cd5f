// The Textfeed UI plug-in: the delimited-text provider's user interface (added to the provider's boss),
// the dialog bosses and the string table.
#include "cloud/CloudDialogUtils.h"
#include "core/api/CoreIDs.h"
#include "core/api/IQVFieldList.h"
#include "core/api/IQVRecordSet.h"
#include "frame/ProviderDialogData.h"
#include "host/api/Dialogs.h"
#include "host/api/Registration.h"
#include "textfeed-ui/api/IQVUIDataProvider.h"
#include "textfeed/api/IQVCloudDataProviderData.h"
#include "textfeed/api/IQVCloudProcessor.h"
#include "textfeed/api/IQVExcelDataProviderData.h"
#include "textfeed/api/IQVExcelDataProviderProcessor.h"
#include "textfeed/api/IQVTextfeedData.h"
#include "textfeed/api/IQVTextfeedProcessor.h"
#include "widgets/api/IQVWidgetUtils.h"

namespace {

using namespace textfeedui;

// Pairs each interface a dialog boss answers to with the implementation behind it. The four data
// source dialogs follow one pattern: panel, dialog and widget helpers, then a data and a processor
// implementation from the Textfeed plug-in, the core's field list and record set, the shared
// provider dialog data, and a controller and observer of their own. The two cloud dialogs add an
// interface with dialog utilities. The question dialog has just the panel and the dialog, so code
// that opens it must not count on a controller, an observer or provider data there. A new dialog
// needs its own ClassID in TextfeedUIIDs.h as well as an entry here.
const BossDefinition kBosses[] = {
    {kTextDialogBoss,
     {{IPanelControlData::kIID, kPanelControlDataImpl},
      {IDialog::kIID, kDialogImpl},
      {IQVWidgetUtils::kIID, kQVWidgetUtilsImpl},
      {IQVTextfeedData::kIID, textfeed::kQVTextfeedDataImpl},
      {IQVTextfeedProcessor::kIID, textfeed::kQVTextfeedProcessorImpl},
      {IQVFieldList::kIID, core::kFieldListImpl},
      {IQVRecordSet::kIID, core::kRecordSetImpl},
      {IQVProviderDialogData::kIID, kProviderDialogDataImpl},
      {IDialogController::kIID, kQVTextfeedUIDialogControllerImpl},
      {IObserver::kIID, kQVTextfeedUIDialogObserverImpl}}},
    {kExcelDialogBoss,
     {{IPanelControlData::kIID, kPanelControlDataImpl},
      {IDialog::kIID, kDialogImpl},
      {IQVWidgetUtils::kIID, kQVWidgetUtilsImpl},
      {IQVExcelDataProviderData::kIID, textfeed::kQVExcelDataProviderDataImpl},
      {IQVExcelDataProviderProcessor::kIID, textfeed::kQVExcelDataProviderProcessorImpl},
      {IQVFieldList::kIID, core::kFieldListImpl},
      {IQVRecordSet::kIID, core::kRecordSetImpl},
      {IQVProviderDialogData::kIID, kProviderDialogDataImpl},
      {IDialogController::kIID, kQVExcelDataProviderUIDialogControllerImpl},
      {IObserver::kIID, kQVExcelDataProviderUIDialogObserverImpl}}},
    {kGoogleDocsDialogBoss,
     {{IPanelControlData::kIID, kPanelControlDataImpl},
      {IDialog::kIID, kDialogImpl},
      {IQVWidgetUtils::kIID, kQVWidgetUtilsImpl},
      {IQVGoogleDocsDataProviderData::kIID, textfeed::kQVGoogleDocsDataImpl},
      {IQVGoogleDocsDataProviderProcessor::kIID, textfeed::kQVGoogleDocsProcessorImpl},
      {IQVFieldList::kIID, core::kFieldListImpl},
      {IQVRecordSet::kIID, core::kRecordSetImpl},
      {IQVProviderDialogData::kIID, kProviderDialogDataImpl},
      {IQVGoogleDocsDataProviderUIDialogUtils::kIID, kQVGoogleDocsDataProviderUIDialogUtilsImpl},
      {IDialogController::kIID, kQVGoogleDocsDataProviderUIDialogControllerImpl},
      {IObserver::kIID, kQVGoogleDocsDataProviderUIDialogObserverImpl}}},
    {kMSOfficeDialogBoss,
     {{IPanelControlData::kIID, kPanelControlDataImpl},
      {IDialog::kIID, kDialogImpl},
      {IQVWidgetUtils::kIID, kQVWidgetUtilsImpl},
      {IQVMSOfficeDataProviderData::kIID, textfeed::kQVMSOfficeDataImpl},
      {IQVMSOfficeDataProviderProcessor::kIID, textfeed::kQVMSOfficeProcessorImpl},
      {IQVFieldList::kIID, core::kFieldListImpl},
      {IQVRecordSet::kIID, core::kRecordSetImpl},
      {IQVProviderDialogData::kIID, kProviderDialogDataImpl},
      {IQVMSOfficeDataProviderUIDialogUtils::kIID, kQVMSOfficeDataProviderUIDialogUtilsImpl},
      {IDialogController::kIID, kQVMSOfficeDataProviderUIDialogControllerImpl},
      {IObserver::kIID, kQVMSOfficeDataProviderUIDialogObserverImpl}}},
    {kQuestionDialogBoss, {{IPanelControlData::kIID, kPanelControlDataImpl}, {IDialog::kIID, kDialogImpl}}},
};

// The providers live on the Textfeed plug-in's bosses; their user interfaces join them there.
const BossDefinition kAddIns[] = {
    {textfeed::kQVTextfeedBoss, {{IQVUIDataProvider::kIID, kQVTextfeedUIImpl}}},
    {textfeed::kQVExcelDataProviderBoss, {{IQVUIDataProvider::kIID, kQVExcelDataProviderUIImpl}}},
    {textfeed::kQVGoogleDocsBoss, {{IQVUIDataProvider::kIID, kQVGoogleDocsDataProviderUIImpl}}},
    {textfeed::kQVMSOfficeBoss, {{IQVUIDataProvider::kIID, kQVMSOfficeDataProviderUIImpl}}},
};

// Pairs each string key with its English text. The number in front is part of the key, and it is
// 0x8CF00 or 0x53500 here, not this plug-in's own kPrefix, so a key must be spelled in full
// exactly as the code that asks for it spells it. "~1" marks the place of a value such as a file
// name, a port or an account, and has to survive any rewording. The texts for remaining seconds
// and minutes begin with a space because a number goes before them. Long texts are split into
// adjacent literals that the compiler joins as they stand, so the space between two words must be
// inside one of the pieces.
const StringTableEntry kStrings[] = {
    // The delimited-text dialog.
    {"0x8CF00kTFEEDTextDialogTitleKey", "Delimited Text Data Source"},
    {"0x8CF00kTFEEDDataSourceNameKey", "Name:"},
    {"0x8CF00kTFEEDFileKey", "File:"},
    {"0x8CF00kTFEEDOtherFileKey", "Choose Another File..."},
    {"0x8CF00kTFEEDRevealFileKey", "Reveal"},
    {"0x8CF00kTFEEDNewSourcePanelKey", "New data source"},
    {"0x8CF00kTFEEDNewSourceHintKey", "Choose the separators and the encoding, select a column to mark it as "
                                      "a key field or to edit its options."},
    {"0x8CF00kTFEEDExistingSourcePanelKey", "Existing data source"},
    {"0x8CF00kTFEEDExistingSourceHintKey", "The fields of an existing data source keep their keys and "
                                           "options; change them in the data source's fields."},
    {"0x8CF00kTFEEDFieldSeparatorKey", "Field separator:"},
    {"0x8CF00kTFEEDRecordSeparatorKey", "Record separator:"},
    {"0x8CF00kTFEEDEncodingKey", "Encoding:"},
    {"0x8CF00kTFEEDPlatformEncodingKey", "Windows Latin 1"},
    {"0x8CF00kTFEEDUTF8EncodingKey", "UTF-8"},
    {"0x8CF00kTFEEDUTF16EncodingKey", "UTF-16"},
    {"0x8CF00kTFEEDHeaderKey", "First record holds the field names"},
    {"0x8CF00kTFEEDDetermineTypesKey", "Determine field types automatically"},
    {"0x8CF00kTFEEDPreviewKey", "Preview"},
    {"0x8CF00kTFEEDKeyFieldKey", "Key field"},
    {"0x8CF00kTFEEDFieldOptionsKey", "Field Options..."},
    {"0x8CF00kTFEEDOKKey", "OK"},
    {"0x8CF00kTFEEDCancelKey", "Cancel"},
    {"0x8CF00kTFEEDCommaKey", "Comma"},
    {"0x8CF00kTFEEDTabKey", "Tab"},
    {"0x8CF00kTFEEDCRLFKey", "CR/LF"},
    {"0x8CF00kTFEEDCRKey", "CR"},
    {"0x8CF00kTFEEDLFKey", "LF"},
    // The Excel workbook dialog.
    {"0x8CF00kTFEEDExcelDialogTitleKey", "Excel Workbook Data Source"},
    {"0x8CF00kTFEEDOtherWorkbookKey", "Choose Another Workbook..."},
    {"0x8CF00kTFEEDExcelNewSourceHintKey",
     "Choose a sheet or all sheets and a named range, select a column to mark it as a key field or to edit "
     "its options."},
    {"0x8CF00kTFEEDSheetKey", "Sheet:"},
    {"0x8CF00kTFEEDRangeKey", "Range:"},
    {"0x8CF00kTFEEDIgnoreSingleCellRowsKey", "Ignore rows with a single filled cell"},
    {"0x53500kQVPageNumberAllRecordsTextKey", "All Records"},
    // The cloud dialogs.
    {"0x8CF00kQVGoogleDocsDialogTitleKey", "Google Sheets Data Source"},
    {"0x8CF00kMSOfficeDialogTitleKey", "Excel Online Data Source"},
    {"0x8CF00kQVGoogleDocsNewSourceHintKey",
     "Sign in, choose a spreadsheet, a sheet or all sheets and a named range, then select a column to mark "
     "it as a key field or to edit its options."},
    {"0x8CF00kMSOfficeNewSourceHintKey",
     "Sign in, choose a workbook and a worksheet or all worksheets, then select a column to mark it as a key "
     "field or to edit its options."},
    {"0x8CF00kTFEEDAccountKey", "Account:"},
    {"0x8CF00kTFEEDSignInKey", "Sign In..."},
    {"0x8CF00kQVGoogleDocsSpreadsheetKey", "Spreadsheet:"},
    {"0x8CF00kMSOfficeWorkbookKey", "Workbook:"},
    {"0x8CF00kMSOfficeWorksheetKey", "Worksheet:"},
    {"0x8CF00kQVGoogleDocsSpreadsheetChooseSpreadsheetsTextKey", "Choose Spreadsheets..."},
    {"0x8CF00kQVGoogleDocsNotAuthenticatedStringKey", "Not signed in to Google"},
    {"0x8CF00kMSOfficeNotAuthenticatedStringKey", "Not signed in to Microsoft"},
    {"0x8CF00kTFEEDAuthenticatedAsStringKey", "Signed in as ~1"},
    {"0x8CF00kTFEEDWarningNoNameTextKey", "Please give the data source a name."},
    // The browser sign-in.
    {"0x8CF00kQVGoogleDocsBrowserWillOpenStringKey",
     "Your browser opens Google's sign-in page. Sign in there and allow access; this dialog waits for the "
     "answer."},
    {"0x8CF00kMSOfficeBrowserWillOpenStringKey",
     "Your browser opens Microsoft's sign-in page. Sign in there and allow access; this dialog waits for "
     "the answer."},
    {"0x8CF00kTFEEDAuthWaitingForAuthorizationStringKey", "Waiting for the sign-in in the browser"},
    {"0x8CF00kTFEEDAuthSecondsRemainingStringKey", " seconds left"},
    {"0x8CF00kTFEEDMinutesRemainingStringKey", " minutes left"},
    {"0x8CF00kQVGoogleDocsAuthNoActivationCodeReceivedStringKey",
     "No answer came from Google's sign-in. Please sign in again."},
    {"0x8CF00kMSOfficeAuthNoActivationCodeReceivedStringKey",
     "No answer came from Microsoft's sign-in. Please sign in again."},
    {"0x8CF00kTFEEDAuthPortUnavailableStringKey",
     "The sign-in cannot wait for the browser's answer: port ~1 on this computer cannot be opened. Close "
     "the program that uses it, or choose another sign-in port in the settings."},
    {"0x8CF00kQVGoogleDocsBrowserWindowToBrowseStringKey",
     "Your browser opens a page on which you choose the spreadsheets to use."},
    {"0x8CF00kQVGoogleDocsPickerReturnStringKey",
     "Choose the spreadsheets in the browser, then close this message to list them."},
    {"0x8CF00kTFEEDSomeFieldsNotUpdatedKey",
     "Some changed fields could not be written back; they keep their changes."},
    // Questions.
    {"0x8CF00kTFEEDQuestionTitleKey", "Quorvel Textfeed"},
    {"0x8CF00kTFEEDYesKey", "Yes"},
    {"0x8CF00kTFEEDNoKey", "No"},
    {"0x8CF00kTFEEDResetToAlphanumericStringKey",
     "Without automatic type detection every field is read as text. Make all fields text fields now?"},
    // Choosing and saving files.
    {"0x8CF00kTFEEDSelectCSVFileTextKey", "Select a delimited text file"},
    {"0x8CF00kTFEEDSaveAsTextKey", "Save the records as a text file"},
    // Alerts.
    {"0x8CF00kTFEEDColumnMismatchErrTextKey",
     "The columns of the file differ from those of the data source. The data source is not changed."},
    {"0x8CF00kTFEEDarserErrTextKey", "The file could not be parsed: no separators or preview could be made."},
    {"0x8CF00kTFEEDFileLoadErrTextKey", "The file \"~1\" could not be loaded."},
    {"0x8CF00kTFEEDInternalErrTextKey", "An internal error occurred while opening the data source."},
    {"0x8CF00kTFEEDErrorSavingFile", "The file could not be saved."},
    {"0x8CF00kTFEEDCantChangeFileNoHeaderKey", "The file of this data source cannot be changed because its "
                                               "first record does not hold the field names."},
    {"0x8CF00kTFEEDFileWithoutFieldNamesCantBeModifiedKey",
     "A data source whose file has no field names cannot be pointed at another file later."},
    {"0x53500kTFEEDOnlyChangesAfterSuccess",
     "The data source has changes that are not saved. Choose a file to read; the changes are kept only if "
     "the read succeeds."},
    {"0x53500kTFEEDLocateAnotherFile", "The file \"~1\" could not be read. Please locate another file."},
};

// Hands out the one description that ties this file's tables together: name, ID prefix,
// implementations, dialog bosses, interfaces added to the Textfeed bosses, and strings. A table
// that is not listed in it has no other way out of this file, since the tables are private to the
// unnamed namespace.
const PlugInDescription* Describe() {
    // Built on the first call and kept until the program ends, so later calls give the same
    // address. LocalImplementations() therefore runs once, at that first call and not while the
    // file's static data is set up. The values are matched by position: kBosses defines new bosses
    // and kAddIns extends existing ones, yet both hold BossDefinition entries, so the compiler may
    // not notice if they change places. The closing nullptr leaves the last member unset.
    static const PlugInDescription description{"Quorvel Textfeed UI",
                                               kPrefix,
                                               registration::LocalImplementations(),
                                               kBosses,
                                               kAddIns,
                                               kStrings,
                                               nullptr};
    // The address of a static object: it stays valid after the return, and the caller must not
    // free it.
    return &description;
}

} // namespace

// Stands outside the unnamed namespace but in the same file, because Describe has internal linkage
// and cannot be named from another one.
QV_EXPORT_PLUGIN(Describe)
