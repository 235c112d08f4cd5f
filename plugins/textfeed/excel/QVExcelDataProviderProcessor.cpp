// The worker of the Excel workbook provider: holds the loaded book and reads it into records.
#include "core/api/IQVDataSourceState.h"
#include "core/api/IQVUtilities.h"
#include "excel/CellText.h"
#include "excel/SheetReader.h"
#include "excel/WorkbookTables.h"
#include "excel/WriteBack.h"
#include "host/api/Alerts.h"
#include "host/api/Registration.h"
#include "host/api/Session.h"
#include "provider/FieldOptions.h"
#include "shared/api/QVCBossPart.h"
#include "shared/api/SourceFiles.h"
#include "textfeed/api/IQVExcelDataProviderData.h"
#include "textfeed/api/IQVExcelDataProviderProcessor.h"

#include <limits>

namespace {

using excel::SheetArea;

// Loads a workbook, turns its visible sheets into fields and records, and writes records or a
// table out to a file. LoadBook has to succeed before anything can be read; the reading methods
// then look up sheet and range in the settings on each call. A read clears both lists, makes
// fields from the header row and adds the records after that. A full read also notes in places_
// which row each record came from, and WriteWorkbook needs those notes to change the same workbook
// in place; a preview leaves them alone.
constexpr int64_t kWholeSheet = std::numeric_limits<int32>::max();

PMString Quoted(const PMString& text) {
    return PMString("'") + text + PMString("'");
}

class QVExcelDataProviderProcessor final : public QVCBossPart<IQVExcelDataProviderProcessor> {
public:
    using QVCBossPart::QVCBossPart;

    void SetDialogMode(DialogMode mode) override { dialogMode_ = mode; }
    DialogMode GetDialogMode() const override { return dialogMode_; }

    // Hidden sheets are left out, as they are in FindSheet and ReadAllSheets, so a name listed
    // here can also be read.
    bool GetSheetNames(std::vector<PMString>& names) const override {
        names.clear();
        if (!book_)
            return false;
        for (size_t index = 0; index < book_->SheetCount(); ++index) {
            if (book_->GetSheet(index).IsVisible())
                names.emplace_back(std::string_view(book_->GetSheet(index).Name()));
        }
        return true;
    }

    bool GetNamedRanges(std::vector<PMString>& names) override {
        names.clear();
        const auto settings = Own<IQVExcelDataProviderData>();
        // A named range is looked up on a single sheet, so there is no list to give while all
        // sheets are chosen.
        if (!book_ || !settings || IsAllSheets(*settings))
            return false;
        // With the fallback this call can change the settings: the first visible sheet is written
        // into them when theirs is not found.
        const workbook::Sheet* sheet = FindSheet(true);
        if (!sheet)
            return false;
        for (const workbook::NamedRange& range : sheet->NamedRanges()) {
            if (!range.builtIn && !range.name.empty())
                names.emplace_back(std::string_view(range.name));
        }
        return true;
    }

    // The error text is filled in before the outcome is known and is not cleared on success, so
    // callers must go by the result and not by the text.
    bool LoadBook(PMString& errorText) override {
        // The old book goes first, so after a failed load there is no book and the reading methods
        // return false instead of giving the previous file's data.
        book_.reset();
        errorText = PMString("Error loading spreadsheet");
        const auto settings = Own<IQVExcelDataProviderData>();
        if (!settings)
            return false;
        const IDFile file = SourceFile(settings->GetFile());
        Log("filePath:" + Quoted(file.GetPath()).ToUTF8());
        errorText += PMString("(1139 ") + Quoted(FileUtils::IDFileToPMString(file)) + PMString(")");
        if (!file.Exists())
            return false;
        // Taken before the bytes, so that a change while they are read shows at the write-back.
        const auto stamp = excel::StampOf(file.path());
        const auto bytes = FileUtils::ReadFile(file);
        if (!bytes) {
            errorText += PMString("(1163)");
            return false;
        }
        // The file's own name says which format it is in; the folders it lies in say nothing.
        workbook::LoadResult loaded =
            workbook::LoadBook(std::as_bytes(std::span(bytes->data(), bytes->size())),
                               workbook::FormatForPath(file.path().filename().string()));
        if (!loaded.book) {
            Log("the book did not load: " + loaded.error);
            // The loader's own message replaces the general one with its path and numbers, which
            // stays for a file that is absent or cannot be read.
            errorText = PMString(std::string_view(loaded.error));
            return false;
        }
        // Book, path and stamp change together and only on success, so the path and stamp that
        // places_ is given belong to the book being read.
        book_ = std::move(loaded.book);
        bookFile_ = file.path();
        bookStamp_ = stamp;
        return true;
    }

