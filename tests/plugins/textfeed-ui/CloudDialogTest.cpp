// The Google Sheets and Excel Online dialogs, driven as a person would, with the browser sign-in over a
// real socket and the loopback services behind the providers. Each test runs once per service.
#include "DialogFixture.h"
#include "core/api/CoreIDs.h"
#include "core/api/IQVFieldList.h"
#include "core/api/IQVRecordSet.h"
#include "host/api/InstallationSettings.h"
#include "support/cloud/LoopbackServices.h"
#include "textfeed-ui/api/TextfeedUIIDs.h"
#include "textfeed/api/IQVCloudDataProviderData.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <nlohmann/json.hpp>
#include <sys/socket.h>

namespace dialogs_test {
namespace {

using namespace textfeedui;
using loopback::CellsAt;
using Entries = std::vector<std::string>;

struct Service {
    const char* name;
    bool google;
    const char* providerID;
    const char* book; ///< the catalogue's name in the account
    WidgetID bookList, sheetList;
    const char* title;
    const char* notSignedIn;
    const char* signedIn;
    const char* homePage;
    const char* listingPath; ///< the part of the address of the account's listing
    const char* writePath;   ///< the part of the address of a write
};

void PrintTo(const Service& service, std::ostream* out) {
    *out << service.name;
}

const Service kGoogle{"GoogleSheets",
                      true,
                      "Google Spreadsheet",
                      "Catalogue",
                      kSpreadsheetWidgetID,
                      kSheetListWidgetID,
                      "Google Sheets Data Source",
                      "Not signed in to Google",
                      "Signed in as Ada Lovelace",
                      "https://docs.google.com/",
                      "/drive/v3/files",
                      "values:batchUpdate"};
const Service kMicrosoft{"ExcelOnline",
                         false,
                         "MSExcelOnline",
                         "Catalogue.xlsx",
                         kWorkbookWidgetID,
                         kWorksheetWidgetID,
                         "Excel Online Data Source",
                         "Not signed in to Microsoft",
                         "Signed in as Grace Hopper",
                         "https://www.office.com/",
                         "search",
                         "$batch"};

const loopback::GoogleService::Spreadsheet kNewSpreadsheet{
    "ss-new", "Newly Shared", {{0, "Prices", 1000, CellsAt(0, 0, {{"Code", "Price"}, {"N1", "9"}})}}, {}};

const std::vector<std::vector<std::string>> kData{
    {"SKU", "Name", "Price"}, {"A1", "Apple", "1.00"}, {"B2", "Pear", "2.50"}, {"C3", "Plum", "3.25"}};
const std::vector<std::vector<std::string>> kOld{{"SKU", "Name"}, {"Z9", "Quince"}};

/// The longest the sign-in waits for the browser.
constexpr int kCountdownSeconds = 299;

std::string ServiceName(const testing::TestParamInfo<Service>& param) {
    return param.param.name;
}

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

/// The person's browser: connections to the sign-in port, each sending what the test gives it, and
/// reading the answer once the dialog has closed them.
class Browser {
public:
    explicit Browser(int port) : port_(port) {}
    Browser(const Browser&) = delete;
    Browser& operator=(const Browser&) = delete;
    ~Browser() {
        for (const int socket : sockets_)
            ::close(socket);
    }

    /// Opens a connection; answers its number.
    std::size_t Connect() {
        const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port_));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        sockets_.push_back(socket);
        return sockets_.size() - 1;
    }
    void Send(std::size_t connection, const std::string& bytes) const {
        EXPECT_EQ(::send(sockets_[connection], bytes.data(), bytes.size(), MSG_NOSIGNAL),
                  ssize_t(bytes.size()));
    }
    /// Everything the dialog sent before it closed the connection.
    std::string Answer(std::size_t connection) const {
        std::string answer;
        char buffer[512];
        for (ssize_t count; (count = ::recv(sockets_[connection], buffer, sizeof buffer, 0)) > 0;)
            answer.append(buffer, std::size_t(count));
        return answer;
    }

private:
    int port_;
    std::vector<int> sockets_;
};

