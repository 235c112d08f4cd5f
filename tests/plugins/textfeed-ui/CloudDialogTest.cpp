// The Google Sheets and Excel Online dialogs, driven as a person would: create, cancel, refuse, modify,
// update and write back, with the loopback services behind the providers.
#include "CloudDialogFixture.h"

namespace dialogs_test {
namespace {

// The script runs while NewDataSource is still waiting, so the checks inside it see the dialog's
// working settings. The checks after the call see what OK stored in the provider's boss.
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

        // The browser is sent on to the service's home page. The comparison is exact, down to the
        // space after "Permanently".
        EXPECT_EQ(SignIn(person),
                  "HTTP/1.1 301 Moved Permanently \r\nLocation: " + std::string(S().homePage) + "\r\n\r\n");
        EXPECT_EQ(Shown(person, kSignInStateWidgetID), S().signedIn);
        // The first step of the countdown has 299 seconds left, which is 4 whole minutes and 59
        // seconds.
        EXPECT_EQ(environment_.tasks.front(), "4 minutes left");
        EXPECT_EQ(environment_.progressEnded, 1);
        // Google's list ends in a separator and an entry for choosing further spreadsheets, shown
        // here as its key. Excel's list holds the workbooks alone.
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
        // The titles come from the sheet's header row, although blank cells lie before it; the
        // three rows counted next are the records without that header.
        EXPECT_EQ(ColumnTitles(person), (std::vector<std::string>{"SKU", "Name", "Price"}));
        EXPECT_EQ(InterfacePtr<IQVTableView>(person.Find(kQVTableWidgetID))->GetRowCount(), 3);
        if (S().google) {
            EXPECT_EQ(EntriesOf(person, kRangeWidgetID),
                      (Entries{"0x53500kQVPageNumberAllRecordsTextKey", "-", "Cheap"}));
            // A choice reaches the dialog's settings at once, before OK. Going back to all records
            // matters for the end of the test, where the stored range must be empty.
            EXPECT_EQ(person.PickText(kRangeWidgetID, "Cheap"), InputResult::Done);
            EXPECT_EQ(Settings(&person.Dialog()).GetRange(), "Cheap");
            EXPECT_EQ(person.PickText(kRangeWidgetID, "All Records"), InputResult::Done);
        }
        // Every sheet: stored as the empty sheet, and rows with a single cell cannot be left out.
        EXPECT_TRUE(person.Find(kIgnoreSingleCellRowsWidgetID)->IsEnabled());
        EXPECT_EQ(person.PickText(S().sheetList, "All sheets"), InputResult::Done);
        EXPECT_TRUE(Settings(&person.Dialog()).GetSheet().empty());
        EXPECT_FALSE(person.Find(kIgnoreSingleCellRowsWidgetID)->IsEnabled());
        // Back to one sheet, since the record count and the stored sheet checked below are those
        // of Data.
        EXPECT_EQ(person.PickText(S().sheetList, "Data"), InputResult::Done);

        // No field is selected yet: the key box waits for one.
        EXPECT_EQ(person.Check(kKeyFieldWidgetID, true), InputResult::Refused);
        EXPECT_EQ(person.ClickColumn(kQVTableWidgetID, 0), InputResult::Done);
        EXPECT_EQ(person.Check(kKeyFieldWidgetID, true), InputResult::Done);
        EXPECT_TRUE(InterfacePtr<IQVTableView>(person.Find(kQVTableWidgetID))->GetColumnKeyMark(0));
        // The spaces around the name are there to be dropped: the data source is looked up as
        // "Fruit" below.
        EXPECT_EQ(person.Type(kNameWidgetID, "  Fruit "), InputResult::Done);
        EXPECT_TRUE(person.PressOK());
    });
    EXPECT_EQ(ui->NewDataSource(), UIResult::Done);
    EXPECT_EQ(driver.shown, std::vector<std::string>{S().title});
    ASSERT_EQ(environment_.alerts.size(), 1U) << "only the note that the browser opens";

    const auto state = Sources()->FindDataSource("Fruit");
    ASSERT_TRUE(state);
    // The provider's boss itself has become the registered data source, not a copy of it.
    EXPECT_EQ(state, InterfacePtr<IQVDataSourceState>(boss));
    EXPECT_TRUE(state->IsDataSourceOpen());
    EXPECT_EQ(InterfacePtr<IQVRecordSet>(boss)->GetCount(), 3);
    EXPECT_EQ(InterfacePtr<IQVFieldList>(boss)->GetKeyFieldIndexes(), std::vector<int32>{0});
    const IQVCloudDataProviderData& settings = Settings(boss.get());
    EXPECT_EQ(settings.GetBook(), S().book);
    EXPECT_EQ(settings.GetSheet(), "Data");
    EXPECT_TRUE(settings.GetRange().empty());
    // The token was obtained by the dialog and arrives in the boss with OK; reopening the dialog
    // signed in depends on it.
    EXPECT_FALSE(settings.GetRefreshToken().empty());
}