    bool ReadExcelRecords(IQVRecordSet* records, IQVFieldList* fields, bool preview) override {
        if (!records || !fields)
            return false;
        // Cleared before the checks below, so a read that fails there leaves empty lists and not
        // the records of an earlier read.
        fields->Clear();
        records->Clear();
        const auto settings = Own<IQVExcelDataProviderData>();
        const auto utils = QueryUtils<IQVDataUtils>();
        if (!book_ || !settings || !utils)
            return false;
        excel::SheetReader reader(*book_, *utils);
        // The -1 means that no field takes the sheet's name; ReadAllSheets puts the real index
        // into its own copy of the options.
        const excel::ReadOptions options{preview, settings->GetIgnoreSingleCellRows(), -1};
        // Has to come before the areas are read, since ReadArea adds its sheets and records to
        // what is started here. A preview skips it, so the notes of the last full read stay.
        if (!preview)
            places_.Start(bookFile_, bookStamp_, book_, IsAllSheets(*settings));
        if (IsAllSheets(*settings))
            return ReadAllSheets(reader, *records, *fields, options);
        // A sheet name that is not found falls back to the first visible sheet, but a range name
        // that is not found there ends the read with false.
        const auto area = ResolveRange(true);
        if (!area)
            return false;
        // The fields must exist before the records are read, because each column finds its field
        // by matching the header against the field names.
        const std::vector<PMString> headers = reader.HeaderNames(*area);
        reader.AddFieldDefinitions(headers, *fields);
        return ReadArea(reader, *area, headers, *records, *fields, options, RangeLastRow(*area));
    }

    void CopyFieldOptions(IQVFieldList& target, const IQVFieldList& source) const override {
        CopyFieldOptionsByName(target, source);
    }

    void ClearKeyFlags(IQVFieldList& fields) const override { ClearAllKeyFlags(fields); }

    ExcelOpenResult OpenExcelSource() override {
        const auto fields = Own<IQVFieldList>();
        const auto records = Own<IQVRecordSet>();
        const auto settings = Own<IQVExcelDataProviderData>();
        if (!fields || !records)
            return ExcelOpenResult::Opened;
        if (!settings)
            return ExcelOpenResult::NoSettings;
        // The name is set from the file's name whether or not the book then loads;
        // ReopenExcelSource puts the data source's own name back afterwards.
        if (const auto fileUtils = QueryUtils<IQVFileUtils>())
            settings->SetName(fileUtils->GetFileName(settings->GetFile()));
        PMString message;
        if (LoadBook(message)) {
            // Only a preview, at most ten data rows of a sheet, so opening alone does not prepare
            // a write-back.
            ReadExcelRecords(records.get(), fields.get(), true);
            return ExcelOpenResult::Opened;
        }
        if (!message.empty())
            CAlert::ErrorAlert(message);
        return ExcelOpenResult::NotLoaded;
    }

    ExcelOpenResult ReopenExcelSource(const IPMUnknown& dataSource) override {
        // Opening comes first because it overwrites the settings' name and rebuilds the field
        // list; the name and field options taken over below would otherwise be lost.
        OpenExcelSource();
        const InterfacePtr<IQVFieldList> sourceFields(&dataSource);
        const InterfacePtr<IQVDataSourceState> state(&dataSource);
        const auto settings = Own<IQVExcelDataProviderData>();
        if (settings && state)
            settings->SetName(state->GetName());
        if (const auto fields = Own<IQVFieldList>()) {
            // Cleared before the options are copied, so that the clearing cannot undo anything the
            // copy sets.
            ClearKeyFlags(*fields);
            if (sourceFields)
                CopyFieldOptions(*fields, *sourceFields);
        }
        return ExcelOpenResult::Opened;
    }

    // Reads from the book already loaded and does not load it. True says only that the field list
    // and record set were there, not that any row was read.
    bool PreviewExcel() override {
        const auto fields = Own<IQVFieldList>();
        const auto records = Own<IQVRecordSet>();
        if (!fields || !records)
            return false;
        ReadExcelRecords(records.get(), fields.get(), true);
        return true;
    }