class CloudDialogTest : public DialogFixture, public testing::WithParamInterface<Service> {
protected:
    void SetUp() override {
        google_.AddSpreadsheet({"ss-alpha", "Alpha", {{0, "Sheet1", 1000, {}}}, {}});
        google_.AddSpreadsheet(
            {"ss-cat",
             "Catalogue",
             {{0, "Data", 1000, CellsAt(2, 1, kData)}, {7, "Old", 1000, CellsAt(0, 0, kOld)}},
             {{"Cheap", 0, 2, 4, 1, 4}}});
        graph_.AddWorkbook({"wb-a", "Alpha.xlsx", {{"ws-1", "Sheet1", false, {}}}});
        graph_.AddWorkbook({"wb-cat",
                            "Catalogue.xlsx",
                            {{"ws-data", "Data", false, CellsAt(2, 1, kData)},
                             {"ws-old", "Old", false, CellsAt(0, 0, kOld)}}});
        port_ = FreePort();
        DialogFixture::SetUp();
        const nlohmann::json settings{
            {"google.clientId", "google-client"},
            {"google.clientSecret", "google-secret"},
            {"google.accountsAddress", google_.Address()},
            {"google.apisAddress", google_.Address()},
            {"google.sheetsAddress", google_.Address()},
            {"google.driveAddress", google_.Address()},
            {"google.sheetsPageAddress", "https://pages.test/googlesheets/redirect.html"},
            {"microsoft.clientId", "graph-client"},
            {"microsoft.clientSecret", "graph-secret"},
            {"microsoft.tenant", "test-tenant"},
            {"microsoft.identityAddress", graph_.Address()},
            {"microsoft.graphAddress", graph_.Address()},
            {"signIn.port", port_},
            {"tokens.keyFile", Path("token.key")}};
        ::setenv("QUORVEL_SETTINGS", Write("settings.json", settings.dump()).c_str(), 1);
        InstallationSettings::Reload();
    }
    void TearDown() override {
        DialogFixture::TearDown();
        ::unsetenv("QUORVEL_SETTINGS");
        InstallationSettings::Reload();
    }

    const Service& S() const { return GetParam(); }
    loopback::LoopbackService& Account() {
        if (S().google)
            return google_;
        return graph_;
    }
    IQVCloudDataProviderData& Settings(const IPMUnknown* boss) const {
        if (S().google)
            return *InterfacePtr<IQVGoogleDocsDataProviderData>(boss);
        return *InterfacePtr<IQVMSOfficeDataProviderData>(boss);
    }

    /// The state of the sign-in page the browser was sent to last.
    std::string PageState() const {
        for (auto page = environment_.opened.rbegin(); page != environment_.opened.rend(); ++page) {
            if (const std::size_t at = page->find("&state="); at != std::string::npos)
                return page->substr(at + 7);
        }
        return {};
    }
    /// The redirect the service sends the browser back with, for the page's state.
    std::string Redirect(const std::string& extraHeaders = {}) {
        std::string code = Account().IssueCode();
        for (std::size_t at = 0; (at = code.find_first_of("/+", at)) != std::string::npos;)
            code.replace(at, 1, code[at] == '/' ? "%2F" : "%2B");
        return "GET /?code=" + code + "&state=" + PageState() + " HTTP/1.1\r\nHost: localhost\r\n" +
               extraHeaders + "\r\n";
    }

    /// Presses the sign-in button while the browser comes back with the redirect during the first step of
    /// the countdown; answers what the browser was told.
    std::string SignIn(const DialogDriver& person) {
        Browser browser(port_);
        std::size_t connection = 0;
        const int firstStep = environment_.pauses + 1;
        environment_.onPause = [&] {
            if (environment_.pauses == firstStep) {
                connection = browser.Connect();
                browser.Send(connection, Redirect());
            }
        };
        EXPECT_EQ(person.Press(kSignInWidgetID), InputResult::Done);
        environment_.onPause = nullptr;
        return browser.Answer(connection);
    }

