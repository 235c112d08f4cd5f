// The Textfeed UI plug-in: the delimited-text provider's user interface (added to the provider's boss),
// the dialog bosses and the string table.
#include "core/api/CoreIDs.h"
#include "core/api/IQVFieldList.h"
#include "core/api/IQVRecordSet.h"
#include "frame/ProviderDialogData.h"
#include "host/api/Dialogs.h"
#include "host/api/Registration.h"
#include "textfeed-ui/api/IQVUIDataProvider.h"
#include "textfeed/api/IQVExcelDataProviderData.h"
#include "textfeed/api/IQVExcelDataProviderProcessor.h"
#include "textfeed/api/IQVTextfeedData.h"
#include "textfeed/api/IQVTextfeedProcessor.h"
#include "widgets/api/IQVWidgetUtils.h"

namespace {

using namespace textfeedui;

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
    {kQuestionDialogBoss, {{IPanelControlData::kIID, kPanelControlDataImpl}, {IDialog::kIID, kDialogImpl}}},
};

// The providers live on the Textfeed plug-in's bosses; their user interfaces join them there.
const BossDefinition kAddIns[] = {
    {textfeed::kQVTextfeedBoss, {{IQVUIDataProvider::kIID, kQVTextfeedUIImpl}}},
    {textfeed::kQVExcelDataProviderBoss, {{IQVUIDataProvider::kIID, kQVExcelDataProviderUIImpl}}},
};

const StringTableEntry kStrings[] = {
    // The delimited-text dialog.
    {"0x8CF00kTFEEDTextDialogTitleKey", "Delimited Text Data Source"},
    {"0x8CF00kTFEEDDataSourceNameKey", "Name:"},
    {"0x8CF00kTFEEDFileKey", "File:"},
    {"0x8CF00kTFEEDOtherFileKey", "Choose Another File..."},
    {"0x8CF00kTFEEDRevealFileKey", "Reveal"},
    {"0x8CF00kTFEEDNewSourcePanelKey", "New data source"},
    {"0x8CF00kTFEEDNewSourceHintKey",
     "Choose the separators and the encoding, select a column to mark it as a key field or to edit its options."},
    {"0x8CF00kTFEEDExistingSourcePanelKey", "Existing data source"},
    {"0x8CF00kTFEEDExistingSourceHintKey",
     "The fields of an existing data source keep their keys and options; change them in the data source's fields."},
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
    {"0x8CF00kTFEEDCantChangeFileNoHeaderKey",
     "The file of this data source cannot be changed because its first record does not hold the field names."},
    {"0x8CF00kTFEEDFileWithoutFieldNamesCantBeModifiedKey",
     "A data source whose file has no field names cannot be pointed at another file later."},
    {"0x53500kTFEEDOnlyChangesAfterSuccess",
     "The data source has changes that are not saved. Choose a file to read; the changes are kept only if "
     "the read succeeds."},
    {"0x53500kTFEEDLocateAnotherFile", "The file \"~1\" could not be read. Please locate another file."},
};

const PlugInDescription* Describe() {
    static const PlugInDescription description{
        "Quorvel Textfeed UI", kPrefix, registration::LocalImplementations(), kBosses, kAddIns, kStrings, nullptr};
    return &description;
}

} // namespace

QV_EXPORT_PLUGIN(Describe)