    ExcelWriteResult WriteWorkbook(const IDFile& file, const IQVRecordSet& records, WriteOptions options,
                                   PMString* errorText) override {
        if (errorText)
            errorText->Clear();
        const auto settings = Own<IQVExcelDataProviderData>();
        const auto fields = Own<IQVFieldList>();
        if (!settings || !fields)
            return ExcelWriteResult::Failed;
        // Its own workbook takes the data source's changes in place; another file gets a new workbook.
        std::string error;
        // The second test catches the source workbook when places_ holds no notes for it, as after
        // a mere preview. It is then refused with a message, since going on to the other branch
        // would write a new workbook over the source.
        if (places_.IsFor(file.path()) || IsSourceFile(*settings, file)) {
            error = places_.IsFor(file.path())
                        ? places_.WriteBack(records, *fields)
                        : "The data source has not been read from this workbook; update "
                          "it before writing it back.";
        } else {
            error = excel::WriteRecords(file.path(), records, *fields, options, settings->GetSheet(),
                                        IsAllSheets(*settings));
        }
        // Both writers report success as an empty error.
        if (error.empty())
            return ExcelWriteResult::Written;
        if (errorText)
            *errorText = PMString(std::string_view(error));
        return ExcelWriteResult::Failed;
    }

    // No value means that the book did not load or there are no settings; an empty table means
    // that it loaded but the sheet or range was not found.
    std::optional<QVTable> ImportTable(PMString& errorText) override {
        if (!LoadBook(errorText))
            return std::nullopt;
        const auto settings = Own<IQVExcelDataProviderData>();
        if (!settings)
            return std::nullopt;
        // The first sheet stands in only when no sheet is set. A name that matches no visible
        // sheet gives an empty table here, where ReadExcelRecords would fall back.
        const auto area = ResolveRange(settings->GetSheet().empty());
        if (!area)
            return QVTable();
        return excel::ReadTable(*book_, *area);
    }

    bool ExportTable(const IDFile& file, const QVTable* table, PMString& errorText) const override {
        errorText.Clear();
        if (!table) {
            errorText = PMString("Export to Excel failed, no data");
            return false;
        }
        const std::string error = excel::WriteTable(file.path(), *table);
        errorText = PMString(std::string_view(error));
        // The error text is empty exactly when the export succeeded.
        return error.empty();
    }

    IQVRecord* GetRecord(int32 index) const override {
        const auto records = Own<IQVRecordSet>();
        return records ? records->GetRecord(index) : nullptr;
    }
    int32 GetRecordCount() const override {
        const auto records = Own<IQVRecordSet>();
        return records ? records->GetCount() : 0;
    }

private:
    static bool IsSourceFile(const IQVExcelDataProviderData& settings, const IDFile& file) {
        const IDFile source = SourceFile(settings.GetFile());
        std::error_code error;
        // Compares the files themselves, so two spellings of one path count as the same. With the
        // error code a file that does not exist gives false instead of an exception.
        return std::filesystem::equivalent(source.path(), file.path(), error);
    }

    static bool IsAllSheets(const IQVExcelDataProviderData& settings) {
        return settings.GetSheet() == PMString(textfeed::kExcelAllSheetsKey);
    }

    static void Log(const std::string& line) {
        const auto log = QueryUtils<IQVLogUtils>();
        // The prefix names LoadBook, so this fits only lines logged from there.
        if (log && log->IsLoggingEnabled())
            log->LogLine("QVExcelDataProviderProcessor::LoadBook\t" + line + "\r\n");
    }

    /// The visible sheet that the settings name; with fallback, else the first visible sheet, whose
    /// name the settings then take (an empty setting means that sheet).
    const workbook::Sheet* FindSheet(bool fallback) const {
        const auto settings = Own<IQVExcelDataProviderData>();
        if (!book_ || !settings)
            return nullptr;
        const workbook::Sheet* first = nullptr;
        for (size_t index = 0; index < book_->SheetCount(); ++index) {
            const workbook::Sheet& sheet = book_->GetSheet(index);
            if (!sheet.IsVisible())
                continue;
            if (!first)
                first = &sheet;
            // A match returns at once, so the first visible sheet is used only after all sheets
            // have been tried.
            if (PMString(std::string_view(sheet.Name())) == settings->GetSheet())
                return &sheet;
        }
        if (!fallback || !first)
            return nullptr;
        // This replaces a name that matched nothing as well as an empty one. Later calls then find
        // the same sheet by name, even without the fallback.
        settings->SetSheet(PMString(std::string_view(first->Name())));
        return first;
    }

    /// The chosen sheet's named range, or the whole sheet when the settings name none.
    std::optional<SheetArea> ResolveRange(bool fallback) const {
        const workbook::Sheet* sheet = FindSheet(fallback);
        const auto settings = Own<IQVExcelDataProviderData>();
        if (!sheet || !settings)
            return std::nullopt;
        // kWholeSheet is cut down to the sheet's end: with a RowEnd of 120 the last row becomes
        // 119.
        if (settings->GetRange().empty())
            return excel::ClipToSheet(*sheet, 0, kWholeSheet, 0, kWholeSheet);
        for (const workbook::NamedRange& range : sheet->NamedRanges()) {
            if (PMString(std::string_view(range.name)) == settings->GetRange()) {
                return excel::ClipToSheet(*sheet, range.area.firstRow, range.area.lastRow,
                                          range.area.firstColumn, range.area.lastColumn);
            }
        }
        // An unknown range name gives nothing rather than the whole sheet, so no rows outside the
        // intended range are read by mistake.
        return std::nullopt;
    }