    static Entries EntriesOf(const DialogDriver& person, WidgetID list) {
        Entries entries;
        const IWidget* widget = person.Find(list);
        for (int32 index = 0; index < widget->GetEntryCount(); ++index)
            entries.push_back(widget->GetEntry(index).ToUTF8());
        return entries;
    }
    static std::vector<std::string> ColumnTitles(const DialogDriver& person) {
        const InterfacePtr<IQVTableView> table(person.Find(kQVTableWidgetID));
        std::vector<std::string> titles;
        for (int32 column = 0; column < table->GetColumnCount(); ++column)
            titles.push_back(table->GetColumnTitle(column).ToUTF8());
        return titles;
    }
    static std::string Shown(const DialogDriver& person, WidgetID widget) {
        const PMString& text = person.Find(widget)->GetText();
        return (text.IsTranslatable() ? text.Translate() : text).ToUTF8();
    }

    /// Creates "Fruit" from the catalogue's sheet Data through the dialog, SKU a key field.
    InterfacePtr<IPMUnknown> Create() {
        auto boss = NewProvider(S().providerID);
        DialogDriver driver;
        driver.Then([&](DialogDriver& person) {
            SignIn(person);
            EXPECT_EQ(person.PickText(S().bookList, S().book), InputResult::Done);
            EXPECT_EQ(person.ClickColumn(kQVTableWidgetID, 0), InputResult::Done);
            EXPECT_EQ(person.Check(kKeyFieldWidgetID, true), InputResult::Done);
            EXPECT_EQ(person.Type(kNameWidgetID, "Fruit"), InputResult::Done);
            EXPECT_TRUE(person.PressOK());
        });
        EXPECT_EQ(UIOf(boss)->NewDataSource(), UIResult::Done);
        environment_.alerts.clear();
        return boss;
    }

    loopback::GoogleService google_;
    loopback::GraphService graph_;
    int port_ = 0;
};

