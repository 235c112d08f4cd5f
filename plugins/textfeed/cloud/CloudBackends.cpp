// The two services' halves of the cloud workers.
#include "cloud/CloudBackends.h"

#include "cloud/GoogleClient.h"
#include "cloud/GraphClient.h"
#include "shared/api/QVError.h"
#include "shared/api/StringHelpers.h"

#include <optional>

namespace cloud {
namespace {

// Error arguments are PMStrings while the clients' names are UTF-8, so each name passes through
// here on its way into a QVError.
PMString Text(const std::string& utf8) {
    return PMStringFromUTF8(utf8);
}

// Works on a cached list of spreadsheets in client_, which Refresh replaces and Drop discards.
// Listing methods answer an empty list when something is not found, while reads and writes throw a
// QVError. A write runs BeginWrite, LoadSheet for the sheets concerned, WriteUpdates, EndWrite,
// because book_ is set only in between.
class GoogleBackend final : public CloudBackend {
public:
    explicit GoogleBackend(QVCloudConnection& auth) : auth_(auth) {}

    void Drop() override { client_.reset(); }
    // The new client is stored only after its listing succeeded. If the listing throws, client_
    // stays null, so BookNames answers an empty list and the next read or write lists again.
    void Refresh() override {
        client_.reset();
        auto client = std::make_unique<QVGoogleDriveClient>(auth_);
        client->ListGoogleSpreadsheets();
        client_ = std::move(client);
    }
    std::vector<std::string> BookNames() const override {
        std::vector<std::string> names;
        if (client_) {
            for (const QVGoogleSpreadsheet& spreadsheet : client_->Spreadsheets())
                names.push_back(spreadsheet.name);
        }
        return names;
    }
    // Looks only in the list already held and does not fetch one: before the first Refresh, or for
    // an unknown book, the answer is empty.
    std::vector<std::string> SheetNames(const std::string& book) override {
        std::vector<std::string> names;
        QVGoogleSpreadsheet* spreadsheet = client_ ? client_->FindSpreadsheetByName(book) : nullptr;
        if (spreadsheet) {
            spreadsheet->EnsureMetadataLoaded();
            for (const QVGoogleSheet& sheet : spreadsheet->sheets)
                names.push_back(sheet.name);
        }
        return names;
    }
    // An empty sheet name stands for all sheets, which have no ranges to offer, so the lookup is
    // skipped.
    std::vector<std::string> NamedRanges(const std::string& book, const std::string& sheetName) override {
        std::vector<std::string> names;
        QVGoogleSpreadsheet* spreadsheet =
            client_ && !sheetName.empty() ? client_->FindSpreadsheetByName(book) : nullptr;
        if (QVGoogleSheet* sheet = spreadsheet ? spreadsheet->GetSheetByTitle(sheetName) : nullptr) {
            for (const QVGoogleNamedRange& range : sheet->namedRanges)
                names.push_back(range.name);
        }
        return names;
    }

    std::vector<CloudSheet*> ReadSheets(const IQVCloudDataProviderData& settings, bool preview) override {
        // The cached list is tried first and listed anew once on a miss, so a book added since the
        // last listing is still found. After Refresh client_ is set, as a failed listing would
        // have thrown.
        QVGoogleSpreadsheet* spreadsheet =
            client_ ? client_->FindSpreadsheetByName(settings.GetBook()) : nullptr;
        if (!spreadsheet) {
            Refresh();
            spreadsheet = client_->FindSpreadsheetByName(settings.GetBook());
        }
        if (!spreadsheet)
            throw QVError(kQVGoogleDocsSpreadsheetNotFound, Text(settings.GetBook()));
        // Read anew even for a cached book, before pointers into its sheets are taken, so that the
        // sheets and ranges looked up below are those of this reading.
        spreadsheet->ReadSpreadsheetMetadata();
        std::vector<CloudSheet*> sheets;
        if (settings.GetSheet().empty()) {
            // Every sheet, each whole: the range setting belongs to one named sheet.
            for (QVGoogleSheet& sheet : spreadsheet->sheets)
                sheets.push_back(&sheet);
            if (sheets.empty())
                throw QVError(kQVGoogleDocsSpreadsheetHasNoSheets, Text(spreadsheet->name));
            for (QVGoogleSheet& sheet : spreadsheet->sheets)
                sheet.ReadSheetValues(preview, nullptr);
            return sheets;
        }
        QVGoogleSheet* sheet = spreadsheet->GetSheetByTitle(settings.GetSheet());
        if (!sheet)
            throw QVError(kQVGoogleDocsSheetNotFound, Text(spreadsheet->name), Text(settings.GetSheet()));
        const QVGoogleNamedRange* range = nullptr;
        // The range is looked up only when one is set. An empty setting leaves the pointer null,
        // which reads the whole sheet; a name that is not found throws instead of falling back to
        // the whole sheet.
        if (!settings.GetRange().empty() && !(range = sheet->FindNamedRangeByName(settings.GetRange()))) {
            throw QVError(kQVGoogleDocsNamedRangeNotFound, Text(settings.GetBook()),
                          Text(settings.GetSheet()), Text(settings.GetRange()));
        }
        sheet->ReadSheetValues(preview, range);
        return {sheet};
    }