TEST_P(CloudDialogTest, CancelLeavesNoTrace) {
    const auto boss = NewProvider(S().providerID);
    DialogDriver driver;
    // Goes through everything short of OK, so that there are tokens, a book and a name to throw
    // away. The results of the steps are ignored because the creating test checks them.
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
    // The returned boss is dropped at once; the workspace has to keep "Fruit" registered by itself
    // for the name to be taken later.
    Create();
    const auto boss = NewProvider(S().providerID);
    DialogDriver driver;
    driver.Then([&](DialogDriver& person) {
        SignIn(person);
        person.PickText(S().bookList, S().book);
        // Signing in has left its note about the browser, which would upset the exact comparison
        // below.
        environment_.alerts.clear();
        // Spaces and a tab count as no name, even though a tab is not a space.
        EXPECT_EQ(person.Type(kNameWidgetID, " \t "), InputResult::Done);
        EXPECT_FALSE(person.PressOK());
        EXPECT_EQ(environment_.alerts, std::vector<std::string>{"Please give the data source a name."});
        EXPECT_EQ(person.Dialog().GetSelectedWidget(), kNameWidgetID);
        // The workspace refuses a name that is taken: the dialog stays open on the name.
        EXPECT_EQ(person.Type(kNameWidgetID, "Fruit"), InputResult::Done);
        EXPECT_FALSE(person.PressOK());
        // One alert for the blank name and one for the taken name. Only the number is checked for
        // the second.
        EXPECT_EQ(environment_.alerts.size(), 2U);
        EXPECT_EQ(person.Dialog().GetSelectedWidget(), kNameWidgetID);
        // Both refusals left the dialog open, so it must be closed here for NewDataSource to
        // return.
        person.PressCancel();
    });
    EXPECT_EQ(UIOf(boss)->NewDataSource(), UIResult::Cancelled);
    // The one left is the "Fruit" made at the start.
    EXPECT_EQ(Sources()->GetDataSourceNames().size(), 1U);
}