TEST_P(CloudDialogTest, SignsInAndCreatesADataSourceWithALivePreviewAndAKey) {
    const auto boss = NewProvider(S().providerID);
    const auto ui = UIOf(boss);
    DialogDriver driver;
    driver.Then([&](DialogDriver& person) {
        ExpectTranslated(*InterfacePtr<IPanelControlData>(&person.Dialog())->GetRootWidget());
        // Nobody is signed in: the service is not asked, and there is nothing to choose.
        EXPECT_EQ(Shown(person, kSignInStateWidgetID), S().notSignedIn);
        EXPECT_TRUE(Account().Requests().empty());
        EXPECT_FALSE(person.Find(S().bookList)->IsEnabled());
        EXPECT_FALSE(person.Find(S().sheetList)->IsEnabled());
        EXPECT_TRUE(person.Find(kNewSourcePanelID)->IsShown());
        EXPECT_FALSE(person.Find(kExistingSourcePanelID)->IsShown());

        EXPECT_EQ(SignIn(person),
                  "HTTP/1.1 301 Moved Permanently \r\nLocation: " + std::string(S().homePage) + "\r\n");
        EXPECT_EQ(Shown(person, kSignInStateWidgetID), S().signedIn);
        EXPECT_EQ(environment_.tasks.front(), "4 minutes left");
        EXPECT_EQ(environment_.progressEnded, 1);
        const Entries books = S().google ? Entries{"Alpha", "Catalogue", "-",
                                                   "0x8CF00kQVGoogleDocsSpreadsheetChooseSpreadsheetsTextKey"}
                                         : Entries{"Alpha.xlsx", "Catalogue.xlsx"};
        EXPECT_EQ(EntriesOf(person, S().bookList), books);
        EXPECT_EQ(person.Find(S().bookList)->GetSelectedIndex(), 0)
            << "the first book, for want of a stored one";
        ExpectTranslated(*InterfacePtr<IPanelControlData>(&person.Dialog())->GetRootWidget());

        EXPECT_EQ(person.PickText(S().bookList, S().book), InputResult::Done);
        EXPECT_EQ(EntriesOf(person, S().sheetList),
                  (Entries{"Data", "Old", "-", "0x8CF00kTFEEDExcelAllSheetsTextKey"}));
        EXPECT_EQ(ColumnTitles(person), (std::vector<std::string>{"SKU", "Name", "Price"}));
        EXPECT_EQ(InterfacePtr<IQVTableView>(person.Find(kQVTableWidgetID))->GetRowCount(), 3);
        if (S().google) {
            EXPECT_EQ(EntriesOf(person, kRangeWidgetID),
                      (Entries{"0x53500kQVPageNumberAllRecordsTextKey", "-", "Cheap"}));
            EXPECT_EQ(person.PickText(kRangeWidgetID, "Cheap"), InputResult::Done);
            EXPECT_EQ(Settings(&person.Dialog()).GetRange(), "Cheap");
            EXPECT_EQ(person.PickText(kRangeWidgetID, "All Records"), InputResult::Done);
        }
        // Every sheet: stored as the empty sheet, and rows with a single cell cannot be left out.
        EXPECT_TRUE(person.Find(kIgnoreSingleCellRowsWidgetID)->IsEnabled());
        EXPECT_EQ(person.PickText(S().sheetList, "All sheets"), InputResult::Done);
        EXPECT_TRUE(Settings(&person.Dialog()).GetSheet().empty());
        EXPECT_FALSE(person.Find(kIgnoreSingleCellRowsWidgetID)->IsEnabled());
        EXPECT_EQ(person.PickText(S().sheetList, "Data"), InputResult::Done);

        // No field is selected yet: the key box waits for one.
        EXPECT_EQ(person.Check(kKeyFieldWidgetID, true), InputResult::Refused);
        EXPECT_EQ(person.ClickColumn(kQVTableWidgetID, 0), InputResult::Done);
        EXPECT_EQ(person.Check(kKeyFieldWidgetID, true), InputResult::Done);
        EXPECT_TRUE(InterfacePtr<IQVTableView>(person.Find(kQVTableWidgetID))->GetColumnKeyMark(0));
        EXPECT_EQ(person.Type(kNameWidgetID, "  Fruit "), InputResult::Done);
        EXPECT_TRUE(person.PressOK());
    });
    EXPECT_EQ(ui->NewDataSource(), UIResult::Done);
    EXPECT_EQ(driver.shown, std::vector<std::string>{S().title});
    ASSERT_EQ(environment_.alerts.size(), 1U) << "only the note that the browser opens";

    const auto state = Sources()->FindDataSource("Fruit");
    ASSERT_TRUE(state);
    EXPECT_EQ(state, InterfacePtr<IQVDataSourceState>(boss));
    EXPECT_TRUE(state->IsDataSourceOpen());
    EXPECT_EQ(InterfacePtr<IQVRecordSet>(boss)->GetCount(), 3);
    EXPECT_EQ(InterfacePtr<IQVFieldList>(boss)->GetKeyFieldIndexes(), std::vector<int32>{0});
    const IQVCloudDataProviderData& settings = Settings(boss.get());
    EXPECT_EQ(settings.GetBook(), S().book);
    EXPECT_EQ(settings.GetSheet(), "Data");
    EXPECT_TRUE(settings.GetRange().empty());
    EXPECT_FALSE(settings.GetRefreshToken().empty());
}

