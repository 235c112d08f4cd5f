// The Textfeed plug-in: its bosses and its string table.
#include "core/api/DataSourceBoss.h"
#include "core/api/IQVDataProvider.h"
#include "host/api/ErrorStrings.h"
#include "host/api/Registration.h"
#include "host/api/Services.h"
#include "textfeed/api/IQVCloudDataProviderData.h"
#include "textfeed/api/IQVCloudProcessor.h"
#include "textfeed/api/IQVTextfeedData.h"
#include "textfeed/api/IQVTextfeedProcessor.h"

namespace {

using namespace textfeed;

// Each entry joins a boss ID to pairs of interface and implementation IDs. A provider's data and
// its processor sit on the same boss, so one can be reached from the other by asking for its
// interface. The four data sources add their own pairs through DataSourceInterfaces; the
// error-string boss is no data source and lists its two pairs directly. An implementation ID named
// here needs a matching registration, as ServiceRegisters.cpp has for the service registers and
// the error texts.
const BossDefinition kBosses[] = {
    {kQVTextfeedBoss,
     core::DataSourceInterfaces({{IQVDataProvider::kIID, kQVTextfeedImpl},
                                 {IQVTextfeedData::kIID, kQVTextfeedDataImpl},
                                 {IQVTextfeedProcessor::kIID, kQVTextfeedProcessorImpl},
                                 {IK2ServiceProvider::kIID, kQVTextfeedServiceRegisterImpl}})},
    // The cloud providers: no service register, so they are found by provider ID only.
    {kQVGoogleDocsBoss,
     core::DataSourceInterfaces({{IQVDataProvider::kIID, kQVGoogleDocsImpl},
                                 {IQVGoogleDocsDataProviderData::kIID, kQVGoogleDocsDataImpl},
                                 {IQVGoogleDocsDataProviderProcessor::kIID, kQVGoogleDocsProcessorImpl}})},
    {kQVMSOfficeBoss,
     core::DataSourceInterfaces({{IQVDataProvider::kIID, kQVMSOfficeImpl},
                                 {IQVMSOfficeDataProviderData::kIID, kQVMSOfficeDataImpl},
                                 {IQVMSOfficeDataProviderProcessor::kIID, kQVMSOfficeProcessorImpl}})},
    {kQVTextfeedErrorStringBoss,
     {{IErrorStringService::kIID, kQVTextfeedErrorStringServiceImpl},
      {IK2ServiceProvider::kIID, kQVTextfeedErrorStringRegisterImpl}}},
    // The Excel workbook provider, found by service among the file providers.
    {kQVExcelDataProviderBoss,
     core::DataSourceInterfaces({{IQVDataProvider::kIID, kQVExcelDataProviderImpl},
                                 {kExcelDataIID, kQVExcelDataProviderDataImpl},
                                 {kExcelProcessorIID, kQVExcelDataProviderProcessorImpl},
                                 {IK2ServiceProvider::kIID, kQVExcelDataProviderServiceRegisterImpl}})},
};

// Pairs each string key with its English text. The key must match the code that uses it letter for
// letter, prefix included. The marks ~1, ^1 and ^2 are places for values, so a reworded text has
// to keep them: the last parse error takes two, the message and the text near it. The limit of
// 9999 columns is written out in its text and does not follow a change of the limit in code.
const StringTableEntry kStrings[] = {
    {"0x8CF00kTFEEDNewFileTextKey", "Delimited text file"},
    {"0x8CF00kTFEEDExcelTextKey", "Excel workbook"},
    {"0x8CF00kTFEEDExcelAllSheetsTextKey", "All sheets"},
    {"0x8CF00kTFEEDExcelErrorOpeningFileForWritingStringKey",
     "The workbook could not be opened for writing."},
    {"0x8CF00kTFEEDExcelErrorNotAllOfFileWrittenStringKey", "Not all of the workbook could be written."},
    {"0x53500kTFEEDLocateAnotherFile", "The file \"~1\" could not be read. Please locate another file."},
    {"0x8CF00kTFEEDInvalidUTF8StringKey", "The file is not valid UTF-8 text (at byte ^1)."},
    {"0x8CF00kTFEEDParseErrorEOFInQuotedFieldStringKey",
     "A quoted field is not closed before the end of the file."},
    {"0x8CF00kTFEEDParseErrorMaxNumberOfColumnsStringKey", "The file has more than 9999 columns."},
    {"0x8CF00kTFEEDAnalysingDataStringKey", "Analysing data"},
    {"0x8CF00kTFEEDParseErrorEmptySeparatorStringKey", "The field and record separators must not be empty."},
    {"0x8CF00kTFEEDParseErrorSeparatorEncodingStringKey",
     "The file's code page has no character for a separator: choose another separator or encoding."},
    {"0x8CF00kTFEEDParseErrorErrorHeaderStringKey", "The file could not be read: ^1 Near: ^2"},
    // The cloud providers.
    {"0x8CF00kQVGoogleDocsProviderNameStringKey", "Google Sheets"},
    {"0x8CF00kMSOfficeProviderNameStringKey", "Excel Online"},
    {"0x8CF00kQVGoogleDocsSpreadsheetSpreadsheetStringKey", "spreadsheet"},
    {"0x8CF00kQVGoogleDocsSpreadsheetSheetStringKey", "sheet"},
    {"0x8CF00kQVGoogleDocsSpreadsheetRangeStringKey", "named range"},
    {"0x8CF00kMSOfficeSpreadsheetSpreadsheetStringKey", "workbook"},
    {"0x8CF00kMSOfficeSpreadsheetSheetStringKey", "worksheet or table"},
};

const PlugInDescription* Describe() {
    // Being a static inside the function, the description is built at the first call and reused
    // afterwards. LocalImplementations is thus asked at that moment and not while this file's
    // globals are set up, whose order against the globals of other files the language leaves open.
    static const PlugInDescription description{
        "Quorvel Textfeed", kPrefix, registration::LocalImplementations(), kBosses, {}, kStrings, nullptr};
    // The pointer stays valid after the call because the object is static; a caller must not
    // delete it.
    return &description;
}

} // namespace

// Takes the function, not a finished description. Describe is local to this file, so the export
// has to stand here too.
QV_EXPORT_PLUGIN(Describe)
