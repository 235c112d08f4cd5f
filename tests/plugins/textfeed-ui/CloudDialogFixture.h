/*
 * Runs each cloud dialog test against loopback accounts that hold the same catalogue for both
 * services. SetUp fills the accounts, writes a settings file with their addresses and a free
 * sign-in port, and reloads the settings; TearDown takes that away again. A test reaches the
 * service it runs for through S, Account and Settings. Signing in is the central path: the dialog
 * opens a page, the pause hook of the environment plays the browser, and a Browser connection
 * carries the redirect back to the dialog's port. Create builds on it to give later tests a
 * finished data source.
 */
#pragma once
// The Google Sheets and Excel Online dialogs under test: both loopback services behind the providers, the
// person's browser on the sign-in port, and what differs between the two services. Each test runs once
// per service.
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

using namespace textfeedui;
using loopback::CellsAt;
using Entries = std::vector<std::string>;

// Holds what a test needs to stay free of branches: the names, widgets and texts of one service.
// The two path parts are handed to FailNext to choose which request fails.
struct Service {
    const char* name;
    // Selects the account and the settings interface, and turns on the checks that exist for
    // Google alone, such as named ranges.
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

// Found by GoogleTest through the namespace of Service. Without it a failing parameter would be
// printed as raw bytes, pointers included.
inline void PrintTo(const Service& service, std::ostream* out) {
    *out << service.name;
}

inline const Service kGoogle{"GoogleSheets",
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
inline const Service kMicrosoft{"ExcelOnline",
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

inline const loopback::GoogleService::Spreadsheet kNewSpreadsheet{
    "ss-new", "Newly Shared", {{0, "Prices", 1000, CellsAt(0, 0, {{"Code", "Price"}, {"N1", "9"}})}}, {}};

// A header row and three records. SetUp stores them away from the sheet's first cell, so a preview
// with the right titles shows that the blank cells around the table were skipped.
inline const std::vector<std::vector<std::string>> kData{
    {"SKU", "Name", "Price"}, {"A1", "Apple", "1.00"}, {"B2", "Pear", "2.50"}, {"C3", "Plum", "3.25"}};
// One column fewer than kData but the same first two titles, so changing sheets visibly changes
// the field count while a key on SKU still has its column.
inline const std::vector<std::vector<std::string>> kOld{{"SKU", "Name"}, {"Z9", "Quince"}};

/// The longest the sign-in waits for the browser.
inline constexpr int kCountdownSeconds = 299;

// GoogleTest makes this part of the test's name, so it must be unique and free of spaces; the
// names in Service are written that way.
inline std::string ServiceName(const testing::TestParamInfo<Service>& param) {
    return param.param.name;
}

// Asks the system for an unused port: the port in the zeroed address is 0, which lets bind choose,
// and getsockname reads the choice back. The socket is closed before returning so that the sign-in
// can bind the port itself.
inline int FreePort() {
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
    // A copy would hold the same descriptors, and both destructors would close them.
    Browser(const Browser&) = delete;
    Browser& operator=(const Browser&) = delete;
    // Connections stay open until here, so an answer can still be read after the dialog has
    // finished with its side.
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
        // The system completes a loopback connection as soon as the port is listening, before
        // anyone accepts it. That lets this run on the dialog's own thread, from inside a pause.
        EXPECT_EQ(::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        sockets_.push_back(socket);
        return sockets_.size() - 1;
    }
    void Send(std::size_t connection, const std::string& bytes) const {
        // MSG_NOSIGNAL turns a connection closed by the other side into a failed expectation;
        // without it the signal would end the whole test program.
        EXPECT_EQ(::send(sockets_[connection], bytes.data(), bytes.size(), MSG_NOSIGNAL),
                  ssize_t(bytes.size()));
    }
    /// Everything the dialog sent before it closed the connection.
    std::string Answer(std::size_t connection) const {
        std::string answer;
        char buffer[512];
        // A count of 0 means that the other side has closed, which ends the loop. While the dialog
        // still holds the connection open, recv blocks, so read the answer only after the sign-in
        // is over.
        for (ssize_t count; (count = ::recv(sockets_[connection], buffer, sizeof buffer, 0)) > 0;)
            answer.append(buffer, std::size_t(count));
        return answer;
    }

private:
    int port_;
    std::vector<int> sockets_;
};

// The parameter comes through WithParamInterface because testing::Test is already a base by way of
// DialogFixture; TestWithParam would bring in a second one.
class CloudDialogTest : public DialogFixture, public testing::WithParamInterface<Service> {
protected:
    void SetUp() override {
        // Alpha is listed before the catalogue in both accounts. The catalogue is therefore never
        // the default choice, and finding it selected proves that it was picked or restored.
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
        // Every element is a pair that starts with a string, so the JSON library builds an object
        // from the list and not an array. The services' addresses and the port must be known by
        // now.
        const nlohmann::json settings{
            {"google.clientId", "google-client"},
            {"google.clientSecret", "google-secret"},
            {"google.accountsAddress", google_.Address()},
            {"google.apisAddress", google_.Address()},
            {"google.oauthAddress", google_.Address()},
            {"google.sheetsAddress", google_.Address()},
            {"google.driveAddress", google_.Address()},
            {"google.sheetsPageAddress", "https://pages.test/googlesheets/redirect.html"},
            {"microsoft.clientId", "graph-client"},
            {"microsoft.tenant", "test-tenant"},
            {"microsoft.identityAddress", graph_.Address()},
            {"microsoft.graphAddress", graph_.Address()},
            {"signIn.port", port_},
            {"tokens.keyFile", Path("token.key")}};
        ::setenv("QUORVEL_SETTINGS", Write("settings.json", settings.dump()).c_str(), 1);
        // Must follow the change of the environment variable, so that the new file is the one in
        // force when a dialog opens.
        InstallationSettings::Reload();
    }
    void TearDown() override {
        // The dialogs are taken down while their settings still hold. The reload afterwards keeps
        // the addresses of this test's services from reaching the next test.
        DialogFixture::TearDown();
        ::unsetenv("QUORVEL_SETTINGS");
        InstallationSettings::Reload();
    }

    const Service& S() const { return GetParam(); }
    loopback::LoopbackService& Account() {
        // The services are different types that meet only in their base, so a plain conditional
        // expression would not compile here.
        if (S().google)
            return google_;
        return graph_;
    }
    // Given a provider's boss, this answers the stored settings; given the dialog, the dialog's
    // own working copy. The reference belongs to the boss, which the caller must keep alive while
    // using it.
    IQVCloudDataProviderData& Settings(const IPMUnknown* boss) const {
        if (S().google)
            return *InterfacePtr<IQVGoogleDocsDataProviderData>(boss);
        return *InterfacePtr<IQVMSOfficeDataProviderData>(boss);
    }

    /// The sign-in page the browser was sent to last.
    std::string Page() const {
        // Searches from the newest address back and passes over those without a state, which are
        // not sign-in pages. Empty if there is none.
        for (auto page = environment_.opened.rbegin(); page != environment_.opened.rend(); ++page) {
            if (page->find("&state=") != std::string::npos)
                return *page;
        }
        return {};
    }
    std::string PageState() const {
        const std::string page = Page();
        const std::size_t at = page.find("&state=");
        // The 7 is the length of "&state=", so "&state=abc&x=1" gives "abc". If the state comes
        // last, the count becomes huge and substr stops at the end of the text.
        return at == std::string::npos ? std::string() : page.substr(at + 7, page.find('&', at + 7) - at - 7);
    }
    /// The redirect the service sends the browser back with, for the page's state.
    std::string Redirect(const std::string& extraHeaders = {}) {
        std::string code = Account().IssueCode(Page());
        // In a query a plus would be read as a space, so "a/b+c" is sent as "a%2Fb%2Bc". The
        // replacements contain neither character, so searching again from the same place moves on.
        for (std::size_t at = 0; (at = code.find_first_of("/+", at)) != std::string::npos;)
            code.replace(at, 1, code[at] == '/' ? "%2F" : "%2B");
        return "GET /?code=" + code + "&state=" + PageState() + " HTTP/1.1\r\nHost: localhost\r\n" +
               extraHeaders + "\r\n";
    }

    /// Presses the sign-in button while the browser comes back with the redirect during the first step of
    /// each countdown (Google asks for consent once more when its first answer has no refresh token);
    /// answers what the browser was told the last time.
    std::string SignIn(const DialogDriver& person) {
        Browser browser(port_);
        std::size_t connection = 0;
        // Pages opened before this sign-in count as answered, so the hook reacts only to new ones.
        std::size_t answered = environment_.opened.size();
        // Runs inside Press, at each step of the countdown. A redirect goes out only when another
        // page has been opened since the last one; a second consent page therefore gets its own
        // connection, and that one is read at the end.
        environment_.onPause = [&] {
            if (environment_.opened.size() > answered) {
                answered = environment_.opened.size();
                connection = browser.Connect();
                browser.Send(connection, Redirect());
            }
        };
        EXPECT_EQ(person.Press(kSignInWidgetID), InputResult::Done);
        // The hook refers to locals of this method and must not outlive them.
        environment_.onPause = nullptr;
        return browser.Answer(connection);
    }

    static Entries EntriesOf(const DialogDriver& person, WidgetID list) {
        Entries entries;
        const IWidget* widget = person.Find(list);
        // Entries are taken untranslated, so fixed entries show up as their text keys and names
        // from the account as they are.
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
        // Unlike EntriesOf, this gives the text as the person reads it; text not meant for
        // translation passes through unchanged.
        return (text.IsTranslatable() ? text.Translate() : text).ToUTF8();
    }

    /// Creates "Fruit" from the catalogue's sheet Data through the dialog, SKU a key field.
    InterfacePtr<IPMUnknown> Create() {
        auto boss = NewProvider(S().providerID);
        DialogDriver driver;
        // The script has to be registered before NewDataSource, which returns only after the
        // dialog has closed.
        driver.Then([&](DialogDriver& person) {
            SignIn(person);
            EXPECT_EQ(person.PickText(S().bookList, S().book), InputResult::Done);
            // The key box refuses a tick until a field is selected, so the click comes first.
            EXPECT_EQ(person.ClickColumn(kQVTableWidgetID, 0), InputResult::Done);
            EXPECT_EQ(person.Check(kKeyFieldWidgetID, true), InputResult::Done);
            EXPECT_EQ(person.Type(kNameWidgetID, "Fruit"), InputResult::Done);
            EXPECT_TRUE(person.PressOK());
        });
        EXPECT_EQ(UIOf(boss)->NewDataSource(), UIResult::Done);
        // Drops what creating has reported, such as the note that the browser opens, so tests see
        // just their own alerts.
        environment_.alerts.clear();
        return boss;
    }

    // GoogleTest builds a new fixture for each test, so accounts, issued tokens and armed failures
    // do not carry over.
    loopback::GoogleService google_;
    loopback::GraphService graph_;
    int port_ = 0;
};

} // namespace dialogs_test