TEST_P(CloudDialogTest, CancelLeavesNoTrace) {
    const auto boss = NewProvider(S().providerID);
    DialogDriver driver;
    driver.Then([&](DialogDriver& person) {
        SignIn(person);
        person.PickText(S().bookList, S().book);
        person.Type(kNameWidgetID, "Fruit");
        person.PressCancel();
    });
    EXPECT_EQ(UIOf(boss)->NewDataSource(), UIResult::Cancelled);
    EXPECT_TRUE(Sources()->GetDataSourceNames().empty());
    const IQVCloudDataProviderData& settings = Settings(boss.get());
    EXPECT_TRUE(settings.GetRefreshToken().empty()) << "the tokens live in the dialog's own settings";
    EXPECT_TRUE(settings.GetBook().empty());
    EXPECT_EQ(InterfacePtr<IQVFieldList>(boss)->GetCount(), 0);
}

TEST_P(CloudDialogTest, OKWithoutAUsableNameKeepsTheDialogOpenAndCreatesNothing) {
    Create();
    const auto boss = NewProvider(S().providerID);
    DialogDriver driver;
    driver.Then([&](DialogDriver& person) {
        SignIn(person);
        person.PickText(S().bookList, S().book);
        environment_.alerts.clear();
        EXPECT_EQ(person.Type(kNameWidgetID, " \t "), InputResult::Done);
        EXPECT_FALSE(person.PressOK());
        EXPECT_EQ(environment_.alerts, std::vector<std::string>{"Please give the data source a name."});
        EXPECT_EQ(person.Dialog().GetSelectedWidget(), kNameWidgetID);
        // The workspace refuses a name that is taken: the dialog stays open on the name.
        EXPECT_EQ(person.Type(kNameWidgetID, "Fruit"), InputResult::Done);
        EXPECT_FALSE(person.PressOK());
        EXPECT_EQ(environment_.alerts.size(), 2U);
        EXPECT_EQ(person.Dialog().GetSelectedWidget(), kNameWidgetID);
        person.PressCancel();
    });
    EXPECT_EQ(UIOf(boss)->NewDataSource(), UIResult::Cancelled);
    EXPECT_EQ(Sources()->GetDataSourceNames().size(), 1U);
}