    void BeginWrite(const IQVCloudDataProviderData& settings) override {
        book_ = client_ ? client_->FindSpreadsheetByName(settings.GetBook()) : nullptr;
        if (!book_) {
            Refresh();
            book_ = client_->FindSpreadsheetByName(settings.GetBook());
        }
        if (!book_) {
            throw QVError(kQVGoogleDocsWriteBackNotFound,
                          Translated("0x8CF00kQVGoogleDocsSpreadsheetSpreadsheetStringKey"));
        }
        // Afresh: a sheet or range that moved since the read is written at its new place.
        book_->ReadSpreadsheetMetadata();
    }
    // Needs a successful BeginWrite, since book_ is used unchecked. The range counts only when the
    // settings also name a sheet, as in ReadSheets: with sheet "" and range "Q1", the sheet is
    // loaded whole.
    CloudSheet& LoadSheet(const std::string& name, const IQVCloudDataProviderData& settings) override {
        QVGoogleSheet* sheet = book_->GetSheetByTitle(name);
        if (!sheet) {
            throw QVError(kQVGoogleDocsWriteBackNotFound,
                          Translated("0x8CF00kQVGoogleDocsSpreadsheetSheetStringKey"));
        }
        const QVGoogleNamedRange* range = nullptr;
        if (!settings.GetSheet().empty() && !settings.GetRange().empty() &&
            !(range = sheet->FindNamedRangeByName(settings.GetRange()))) {
            throw QVError(kQVGoogleDocsWriteBackNotFound,
                          Translated("0x8CF00kQVGoogleDocsSpreadsheetRangeStringKey"));
        }
        // The full grid is read, not a preview, so that rows beyond a preview's limit can be
        // found. The queue is emptied afterwards, so nothing queued before this reading is sent
        // with the new updates.
        sheet->ReadSheetValues(false, range);
        sheet->updates.clear();
        return *sheet;
    }
    // Answers 0 whatever was sent: for this service no update is reported as given up, and a
    // failure can show only as an exception.
    std::size_t WriteUpdates() override {
        book_->WriteSpreadsheetUpdates();
        return 0;
    }
    void EndWrite() noexcept override { book_ = nullptr; }

private:
    QVCloudConnection& auth_;
    std::unique_ptr<QVGoogleDriveClient> client_;
    // Not owned: it points into what client_ holds, so Drop or Refresh must not run between
    // BeginWrite and EndWrite.
    QVGoogleSpreadsheet* book_ = nullptr;
};

// Follows the same pattern as GoogleBackend, with a WorkbookSession around each read and each
// write. It offers no named ranges, and the range setting is ignored throughout.
class GraphBackend final : public CloudBackend {
public:
    explicit GraphBackend(QVCloudConnection& connection) : connection_(connection) {}

    void Drop() override { list_.reset(); }
    void Refresh() override {
        list_.reset();
        auto list = std::make_unique<QVMSOfficeWorkbookList>(connection_);
        list->ListWorkbooks();
        list_ = std::move(list);
    }
    std::vector<std::string> BookNames() const override {
        std::vector<std::string> names;
        if (list_) {
            for (const QVMSOfficeWorkbook& workbook : list_->Workbooks())
                names.push_back(workbook.name);
        }
        return names;
    }
    std::vector<std::string> SheetNames(const std::string& book) override {
        std::vector<std::string> names;
        if (QVMSOfficeWorkbook* workbook = list_ ? list_->FindWorkbookByName(book) : nullptr) {
            workbook->EnsureSheetsLoaded();
            for (const QVMSOfficeSheet& sheet : workbook->sheets)
                names.push_back(sheet.name);
        }
        return names;
    }
    std::vector<std::string> NamedRanges(const std::string&, const std::string&) override { return {}; }

