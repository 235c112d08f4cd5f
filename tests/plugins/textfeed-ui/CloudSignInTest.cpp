// The browser sign-in of the cloud dialogs over a real socket: which request ends the wait, the
// countdown on the host's clock, the failures before it starts, and Google's picker page.
#include "CloudDialogFixture.h"

namespace dialogs_test {
namespace {

// Runs each of its cases once for Google and once for Microsoft; S() gives the values in which the
// two services differ, so an expectation must hold for both or branch on S().google.
class CloudSignInTest : public CloudDialogTest {};

/// What the browser sends during which step of the countdown, and what the wait makes of it.
TEST_P(CloudSignInTest, OnlyTheRedirectOfThisSignInEndsTheWait) {
    const auto boss = NewProvider(S().providerID);
    Browser browser(port_);
    std::size_t icon = 0, stale = 0, huge = 0, redirect = 0;
    std::string request;
    // NewDataSource returns only when the dialog has closed, so the browser has to act from inside
    // the wait. This hook must therefore be set before that call. It runs at each pause, and the
    // pause count starts at 1.
    environment_.onPause = [&] {
        switch (environment_.pauses) {
        case 1:
            // Three requests that must not end the wait: one without a code, one whose state
            // belongs to another sign-in, and a head of 17011 characters that never reaches its
            // blank line.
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
            // The head is complete only now, so the wait must keep the first 20 characters from
            // the pause before and join them to these.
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
    // The wait stops at the pause in which the redirect became complete. A fourth pause would mean
    // that the request was noticed late, and fewer than three that one of the strays was accepted.
    EXPECT_EQ(environment_.pauses, 3);
    EXPECT_EQ(browser.Answer(icon), "");
    EXPECT_EQ(browser.Answer(stale), "");
    EXPECT_EQ(browser.Answer(huge), "");
    // The whole answer is compared, down to the blank before the first line break and the empty
    // line that ends the head.
    EXPECT_EQ(browser.Answer(redirect),
              "HTTP/1.1 301 Moved Permanently \r\nLocation: " + std::string(S().homePage) + "\r\n\r\n");
    EXPECT_EQ(Account().CodeExchanges(), 1) << "only this sign-in's code was exchanged";
    EXPECT_EQ(environment_.broughtToFront, 1) << "the window is back in front";
    EXPECT_EQ(environment_.alerts.size(), 1U);
}

TEST_P(CloudSignInTest, TheCountdownRunsOutOrIsCancelledOnTheHostsClock) {
    const auto boss = NewProvider(S().providerID);
    DialogDriver driver;
    driver.Then([&](DialogDriver& person) {
        // No answer: every step counts down, then the person is told.
        const auto start = environment_.now;
        EXPECT_EQ(person.Press(kSignInWidgetID), InputResult::Done);
        // The time is read from the environment's clock, which the wait itself moves on, so the
        // expected span is exact and not a lower limit.
        EXPECT_EQ(environment_.now - start, std::chrono::seconds(kCountdownSeconds));
        ASSERT_EQ(environment_.tasks.size(), std::size_t(kCountdownSeconds));
        // The shown texts fit 299 steps of one second, where entry i has 299 - i seconds left.
        // Entry 0 has 299, which is 4 whole minutes; entry 238 has 61, still 1 minute; entry 239
        // has 60 and is the first told in seconds; entry 298 has 1.
        EXPECT_EQ(environment_.tasks[0], "4 minutes left");
        EXPECT_EQ(environment_.tasks[238], "1 minutes left");
        EXPECT_EQ(environment_.tasks[239], "60 seconds left");
        EXPECT_EQ(environment_.tasks.back(), "1 seconds left");
        // One note that the browser opens and one that no answer came. Only the first 15
        // characters of the latter are compared, so the rest of its wording is free to change.
        ASSERT_EQ(environment_.alerts.size(), 2U);
        EXPECT_EQ(environment_.alerts.back().substr(0, 15), "No answer came ");
        EXPECT_EQ(environment_.broughtToFront, 1);

        // Cancelled in the third step: nothing is said and nothing stored.
        environment_.tasks.clear();
        // The environment carries its counts over from the first countdown. Tasks and advances
        // start anew here, while alerts and broughtToFront go on, which is why 3 alerts and still
        // 1 are expected below.
        environment_.advances = 0;
        environment_.cancelAfter = 2;
        EXPECT_EQ(person.Press(kSignInWidgetID), InputResult::Done);
        // Two steps pass and the third is cancelled after its text was already shown, hence three
        // texts for cancelAfter = 2.
        EXPECT_EQ(environment_.tasks.size(), 3U);
        EXPECT_EQ(environment_.alerts.size(), 3U) << "only the note that the browser opens";
        EXPECT_EQ(environment_.broughtToFront, 1) << "a cancel leaves the window where it is";
        // Holds over both countdowns: the progress display is closed after running out as well as
        // after a cancel.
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
    // A connect to the loopback address gives 0 only if something still listens there, so any
    // other result shows that the sign-in closed its listening socket.
    EXPECT_NE(::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(socket);
}

TEST_P(CloudSignInTest, APortThatCannotBeOpenedIsNamedAndNoBrowserOpens) {
    // Another program listens on the sign-in port.
    const int other = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port_));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // These are assertions that stop the test, because without a held port the sign-in would start
    // normally and the checks below would say nothing about the failure. The socket stays open
    // until the dialog has closed.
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
    // The size is asserted first because index 1 must exist. The message has to name the port by
    // number, so that the person can find what holds it.
    EXPECT_NE(environment_.alerts[1].find("port " + std::to_string(port_)), std::string::npos)
        << environment_.alerts[1];
    // The port is opened before the browser and the progress display, so a failure there leaves
    // neither of them behind.
    EXPECT_TRUE(environment_.opened.empty());
    EXPECT_EQ(environment_.progressBegun, 0);
}

TEST_P(CloudSignInTest, ASignInPageThatCannotBeMadeStartsNoCountdown) {
    nlohmann::json settings = nlohmann::json::parse(Read(Path("settings.json")));
    // Only the client ID of the service under test is taken out; the rest of the settings stays as
    // the fixture wrote it. The reload comes before the provider is made, so that the sign-in
    // works with the changed file.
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
    // Neither a progress display nor a single pause: the missing ID is found while the page
    // address is being made, before any waiting.
    EXPECT_EQ(environment_.pauses, 0);
}

TEST_P(CloudSignInTest, AGoogleSignInWithoutALastingTokenAsksForConsentOnceMore) {
    if (!S().google)
        GTEST_SKIP() << "Microsoft sends a refresh token with every sign-in";
    // The person consented in an earlier sign-in: Google's next code brings no refresh token.
    DialogDriver earlier;
    earlier.Then([&](DialogDriver& person) {
        SignIn(person);
        person.PressCancel();
    });
    UIOf(NewProvider(S().providerID))->NewDataSource();
    // Taken between the two dialogs, this count is the index of the first page that the second
    // dialog opens.
    const std::size_t pages = environment_.opened.size();

    DialogDriver driver;
    driver.Then([&](DialogDriver& person) {
        SignIn(person);
        EXPECT_EQ(Shown(person, kSignInStateWidgetID), S().signedIn);
        EXPECT_FALSE(Settings(&person.Dialog()).GetRefreshToken().empty());
        person.PressCancel();
    });
    UIOf(NewProvider(S().providerID))->NewDataSource();
    // The second dialog opens two pages for one press. The first asks without forced consent and
    // its code brings no refresh token; the second adds the consent prompt and brings one. With
    // the earlier sign-in that makes three code exchanges, but only two notes, since the repeat
    // opens its page without another.
    ASSERT_EQ(environment_.opened.size(), pages + 2);
    EXPECT_EQ(environment_.opened[pages].find("&prompt=consent"), std::string::npos);
    EXPECT_NE(environment_.opened.back().find("&prompt=consent"), std::string::npos);
    EXPECT_EQ(Account().CodeExchanges(), 3);
    EXPECT_EQ(environment_.alerts.size(), 2U) << "only the notes that the browser opens";
}

INSTANTIATE_TEST_SUITE_P(Services, CloudSignInTest, testing::Values(kGoogle, kMicrosoft), ServiceName);

// A fixture of its own, because the suite below runs it with Google alone and the cases above run
// with both services.
class GooglePickerTest : public CloudDialogTest {};

TEST_P(GooglePickerTest, ThePickerPageSharesASpreadsheetThatTheListThenChooses) {
    const auto boss = NewProvider(S().providerID);
    // On the picker page the person shares one more spreadsheet the first time, none the second.
    int pickerVisits = 0;
    environment_.onOpen = [&](const std::string& address) {
        // The prefix is tested first, so the sign-in page, which also passes through this hook,
        // does not raise the count. The comparison with 1 lets only the first visit add a
        // spreadsheet.
        if (address.starts_with("https://pages.test/googlesheets/") && ++pickerVisits == 1)
            google_.AddSpreadsheet(kNewSpreadsheet);
    };
    DialogDriver driver;
    driver.Then([&](DialogDriver& person) {
        SignIn(person);
        EXPECT_EQ(person.PickText(kSpreadsheetWidgetID, "Choose Spreadsheets..."), InputResult::Done);
        EXPECT_EQ(pickerVisits, 1);
        // The newly shared spreadsheet is found by comparing the lists and is chosen at once; its
        // sheets and columns are then loaded as if the person had picked it.
        EXPECT_EQ(person.Find(kSpreadsheetWidgetID)->GetSelectedIndex(), 2);
        EXPECT_EQ(person.Find(kSpreadsheetWidgetID)->GetEntry(2).ToUTF8(), "Newly Shared");
        EXPECT_EQ(EntriesOf(person, kSheetListWidgetID),
                  (Entries{"Prices", "-", "0x8CF00kTFEEDExcelAllSheetsTextKey"}));
        EXPECT_EQ(ColumnTitles(person), (std::vector<std::string>{"Code", "Price"}));

        EXPECT_EQ(person.PickText(kSpreadsheetWidgetID, "Choose Spreadsheets..."), InputResult::Done);
        EXPECT_EQ(pickerVisits, 2);
        // The entry that opens the page must not stay selected. With nothing new to choose, the
        // list falls back to its first spreadsheet, and the sheet list follows it.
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