TEST_P(CloudDialogTest, ModifiesUpdatesAndWritesBackAnExistingDataSource) {
    const auto boss = Create();
    const auto ui = UIOf(boss);
    DialogDriver driver;
    driver.Then([&](DialogDriver& person) {
        // Signed in from the stored tokens, on the stored choices, with the data source's key.
        EXPECT_EQ(Shown(person, kSignInStateWidgetID), S().signedIn);
        EXPECT_EQ(person.Find(kNameWidgetID)->GetText().ToUTF8(), "Fruit");
        EXPECT_FALSE(person.Find(kNameWidgetID)->IsEnabled());
        EXPECT_TRUE(person.Find(kExistingSourcePanelID)->IsShown());
        EXPECT_EQ(person.Find(S().bookList)->GetSelectedIndex(), 1);
        EXPECT_EQ(person.Find(S().sheetList)->GetSelectedIndex(), 0);
        EXPECT_EQ(ColumnTitles(person), (std::vector<std::string>{"SKU", "Name", "Price"}));
        const InterfacePtr<IQVTableView> table(person.Find(kQVTableWidgetID));
        EXPECT_TRUE(table->GetColumnKeyMark(0));
        // The fields of an existing data source keep their keys here.
        EXPECT_EQ(person.ClickColumn(kQVTableWidgetID, 1), InputResult::Done);
        EXPECT_EQ(person.Check(kKeyFieldWidgetID, true), InputResult::Refused);

        EXPECT_EQ(person.PickText(S().sheetList, "Old"), InputResult::Done);
        EXPECT_EQ(ColumnTitles(person), (std::vector<std::string>{"SKU", "Name"}));
        EXPECT_TRUE(table->GetColumnKeyMark(0)) << "the preview keeps the data source's options";
        EXPECT_TRUE(person.PressOK());
    });
    EXPECT_EQ(ui->ModifyDataSource(), UIResult::Done);
    EXPECT_TRUE(environment_.alerts.empty());
    EXPECT_EQ(Settings(boss.get()).GetSheet(), "Old");
    EXPECT_EQ(InterfacePtr<IQVFieldList>(boss)->GetCount(), 2) << "the core read it again";
    EXPECT_EQ(InterfacePtr<IQVFieldList>(boss)->GetKeyFieldIndexes(), std::vector<int32>{0});

    // Cancelled, the change goes with the dialog.
    driver.Then([&](DialogDriver& person) {
        person.PickText(S().sheetList, "Data");
        person.PressCancel();
    });
    EXPECT_EQ(ui->ModifyDataSource(), UIResult::Done) << "whatever the person did";
    EXPECT_EQ(Settings(boss.get()).GetSheet(), "Old");

    // Update reads the service again into the lists the core gives; write-back sends an edit.
    auto fresh = CreateObject<IQVRecordSet>(core::kRecordSetBoss);
    EXPECT_EQ(
        UIOf(boss)->UpdateDataSource(fresh.get(), InterfacePtr<IQVFieldList>(fresh).get(), OpenMode::Update),
        0);
    ASSERT_EQ(fresh->GetCount(), 1);
    EXPECT_EQ(PMString(fresh->GetRecord(0)->GetFieldText(1)).ToUTF8(), "Quince");
    const auto records = InterfacePtr<IQVRecordSet>(boss);
    const auto state = InterfacePtr<IQVDataSourceState>(boss);
    ASSERT_EQ(state->SetFieldValue(*records->GetRecord(0), 1, PMString("Medlar")), kSuccess);
    EXPECT_EQ(ui->WriteBackDataSource(*records), 0);
    EXPECT_EQ(environment_.alerts, std::vector<std::string>{});
    const std::string written =
        S().google ? google_.Cell("Catalogue", "Old", 1, 1) : graph_.Cell("Catalogue.xlsx", "Old", 1, 1);
    EXPECT_EQ(written, "Medlar");

    // A write that the service refuses leaves the edit marked, and the person is told once.
    ASSERT_EQ(state->SetFieldValue(*records->GetRecord(0), 1, PMString("Sloe")), kSuccess);
    Account().FailNext(S().writePath, 500, R"({"error":{"code":500,"message":"Backend error"}})");
    EXPECT_NE(ui->WriteBackDataSource(*records), 0);
    ASSERT_FALSE(environment_.alerts.empty());
    EXPECT_EQ(environment_.alerts.back(),
              "Some changed fields could not be written back; they keep their changes.");
    EXPECT_TRUE(records->GetRecord(0)->IsChanged());
}

TEST_P(CloudDialogTest, AFailedListingLeavesTheStoredChoicesAlone) {
    const auto boss = Create();
    Account().FailNext(S().listingPath, 500, R"({"error":{"code":500,"message":"Backend error"}})");
    DialogDriver driver;
    driver.Then([&](DialogDriver& person) {
        EXPECT_EQ(person.Find(S().bookList)->GetSelectedIndex(), -1);
        EXPECT_TRUE(person.PressOK());
    });
    EXPECT_EQ(UIOf(boss)->ModifyDataSource(), UIResult::Done);
    EXPECT_FALSE(environment_.alerts.empty()) << "the listing's failure is told";
    EXPECT_EQ(Settings(boss.get()).GetBook(), S().book);
    EXPECT_EQ(Settings(boss.get()).GetSheet(), "Data");
}