    // The preview flag is ignored: a preview reads the same ranges as a full read.
    std::vector<CloudSheet*> ReadSheets(const IQVCloudDataProviderData& settings, bool) override {
        if (!list_)
            Refresh();
        QVMSOfficeWorkbook* workbook = list_->FindWorkbookByName(settings.GetBook());
        if (!workbook) {
            Refresh();
            workbook = list_->FindWorkbookByName(settings.GetBook());
        }
        if (!workbook)
            throw QVError(kQVMSOfficeWorkbookNotFound, Text(settings.GetBook()));
        // Lives until the function returns, so the reload and every ReadRange below happen within
        // it, and it also ends when one of them throws.
        const WorkbookSession session(*workbook);
        workbook->ReloadSheets();
        // Set only once the reload has returned, so a reload that throws does not mark the sheets
        // as loaded.
        workbook->sheetsLoaded = true;
        std::vector<CloudSheet*> sheets;
        if (settings.GetSheet().empty()) {
            if (workbook->sheets.empty())
                throw QVError(kQVMSOfficeWorkbookHasNoSheets, Text(workbook->name));
            for (QVMSOfficeSheet& sheet : workbook->sheets)
                sheets.push_back(&sheet);
        } else if (QVMSOfficeSheet* sheet = workbook->FindSheetByName(settings.GetSheet())) {
            sheets.push_back(sheet);
        } else {
            throw QVError(kQVMSOfficeSheetNotFound, Text(workbook->name), Text(settings.GetSheet()));
        }
        // The cast holds because each pointer was taken from workbook->sheets just above. Reading
        // starts only after the sheet choice has been checked, so an unknown sheet costs no range
        // read.
        for (CloudSheet* sheet : sheets)
            static_cast<QVMSOfficeSheet*>(sheet)->ReadRange();
        return sheets;
    }

    // Lists the books only when no list is held. Unlike ReadSheets, a book missing from a held
    // list is reported at once, without a second listing.
    void BeginWrite(const IQVCloudDataProviderData& settings) override {
        if (!list_)
            Refresh();
        book_ = list_->FindWorkbookByName(settings.GetBook());
        if (!book_) {
            throw QVError(kQVMSOfficeWriteBackNotFound,
                          Translated("0x8CF00kMSOfficeSpreadsheetSpreadsheetStringKey"));
        }
        // Opened only once the book is found, and kept as a member so that it spans LoadSheet and
        // WriteUpdates until EndWrite.
        session_.emplace(*book_);
    }
    CloudSheet& LoadSheet(const std::string& name, const IQVCloudDataProviderData&) override {
        QVMSOfficeSheet* sheet = book_->FindSheetByName(name);
        if (!sheet) {
            throw QVError(kQVMSOfficeWriteBackNotFound,
                          Translated("0x8CF00kMSOfficeSpreadsheetSheetStringKey"));
        }
        sheet->ReadRange();
        sheet->updates.clear();
        return *sheet;
    }
    std::size_t WriteUpdates() override { return book_->WriteWorkbookUpdates(); }
    // The session was made from *book_, so it is closed before the pointer is let go. After a
    // BeginWrite that found no book there is nothing to close.
    void EndWrite() noexcept override {
        session_.reset();
        book_ = nullptr;
    }

private:
    QVCloudConnection& connection_;
    std::unique_ptr<QVMSOfficeWorkbookList> list_;
    QVMSOfficeWorkbook* book_ = nullptr;
    // Declared after list_ so that it is destroyed first: a session still open at destruction ends
    // while its workbook still exists.
    std::optional<WorkbookSession> session_;
};

} // namespace

// The backend keeps a reference to the connection, so the connection must outlive it.
std::unique_ptr<CloudBackend> MakeGoogleBackend(QVCloudConnection& auth) {
    return std::make_unique<GoogleBackend>(auth);
}

std::unique_ptr<CloudBackend> MakeGraphBackend(QVCloudConnection& connection) {
    return std::make_unique<GraphBackend>(connection);
}

} // namespace cloud
