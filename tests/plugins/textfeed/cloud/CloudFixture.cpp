/*
 * Builds the surroundings of the cloud provider tests: loopback services in place of Google Sheets
 * and Microsoft Graph, a settings file that points the plugins at them, and a host application
 * that loads the plugins. SetUp needs this order, since the settings contain the addresses of the
 * services and the host comes up with those settings. The helpers choose by IsGoogle() or by the
 * interface a boss offers, so one test body can serve both providers. A sign-in passes through
 * environment_.opened, where the helpers find the page address with the state to send back.
 */
#include "CloudFixture.h"

#include "core/api/IQVFieldList.h"
#include "core/api/IQVRecordSet.h"
#include "host/api/InstallationSettings.h"
#include "host/api/ObjectModel.h"
#include "textfeed/api/TextfeedIDs.h"

#include <arpa/inet.h>
#include <cstdlib>
#include <fstream>
#include <netinet/in.h>
#include <nlohmann/json.hpp>
#include <sys/socket.h>
#include <unistd.h>

namespace cloud_test {
namespace {

using loopback::CellsAt;

// The port in the zeroed address is 0, which lets the system pick a free one; getsockname then
// tells which. The socket is closed again so that the sign-in can listen there.
int FreePort() {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(socket);
    return ntohs(address.sin_port);
}

// A header and 45 rows. The numbers are padded to two digits, S01 to S45, so sorting them as text
// gives the same order as counting.
Table BigSheet() {
    Table rows{{"SKU", "Qty"}};
    for (int n = 1; n <= 45; ++n)
        rows.push_back({"S" + std::string(n < 10 ? "0" : "") + std::to_string(n), "0"});
    return rows;
}

const Table kData{
    {"SKU", "Name", "Price"}, {"A1", "Apple", "1.00"}, {"B2", "Pear", "2.50"}, {"C3", "Plum", "3.25"}};
const Table kOld{{"SKU", "Name"}, {"Z9", "Quince"}};
const Table kTable{{"Code", "Qty"}, {"x", "4"}};

/// Repeated and untrimmed headers, and a 28th column with content but no header.
Table WideSheet() {
    Table rows{{"Name", "Name", " price"}, {"a", "b", "3"}};
    // The added cells are empty strings, so the row has content at 0 to 2 and at index 27, while
    // the header row ends after three cells.
    rows[1].resize(28);
    rows[1][27] = "z";
    return rows;
}

} // namespace

void CloudTest::SetUp() {
    // The sign-in waits run on the wall clock, ended by the loopback services on their own threads.
    environment_.realClock = true;
    // The process id in the name keeps test processes that run side by side out of each other's
    // folder.
    folder_ = std::filesystem::path(testing::TempDir()) /
              ("cloud-" + std::to_string(::getpid()) + "-" +
               std::to_string(testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);

    google_ = std::make_unique<loopback::GoogleService>();
    google_->AddSpreadsheet({"ss-alpha", "Alpha", {{0, "Sheet1", 1000, {}}}, {}});
    // Beta lies in a shared drive; a spreadsheet in the trash is never listed.
    google_->AddSpreadsheet({"ss-beta", "Beta", {{0, "Sheet1", 1000, {}}}, {}, false, true});
    google_->AddSpreadsheet({"ss-bin", "Binned", {{0, "Sheet1", 1000, {}}}, {}, true});
    // A chart sheet has no grid and is no sheet to read; "Corner" starts at A1, so Google leaves its
    // start indexes out.
    google_->AddSpreadsheet({"ss-cat",
                             "Catalogue",
                             {{0, "Data", 1000, CellsAt(2, 1, kData)},
                              {3, "Chart", 0, {}, true},
                              {7, "Old", 1000, CellsAt(0, 0, kOld)},
                              {9, "Big", 1000, CellsAt(3, 2, BigSheet())}},
                             {{"Cheap", 0, 2, 4, 1, 4}, {"Corner", 7, 0, 2, 0, 2}}});
    google_->AddSpreadsheet({"ss-wide", "Wide", {{0, "Wide", 1000, CellsAt(0, 0, WideSheet())}}, {}});
    graph_ = std::make_unique<loopback::GraphService>();
    graph_->AddWorkbook({"wb-a", "Alpha.xlsx", {{"ws-1", "Sheet1", false, {}}}});
    graph_->AddWorkbook({"wb-b", "Beta.xlsx", {{"ws-1", "Sheet1", false, {}}}});
    // Data has a formatted empty cell above and beside its values; T1 lies on the worksheet Old.
    graph_->AddWorkbook({"wb-cat",
                         "Catalogue.xlsx",
                         {{"ws-data", "Data", false, CellsAt(2, 1, kData), {}, {{0, 0}, {1, 6}}},
                          {"ws-old", "Old", false, CellsAt(0, 0, kOld)},
                          {"ws-big", "Big", false, CellsAt(3, 2, BigSheet())},
                          {"tb-t1", "T1", true, CellsAt(10, 0, kTable), "ws-old"}}});
    graph_->AddWorkbook({"wb-wide", "Wide.xlsx", {{"ws-wide", "Wide", false, CellsAt(0, 0, WideSheet())}}});
    // Must come before WriteSettings, which puts the port into the file.
    signInPort_ = FreePort();
    WriteSettings();
    host_ = std::make_unique<HostApplication>(
        environment_, HostOptions{{std::filesystem::path(QUORVEL_BINARY_DIR) / "plugins"}, std::nullopt});
}

void CloudTest::TearDown() {
    // The host goes first, while the services its plugins talk to still exist.
    host_.reset();
    google_.reset();
    graph_.reset();
    ::unsetenv("QUORVEL_SETTINGS");
    // Reloaded after the variable is gone, so that a later test does not inherit the addresses of
    // stopped services.
    InstallationSettings::Reload();
    std::filesystem::remove_all(folder_);
}

loopback::LoopbackService& CloudTest::Service() {
    if (IsGoogle())
        return *google_;
    return *graph_;
}

// Each call starts from the defaults, so changes from an earlier call do not add up. An empty
// value removes its key: {"google.clientSecret", ""} leaves a file without a secret. Other values
// are stored as text, unlike the default port, which is a number.
void CloudTest::WriteSettings(const std::map<std::string, std::string>& changes) {
    nlohmann::json settings{{"google.clientId", "google-client"},
                            {"google.clientSecret", "google-secret"},
                            {"google.accountsAddress", google_->Address()},
                            {"google.apisAddress", google_->Address()},
                            {"google.oauthAddress", google_->Address()},
                            {"google.sheetsAddress", google_->Address()},
                            {"google.driveAddress", google_->Address()},
                            {"google.sheetsPageAddress", "https://pages.test/googlesheets/redirect.html"},
                            {"microsoft.clientId", "graph-client"},
                            {"microsoft.tenant", "test-tenant"},
                            {"microsoft.identityAddress", graph_->Address()},
                            {"microsoft.graphAddress", graph_->Address()},
                            {"signIn.port", signInPort_},
                            {"tokens.keyFile", (folder_ / "token.key").string()}};
    for (const auto& [key, value] : changes) {
        if (value.empty())
            settings.erase(key);
        else
            settings[key] = value;
    }
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the settings are reloaded.
    std::ofstream(folder_ / "settings.json") << settings.dump(1);
    ::setenv("QUORVEL_SETTINGS", (folder_ / "settings.json").c_str(), 1);
    InstallationSettings::Reload();
}

// Tests name a book without an extension; ".xlsx" is added for the Microsoft provider. The names
// of the options differ between the providers too, except for "range".
InterfacePtr<IPMUnknown> CloudTest::NewSource(const std::string& sheet, const std::string& range,
                                              const std::string& book) {
    InterfacePtr<IPMUnknown> boss(
        kAdopt, CreateObject(IsGoogle() ? textfeed::kQVGoogleDocsBoss : textfeed::kQVMSOfficeBoss));
    InterfacePtr<IQVDataProvider> provider(boss);
    EXPECT_TRUE(provider->ApplyOption(PMString(IsGoogle() ? "Spreadsheet" : "Workbook"),
                                      PMString(IsGoogle() ? book : book + ".xlsx")));
    EXPECT_TRUE(provider->ApplyOption(PMString(IsGoogle() ? "sheet" : "worksheet"), PMString(sheet)));
    EXPECT_TRUE(provider->ApplyOption(PMString("range"), PMString(range)));
    return boss;
}

// Asks the boss for the Google interface first and falls back to the Microsoft one. The reference
// belongs to the boss, so the caller must keep the boss alive while using it.
IQVCloudDataProviderData& CloudTest::Settings(const InterfacePtr<IPMUnknown>& boss) {
    if (InterfacePtr<IQVGoogleDocsDataProviderData> google{boss})
        return *google;
    return *InterfacePtr<IQVMSOfficeDataProviderData>(boss);
}

IQVCloudProcessor& CloudTest::Processor(const InterfacePtr<IPMUnknown>& boss) {
    if (InterfacePtr<IQVGoogleDocsDataProviderProcessor> google{boss})
        return *google;
    return *InterfacePtr<IQVMSOfficeDataProviderProcessor>(boss);
}

std::string CloudTest::LastState() const {
    if (environment_.opened.empty())
        return {};
    const std::string& address = environment_.opened.back();
    // Skips the seven characters of "&state=" and stops at the next '&': "&state=abc&x=1" gives
    // "abc". If no '&' follows, the length is huge and substr stops at the end of the address.
    const std::size_t at = address.find("&state=");
    return at == std::string::npos ? std::string()
                                   : address.substr(at + 7, address.find('&', at + 7) - at - 7);
}

// The bare request a browser sends when it is redirected; the blank line at the end completes its
// header.
std::string CloudTest::Redirect(const std::string& query) {
    return "GET /?" + query + " HTTP/1.1\r\nHost: localhost\r\nAccept: text/html\r\n\r\n";
}

std::string CloudTest::EncodedCode(const std::string& pageAddress) {
    // The service sends the code percent-encoded, as any query value.
    std::string code = Service().IssueCode(pageAddress);
    // Each search starts at the replacement just made, which contains neither '/' nor '+', so the
    // loop ends. "4/a+b" becomes "4%2Fa%2Bb".
    for (std::size_t at = 0; (at = code.find_first_of("/+", at)) != std::string::npos;)
        code.replace(at, 1, code[at] == '/' ? "%2F" : "%2B");
    return code;
}

ErrorCode CloudTest::SignIn(const InterfacePtr<IPMUnknown>& boss, PMString* errorText) {
    PMString error;
    ErrorCode result = kSuccess;
    // Google gives a refresh token only with a consent; a sign-in without one is made again, as the
    // dialog does.
    for (int round = 0; round < 2; ++round) {
        Processor(boss).OpenSignInPage();
        // Read after OpenSignInPage, which adds the address. Code and state must both come from
        // this round's page, so neither is kept for the second round.
        const std::string page = environment_.opened.empty() ? std::string() : environment_.opened.back();
        result = Processor(boss).FinishSignIn(
            Redirect("code=" + EncodedCode(page) + "&state=" + LastState() + "&scope=x"), error);
        if (result != kConsentNeeded)
            break;
    }
    // The caller gets the text of the last round, and may pass null when only the result matters.
    if (errorText)
        *errorText = error;
    return result;
}

// Fills the record set and the field list of the boss itself, where Cells and Names then look. The
// error text is dropped; a test sees only the result.
ProviderResult CloudTest::Read(const InterfacePtr<IPMUnknown>& boss) {
    PMString error;
    return InterfacePtr<IQVDataProvider>(boss)->ReadRecords(InterfacePtr<IQVRecordSet>(boss).get(),
                                                            InterfacePtr<IQVFieldList>(boss).get(),
                                                            OpenMode::Read, &error);
}

ProviderResult CloudTest::Write(const InterfacePtr<IPMUnknown>& boss) {
    return InterfacePtr<IQVDataProvider>(boss)->WriteBackRecords(*InterfacePtr<IQVRecordSet>(boss),
                                                                 WriteOptions::Data);
}

Table CloudTest::Cells(const InterfacePtr<IPMUnknown>& boss) {
    Table table;
    for (const auto& record : InterfacePtr<IQVRecordSet>(boss)->Records()) {
        std::vector<std::string> row;
        for (int32 index = 0; index < record->GetFieldCount(); ++index)
            row.push_back(PMString(record->GetFieldText(index)).ToUTF8());
        table.push_back(std::move(row));
    }
    return table;
}

std::vector<std::string> CloudTest::Names(const InterfacePtr<IPMUnknown>& boss) {
    const InterfacePtr<IQVFieldList> fields(boss);
    std::vector<std::string> names;
    for (int32 index = 0; index < fields->GetCount(); ++index)
        names.push_back(fields->GetFieldDefinition(index)->GetName().ToUTF8());
    return names;
}

void CloudTest::Edit(const InterfacePtr<IPMUnknown>& boss, int32 record, const std::string& field,
                     const std::string& text) {
    IQVRecord* edited = InterfacePtr<IQVRecordSet>(boss)->GetRecord(record);
    // Held in a variable because the call below gets only a view of the text.
    const PMString value(text);
    edited->SetFieldText(edited->GetFieldIndex(PMString(field)), value.view(), FieldChange::Edit);
}

// The field must exist already, so the source has to be read before a key can be set.
void CloudTest::MakeKey(const InterfacePtr<IPMUnknown>& boss, const std::string& field) {
    const InterfacePtr<IQVFieldList> fields(boss);
    fields->FindFieldDefinition(PMString(field))->SetKeyFlag(true);
}

// Looks into the loopback service and not into the boss, so it shows what a write really left
// there. It is fixed to the "Catalogue" book.
std::string CloudTest::Cell(const std::string& sheet, int row, int column) {
    return IsGoogle() ? google_->Cell("Catalogue", sheet, row, column)
                      : graph_->Cell("Catalogue.xlsx", sheet, row, column);
}

} // namespace cloud_test