/// What the browser sends during which step of the countdown, and what the wait makes of it.
TEST_P(CloudDialogTest, OnlyTheRedirectOfThisSignInEndsTheWait) {
    const auto boss = NewProvider(S().providerID);
    Browser browser(port_);
    std::size_t icon = 0, stale = 0, huge = 0, redirect = 0;
    std::string request;
    environment_.onPause = [&] {
        switch (environment_.pauses) {
        case 1:
            icon = browser.Connect();
            browser.Send(icon, "GET /favicon.ico HTTP/1.1\r\nHost: localhost\r\n\r\n");
            stale = browser.Connect();
            browser.Send(stale, "GET /?code=old&state=0123456789 HTTP/1.1\r\nHost: localhost\r\n\r\n");
            huge = browser.Connect();
            browser.Send(huge, "GET /?code=" + std::string(17000, 'x'));
            break;
        case 2:
            // A long head, split in the middle of its code: it is read to its end.
            request = Redirect("Cookie: " + std::string(3000, 'c') + "\r\n");
            redirect = browser.Connect();
            browser.Send(redirect, request.substr(0, 20));
            break;
        case 3:
            browser.Send(redirect, request.substr(20));
            break;
        default:
            break;
        }
    };
    DialogDriver driver;
    driver.Then([&](DialogDriver& person) {
        EXPECT_EQ(person.Press(kSignInWidgetID), InputResult::Done);
        EXPECT_EQ(Shown(person, kSignInStateWidgetID), S().signedIn);
        person.PressCancel();
    });
    UIOf(boss)->NewDataSource();
    EXPECT_EQ(environment_.pauses, 3);
    EXPECT_EQ(browser.Answer(icon), "");
    EXPECT_EQ(browser.Answer(stale), "");
    EXPECT_EQ(browser.Answer(huge), "");
    EXPECT_EQ(browser.Answer(redirect).substr(0, 33), "HTTP/1.1 301 Moved Permanently \r\n");
    EXPECT_EQ(Account().CodeExchanges(), 1) << "only this sign-in's code was exchanged";
    EXPECT_EQ(environment_.alerts.size(), 1U);
}

TEST_P(CloudDialogTest, TheCountdownRunsOutOrIsCancelledOnTheHostsClock) {
    const auto boss = NewProvider(S().providerID);
    DialogDriver driver;
    driver.Then([&](DialogDriver& person) {
        // No answer: every step counts down, then the person is told.
        const auto start = environment_.now;
        EXPECT_EQ(person.Press(kSignInWidgetID), InputResult::Done);
        EXPECT_EQ(environment_.now - start, std::chrono::seconds(kCountdownSeconds));
        ASSERT_EQ(environment_.tasks.size(), std::size_t(kCountdownSeconds));
        EXPECT_EQ(environment_.tasks[0], "4 minutes left");
        EXPECT_EQ(environment_.tasks[238], "1 minutes left");
        EXPECT_EQ(environment_.tasks[239], "60 seconds left");
        EXPECT_EQ(environment_.tasks.back(), "1 seconds left");
        ASSERT_EQ(environment_.alerts.size(), 2U);
        EXPECT_EQ(environment_.alerts.back().substr(0, 15), "No answer came ");

        // Cancelled in the third step: nothing is said and nothing stored.
        environment_.tasks.clear();
        environment_.advances = 0;
        environment_.cancelAfter = 2;
        EXPECT_EQ(person.Press(kSignInWidgetID), InputResult::Done);
        EXPECT_EQ(environment_.tasks.size(), 3U);
        EXPECT_EQ(environment_.alerts.size(), 3U) << "only the note that the browser opens";
        EXPECT_EQ(environment_.progressBegun, environment_.progressEnded);
        EXPECT_TRUE(Settings(&person.Dialog()).GetRefreshToken().empty());
        EXPECT_EQ(Shown(person, kSignInStateWidgetID), S().notSignedIn);
        person.PressCancel();
    });
    UIOf(boss)->NewDataSource();
    EXPECT_EQ(Account().CodeExchanges(), 0);
    // The port is free again.
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port_));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_NE(::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(socket);
}