// The steps build on one another: the first dialog stores the sheet Old, and the cancelled dialog,
// the update and both writes then work on that sheet. Moving a step changes what the later ones
// find.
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
        // Index 1 is the catalogue, behind Alpha, so it was restored from the settings and not
        // selected by default.
        EXPECT_EQ(person.Find(S().bookList)->GetSelectedIndex(), 1);
        EXPECT_EQ(person.Find(S().sheetList)->GetSelectedIndex(), 0);
        EXPECT_EQ(ColumnTitles(person), (std::vector<std::string>{"SKU", "Name", "Price"}));
        // Fetched once and used again after the sheet has changed, as the same table is refilled.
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
    // SKU is the first column of both sheets, so the key set on Data still applies to Old.
    EXPECT_EQ(InterfacePtr<IQVFieldList>(boss)->GetKeyFieldIndexes(), std::vector<int32>{0});

    // Cancelled, the change goes with the dialog.
    driver.Then([&](DialogDriver& person) {
        person.PickText(S().sheetList, "Data");
        person.PressCancel();
    });
    // Cancelling also gives Done here, so the result cannot tell the two apart; the stored sheet
    // below does.
    EXPECT_EQ(ui->ModifyDataSource(), UIResult::Done) << "whatever the person did";
    EXPECT_EQ(Settings(boss.get()).GetSheet(), "Old");

    // Update reads the service again into the lists the core gives; write-back sends an edit.
    auto fresh = CreateObject<IQVRecordSet>(core::kRecordSetBoss);
    EXPECT_EQ(
        UIOf(boss)->UpdateDataSource(fresh.get(), InterfacePtr<IQVFieldList>(fresh).get(), OpenMode::Update),
        0);
    // Asserted and not just expected, since the next line uses record 0. Old has a single row
    // below its header.
    ASSERT_EQ(fresh->GetCount(), 1);
    EXPECT_EQ(PMString(fresh->GetRecord(0)->GetFieldText(1)).ToUTF8(), "Quince");
    const auto records = InterfacePtr<IQVRecordSet>(boss);
    const auto state = InterfacePtr<IQVDataSourceState>(boss);
    // This changes the record in the data source; the service gets the value with the write-back.
    ASSERT_EQ(state->SetFieldValue(*records->GetRecord(0), 1, PMString("Medlar")), kSuccess);
    EXPECT_EQ(ui->WriteBackDataSource(*records), 0);
    EXPECT_EQ(environment_.alerts, std::vector<std::string>{});
    // Old starts at the sheet's first cell, so record 0 lies in row 1 below the header, and Name
    // is column 1, both counted from 0.
    const std::string written =
        S().google ? google_.Cell("Catalogue", "Old", 1, 1) : graph_.Cell("Catalogue.xlsx", "Old", 1, 1);
    EXPECT_EQ(written, "Medlar");

    // A write that the service refuses leaves the edit marked, and the person is told once.
    ASSERT_EQ(state->SetFieldValue(*records->GetRecord(0), 1, PMString("Sloe")), kSuccess);
    // Armed only now, after the successful write, so that it hits the second one. The path part
    // keeps other requests from using it up.
    Account().FailNext(S().writePath, 500, R"({"error":{"code":500,"message":"Backend error"}})");
    EXPECT_NE(ui->WriteBackDataSource(*records), 0);
    // Calling back() on an empty list is undefined, so the test has to stop here if nobody was
    // told.
    ASSERT_FALSE(environment_.alerts.empty());
    EXPECT_EQ(environment_.alerts.back(),
              "Some changed fields could not be written back; they keep their changes.");
    // As the mark stays, the edit is still known as one that has not reached the service.
    EXPECT_TRUE(records->GetRecord(0)->IsChanged());
}

TEST_P(CloudDialogTest, AFailedListingLeavesTheStoredChoicesAlone) {
    const auto boss = Create();
    // Creating lists the account too and would use up the failure, so it is armed after Create.
    Account().FailNext(S().listingPath, 500, R"({"error":{"code":500,"message":"Backend error"}})");
    DialogDriver driver;
    driver.Then([&](DialogDriver& person) {
        // With no listing there is nothing to select. Pressing OK in this state must not store the
        // empty lists as the person's choice, which the last two checks confirm.
        EXPECT_EQ(person.Find(S().bookList)->GetSelectedIndex(), -1);
        EXPECT_TRUE(person.PressOK());
    });
    EXPECT_EQ(UIOf(boss)->ModifyDataSource(), UIResult::Done);
    EXPECT_FALSE(environment_.alerts.empty()) << "the listing's failure is told";
    EXPECT_EQ(Settings(boss.get()).GetBook(), S().book);
    EXPECT_EQ(Settings(boss.get()).GetSheet(), "Data");
}

// Each test above runs once per service and carries the service's name at the end, as in
// Services/CloudDialogTest.CancelLeavesNoTrace/GoogleSheets.
INSTANTIATE_TEST_SUITE_P(Services, CloudDialogTest, testing::Values(kGoogle, kMicrosoft), ServiceName);

} // namespace
} // namespace dialogs_test