    bool ReadAllSheets(const excel::SheetReader& reader, IQVRecordSet& records, IQVFieldList& fields,
                       excel::ReadOptions options) {
        const PMString sheetNameField(textfeed::kExcelSheetNameField);
        // Two passes are needed: every record is made with the full field list, which is known
        // only after all headers are read. If one sheet has Name and Price and the next Name and
        // Size, the fields are Name, Price, Size and then the sheet name at index 3, and the first
        // sheet's records have an empty Size.
        std::vector<std::pair<SheetArea, std::vector<PMString>>> sheets;
        bool hasSheetNameHeader = false;
        for (size_t index = 0; index < book_->SheetCount(); ++index) {
            const workbook::Sheet& sheet = book_->GetSheet(index);
            if (!sheet.IsVisible())
                continue;
            const SheetArea area =
                excel::ClipToSheet(sheet, sheet.FirstRow(), kWholeSheet, sheet.FirstColumn(), kWholeSheet);
            std::vector<PMString> headers = reader.HeaderNames(area);
            reader.AddFieldDefinitions(headers, fields);
            for (const PMString& header : headers) {
                hasSheetNameHeader =
                    hasSheetNameHeader || excel::HeaderKey(header) == excel::HeaderKey(sheetNameField);
            }
            sheets.emplace_back(area, std::move(headers));
        }
        // A sheet may already have a column with this header; its field is then used and no second
        // one is added.
        if (!hasSheetNameHeader)
            reader.AddFieldDefinitions({sheetNameField}, fields);
        options.sheetNameField = fields.IndexOfField(sheetNameField);
        for (const auto& [area, headers] : sheets) {
            // No range row is passed, so the notes for the write-back carry no named range even if
            // the settings hold one.
            if (!ReadArea(reader, area, headers, records, fields, options, std::nullopt))
                return false;
        }
        return true;
    }

    /// Reads an area's records; a full read notes where each one came from, for the write-back.
    bool ReadArea(const excel::SheetReader& reader, const SheetArea& area,
                  const std::vector<PMString>& headers, IQVRecordSet& records, const IQVFieldList& fields,
                  const excel::ReadOptions& options, std::optional<uint32_t> rangeLastRow) {
        if (options.preview || !area.sheet)
            return reader.ReadRecords(area, headers, records, fields, options);
        std::vector<uint32_t> rows;
        // Counted before the read, since earlier sheets may have added records. With 12 there
        // already and three rows read, rows[0] to rows[2] belong to records 12 to 14. Skipped rows
        // are not in the list, so the two stay in step.
        const int32 first = records.GetCount();
        if (!reader.ReadRecords(area, headers, records, fields, options, &rows))
            return false;
        const auto settings = Own<IQVExcelDataProviderData>();
        const std::string range = settings && rangeLastRow ? settings->GetRange().ToUTF8() : std::string();
        const size_t sheet = places_.AddSheet(
            *area.sheet, excel::SheetReader::FieldOfColumn(headers, fields, options.sheetNameField),
            area.firstColumn, area.lastRow, rangeLastRow, range);
        places_.ExpectRecords(rows.size());
        for (size_t index = 0; index < rows.size(); ++index)
            places_.AddRecord(*records.GetRecord(first + static_cast<int32>(index)), sheet, rows[index]);
        return true;
    }

    /// The last row of the named range that the settings choose, which new records may not pass.
    std::optional<uint32_t> RangeLastRow(const SheetArea& area) const {
        const auto settings = Own<IQVExcelDataProviderData>();
        if (!settings || settings->GetRange().empty() || !area.sheet)
            return std::nullopt;
        for (const workbook::NamedRange& range : area.sheet->NamedRanges()) {
            if (PMString(std::string_view(range.name)) == settings->GetRange())
                return range.area.lastRow;
        }
        return std::nullopt;
    }

    DialogMode dialogMode_ = DialogMode::New;
    std::shared_ptr<workbook::Book> book_;
    std::filesystem::path bookFile_;
    std::optional<excel::FileStamp> bookStamp_;
    // Loading a book does not touch this; it describes the last full read until the next one
    // starts.
    excel::ReadPlaces places_;
};

} // namespace

QV_REGISTER_IMPLEMENTATION(QVExcelDataProviderProcessor, IQVExcelDataProviderProcessor,
                           textfeed::kQVExcelDataProviderProcessorImpl)