TEST_P(CloudDialogTest, APortThatCannotBeOpenedIsNamedAndNoBrowserOpens) {
    // Another program listens on the sign-in port.
    const int other = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port_));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(other, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(other, 1), 0);
    const auto boss = NewProvider(S().providerID);
    DialogDriver driver;
    driver.Then([&](DialogDriver& person) {
        EXPECT_EQ(person.Press(kSignInWidgetID), InputResult::Done);
        person.PressCancel();
    });
    UIOf(boss)->NewDataSource();
    ::close(other);
    ASSERT_EQ(environment_.alerts.size(), 2U);
    EXPECT_NE(environment_.alerts[1].find("port " + std::to_string(port_)), std::string::npos)
        << environment_.alerts[1];
    EXPECT_TRUE(environment_.opened.empty());
    EXPECT_EQ(environment_.progressBegun, 0);
}

TEST_P(CloudDialogTest, ASignInPageThatCannotBeMadeStartsNoCountdown) {
    nlohmann::json settings = nlohmann::json::parse(Read(Path("settings.json")));
    settings.erase(S().google ? "google.clientId" : "microsoft.clientId");
    Write("settings.json", settings.dump());
    InstallationSettings::Reload();
    const auto boss = NewProvider(S().providerID);
    DialogDriver driver;
    driver.Then([&](DialogDriver& person) {
        EXPECT_EQ(person.Press(kSignInWidgetID), InputResult::Done);
        person.PressCancel();
    });
    UIOf(boss)->NewDataSource();
    ASSERT_EQ(environment_.alerts.size(), 2U);
    EXPECT_NE(environment_.alerts[1].find("clientId"), std::string::npos) << environment_.alerts[1];
    EXPECT_EQ(environment_.progressBegun, 0);
    EXPECT_EQ(environment_.pauses, 0);
}

INSTANTIATE_TEST_SUITE_P(Services, CloudDialogTest, testing::Values(kGoogle, kMicrosoft), ServiceName);

class GooglePickerTest : public CloudDialogTest {};

TEST_P(GooglePickerTest, ThePickerPageSharesASpreadsheetThatTheListThenChooses) {
    const auto boss = NewProvider(S().providerID);
    // On the picker page the person shares one more spreadsheet the first time, none the second.
    int pickerVisits = 0;
    environment_.onOpen = [&](const std::string& address) {
        if (address.starts_with("https://pages.test/googlesheets/") && ++pickerVisits == 1)
            google_.AddSpreadsheet(kNewSpreadsheet);
    };
    DialogDriver driver;
    driver.Then([&](DialogDriver& person) {
        SignIn(person);
        EXPECT_EQ(person.PickText(kSpreadsheetWidgetID, "Choose Spreadsheets..."), InputResult::Done);
        EXPECT_EQ(pickerVisits, 1);
        EXPECT_EQ(person.Find(kSpreadsheetWidgetID)->GetSelectedIndex(), 2);
        EXPECT_EQ(person.Find(kSpreadsheetWidgetID)->GetEntry(2).ToUTF8(), "Newly Shared");
        EXPECT_EQ(EntriesOf(person, kSheetListWidgetID),
                  (Entries{"Prices", "-", "0x8CF00kTFEEDExcelAllSheetsTextKey"}));
        EXPECT_EQ(ColumnTitles(person), (std::vector<std::string>{"Code", "Price"}));

        EXPECT_EQ(person.PickText(kSpreadsheetWidgetID, "Choose Spreadsheets..."), InputResult::Done);
        EXPECT_EQ(pickerVisits, 2);
        EXPECT_EQ(person.Find(kSpreadsheetWidgetID)->GetSelectedIndex(), 0) << "nothing new: the first";
        EXPECT_EQ(EntriesOf(person, kSheetListWidgetID),
                  (Entries{"Sheet1", "-", "0x8CF00kTFEEDExcelAllSheetsTextKey"}));
        person.PressCancel();
    });
    UIOf(boss)->NewDataSource();
}

INSTANTIATE_TEST_SUITE_P(Services, GooglePickerTest, testing::Values(kGoogle), ServiceName);

} // namespace
} // namespace dialogs_test
