// Reading and writing back against the loopback services, once for each provider.
#include "CloudFixture.h"
#include "core/api/IQVDataSourceState.h"
#include "core/api/IQVDataSourceUtils.h"
#include "core/api/IQVFieldList.h"
#include "core/api/IQVRecordSet.h"
#include "core/api/IQVWorkspaceSettings.h"
#include "host/api/ObjectModel.h"
#include "textfeed/api/TextfeedIDs.h"

namespace cloud_test {
namespace {

// GoogleTest appends the name returned here to every test, as in
// "Providers/CloudTest.X/ExcelOnline". It accepts only letters, digits and underscores there, and
// two twins may not share a name.
INSTANTIATE_TEST_SUITE_P(Providers, CloudTest,
                         testing::Values(Twin{Kind::Google, "GoogleSheets"},
                                         Twin{Kind::Microsoft, "ExcelOnline"}),
                         [](const testing::TestParamInfo<Twin>& twin) {
                             return std::string(twin.param.name);
                         });

// The records of the sheet "Data" below its header SKU, Name, Price. They are compared as texts,
// so "2.50" must keep its trailing zero; a provider that read plain numbers would give "2.5" and
// fail.
const Table kDataRecords{{"A1", "Apple", "1.00"}, {"B2", "Pear", "2.50"}, {"C3", "Plum", "3.25"}};

// Takes one sign-in through saving, a host restart and loading. The new provider gets nothing but
// the saved map, so whatever it can still do must come from there or from what the host keeps in
// its folder.
TEST_P(CloudTest, AfterARestartOnlyTheSealedRefreshTokenIsLeftAndAReadWorks) {
    auto boss = NewSource("Data");
    ASSERT_EQ(SignIn(boss), kSuccess);
    // Both tokens are copied now, because the provider that holds them is released before the
    // later comparisons.
    const std::string access = Settings(boss).GetAccessToken();
    const std::string refresh = Settings(boss).GetRefreshToken();
    EXPECT_FALSE(access.empty());
    EXPECT_FALSE(refresh.empty());
    EXPECT_EQ(Service().CodeExchanges(), 1);

    // A new MapWriter has loading set to false, so this exchange fills the map. The same map is
    // turned round below to feed the second provider.
    MapWriter saved;
    ASSERT_TRUE(InterfacePtr<IQVDataProvider>(boss)->ExchangeSettings(saved));
    EXPECT_EQ(saved.values["provider"], IsGoogle() ? "Google Spreadsheet" : "MSExcelOnline");
    EXPECT_TRUE(saved.values["refreshtoken"].starts_with("sealed1:")) << saved.values["refreshtoken"];
    // Searches every saved value, not just the token's own, so a token that slips into another
    // setting also fails, and the message names the key.
    for (const auto& [key, value] : saved.values) {
        EXPECT_EQ(value.find(refresh), std::string::npos) << key;
        EXPECT_EQ(value.find(access), std::string::npos) << key;
    }
    // Only the group and other bits are masked in, so the owner's rights don't matter: mode 0600
    // masked with 0077 gives none, while 0640 would leave the group's read bit and fail.
    const auto mode = std::filesystem::status(folder_ / "token.key").permissions();
    EXPECT_EQ(mode & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);

    // The provider goes before its host, so that no object outlives the host that made it.
    boss = {};
    // Without this reset the assignment below would build the new host while the old one still
    // ran, since make_unique finishes before the old pointer is released.
    host_.reset();
    host_ = std::make_unique<HostApplication>(
        environment_, HostOptions{{std::filesystem::path(QUORVEL_BINARY_DIR) / "plugins"}, std::nullopt});
    // Made directly and not with NewSource, so that book, sheet and token can come only from the
    // loaded settings.
    InterfacePtr<IPMUnknown> again(
        kAdopt, CreateObject(IsGoogle() ? textfeed::kQVGoogleDocsBoss : textfeed::kQVMSOfficeBoss));
    saved.loading = true;
    ASSERT_TRUE(InterfacePtr<IQVDataProvider>(again)->ExchangeSettings(saved));
    EXPECT_EQ(Settings(again).GetRefreshToken(), refresh);
    EXPECT_TRUE(Settings(again).GetAccessToken().empty());
    // The description is book, slash, sheet. The fixture's book "Catalogue" is a file to Excel
    // Online, so its name carries the extension there.
    EXPECT_EQ(InterfacePtr<IQVDataProvider>(again)->GetSourceDescription().ToUTF8(),
              IsGoogle() ? "Catalogue/Data" : "Catalogue.xlsx/Data");

    ASSERT_EQ(Read(again), ProviderResult::Done) << testing::PrintToString(environment_.alerts);
    EXPECT_EQ(Names(again), (std::vector<std::string>{"SKU", "Name", "Price"}));
    EXPECT_EQ(Cells(again), kDataRecords);
    // The loaded provider has a refresh token but no access token, so its first read has to spend
    // exactly one refresh.
    EXPECT_EQ(Service().Refreshes(), 1);
    // The refreshed token is kept, so that the next read needs no refresh.
    EXPECT_FALSE(Settings(again).GetAccessToken().empty());
    ASSERT_EQ(Read(again), ProviderResult::Done);
    EXPECT_EQ(Service().Refreshes(), 1);
}

// Goes through the widths a source can have: one sheet, a part of one, all sheets, and a preview.
// Only the first source signs in.
TEST_P(CloudTest, ReadsOneSheetATableOrNamedRangeAndAllSheets) {
    auto boss = NewSource("Data");
    ASSERT_EQ(SignIn(boss), kSuccess);
    ASSERT_EQ(Read(boss), ProviderResult::Done);
    EXPECT_EQ(Cells(boss), kDataRecords);

    // Google: a named range of the sheet; Excel Online: a table.
    auto part = IsGoogle() ? NewSource("Data", "Cheap") : NewSource("T1");
    // A refresh token is enough for a source to read, as it fetches its own access token when it
    // needs one. Lending it spares a sign-in for each further source.
    Settings(part).SetRefreshToken(Settings(boss).GetRefreshToken());
    ASSERT_EQ(Read(part), ProviderResult::Done) << testing::PrintToString(environment_.alerts);
    EXPECT_EQ(Names(part), IsGoogle() ? (std::vector<std::string>{"SKU", "Name", "Price"})
                                      : (std::vector<std::string>{"Code", "Qty"}));
    // "Cheap" covers the header and the first record of "Data", so one of the three records is
    // left.
    EXPECT_EQ(Cells(part), IsGoogle() ? (Table{{"A1", "Apple", "1.00"}}) : (Table{{"x", "4"}}));

    // Every sheet, with the sheet's name; a range setting has no say here.
    auto all = NewSource("", "Cheap");
    Settings(all).SetRefreshToken(Settings(boss).GetRefreshToken());
    ASSERT_EQ(Read(all), ProviderResult::Done) << testing::PrintToString(environment_.alerts);
    // Fields are joined by header name in the order they first appear: "Data" brings three, "Big"
    // adds Qty, and the Excel table adds Code while its Qty falls into the existing field. The
    // sheet's name comes last.
    EXPECT_EQ(Names(all),
              IsGoogle() ? (std::vector<std::string>{"SKU", "Name", "Price", "Qty", "Sheet Name"})
                         : (std::vector<std::string>{"SKU", "Name", "Price", "Qty", "Code", "Sheet Name"}));
    const Table cells = Cells(all);
    // 3 records of "Data", 1 of "Old" and 45 of "Big" make 49; the one row of T1 makes 50 for
    // Excel Online. So index 3 is the record of "Old" and index 4 the first of "Big".
    ASSERT_EQ(cells.size(), IsGoogle() ? 49U : 50U);
    EXPECT_EQ(cells[0].front(), "A1");
    EXPECT_EQ(cells[0].back(), "Data");
    EXPECT_EQ(cells[3].front(), "Z9");
    EXPECT_EQ(cells[3].back(), "Old");
    EXPECT_EQ(cells[4].front(), "S01");
    EXPECT_EQ(cells[4][3], "0");
    EXPECT_EQ(cells[4].back(), "Big");

    // A preview holds seven records at most.
    auto big = NewSource("Big");
    Settings(big).SetRefreshToken(Settings(boss).GetRefreshToken());
    // The last argument asks for a preview. The processor is called directly, and of the 45
    // records of "Big" only 7 may arrive.
    ASSERT_TRUE(Processor(big).ReadCloudRecords(InterfacePtr<IQVRecordSet>(big).get(),
                                                InterfacePtr<IQVFieldList>(big).get(), true));
    EXPECT_EQ(Cells(big).size(), 7U);
}

TEST_P(CloudTest, RepeatedHeadersGetAColumnEachAndAnUnnamedColumnItsLetters) {
    auto boss = NewSource("Wide", {}, "Wide");
    ASSERT_EQ(SignIn(boss), kSuccess);
    ASSERT_EQ(Read(boss), ProviderResult::Done) << testing::PrintToString(environment_.alerts);
    // Headers are kept as they stand, with the repeated "Name" and the leading space of " price".
    // BA is column 53 (2 * 26 + 1), so the letters are also tested beyond Z.
    EXPECT_EQ(Names(boss), (std::vector<std::string>{"Name", "Name", " price", "BA"}));
    EXPECT_EQ(Cells(boss), (Table{{"a", "b", "3", "z"}}));
}

// Checks the step from a record's index to a sheet position when the used range has an offset in
// both directions, and how many requests a large write takes.
TEST_P(CloudTest, EditsLandInExactlyTheirCellsOfARangeThatDoesNotStartAtA1) {
    auto boss = NewSource("Big");
    ASSERT_EQ(SignIn(boss), kSuccess);
    ASSERT_EQ(Read(boss), ProviderResult::Done);
    // A write is refused without a key field, so each test that expects a write to succeed marks
    // one first.
    MakeKey(boss, "SKU");
    // Each record gets its own number, 100 to 144, so that a write shifted by a row can't pass
    // unseen.
    for (int32 record = 0; record < 45; ++record)
        Edit(boss, record, "Qty", std::to_string(100 + record));
    ASSERT_EQ(Write(boss), ProviderResult::Done) << testing::PrintToString(environment_.alerts);

    // The header is at C4: data rows from row 5, the quantities in column D.
    EXPECT_EQ(Cell("Big", 3, 3), "Qty");
    for (int row = 0; row < 45; ++row) {
        // Record 0 is in row index 4 and record 44 in row index 48; column index 3 is D. The check
        // of column E after it catches a write that spills over to the right.
        EXPECT_EQ(Cell("Big", 4 + row, 3), std::to_string(100 + row)) << row;
        EXPECT_EQ(Cell("Big", 4 + row, 4), "") << row;
    }
    // A successful write clears the change marks; a mark left behind would send the cell again
    // with the next save.
    for (const auto& record : InterfacePtr<IQVRecordSet>(boss)->Records())
        EXPECT_FALSE(record->IsChanged());
    // Google takes all 45 cells in one request. Graph allows at most 20 requests in a batch, so 45
    // cells go as 20, 20 and 5, and the workbook session must be closed afterwards.
    if (IsGoogle()) {
        EXPECT_EQ(google_->RequestsMatching("batchUpdate").size(), 1U);
    } else {
        EXPECT_EQ(graph_->BatchSizes(), (std::vector<int>{20, 20, 5}));
        EXPECT_EQ(graph_->OpenSessions(), 0);
    }
}

// Edits records of two sheets in one write, the later sheet first, so the target can't follow from
// the order of the edits or from the first sheet.
TEST_P(CloudTest, InAllSheetsModeTheSheetNameFieldPicksEachRecordsSheet) {
    auto boss = NewSource("");
    ASSERT_EQ(SignIn(boss), kSuccess);
    ASSERT_EQ(Read(boss), ProviderResult::Done);
    MakeKey(boss, "SKU");
    Edit(boss, 3, "Name", "Medlar");  // on Old
    Edit(boss, 0, "Name", "Apricot"); // on Data
    ASSERT_EQ(Write(boss), ProviderResult::Done) << testing::PrintToString(environment_.alerts);
    // "Old" starts at A1, so its first record is in row index 1 and Name in column 1. "Data" has
    // its header at B3, which puts record 0 in row index 3 and Name in column 2.
    EXPECT_EQ(Cell("Old", 1, 1), "Medlar");
    EXPECT_EQ(Cell("Data", 3, 2), "Apricot");
    // The headers are checked too, since a row counted one too low would overwrite them.
    EXPECT_EQ(Cell("Data", 2, 2), "Name");
    EXPECT_EQ(Cell("Old", 0, 1), "Name");
}

TEST_P(CloudTest, AWriteWithoutKeyFieldsFailsAndSaysWhyKeepingTheChanges) {
    auto boss = NewSource("Data");
    ASSERT_EQ(SignIn(boss), kSuccess);
    ASSERT_EQ(Read(boss), ProviderResult::Done);
    Edit(boss, 0, "Name", "Apricot");
    // Counted just before the write: an equal count afterwards proves that the refusal came before
    // anything was sent.
    const std::size_t requests = Service().Requests().size();
    EXPECT_EQ(Write(boss), ProviderResult::MissingInterface);
    ASSERT_FALSE(environment_.alerts.empty());
    EXPECT_NE(environment_.alerts.back().find("needs a key field to write back"), std::string::npos)
        << environment_.alerts.back();
    EXPECT_EQ(Service().Requests().size(), requests);
    EXPECT_EQ(Cell("Data", 2, 2), "Name");
    EXPECT_EQ(Cell("Data", 3, 2), "Apple");
    // Field 1 is Name. The mark has to survive the failure, or the user's edit would never be sent
    // once a key field is set.
    EXPECT_TRUE(InterfacePtr<IQVRecordSet>(boss)->GetRecord(0)->IsFieldChanged(1));

    // Through the data source, the same: not saved, and still changed.
    InterfacePtr<IQVDataSourceState> state(boss);
    // This second way hands the reason back in the message argument, where the direct write put it
    // in an alert.
    PMString message;
    EXPECT_NE(state->SaveChanges(message), kSuccess);
    EXPECT_NE(message.ToUTF8().find("key field"), std::string::npos) << message.ToUTF8();
    EXPECT_TRUE(InterfacePtr<IQVRecordSet>(boss)->GetRecord(0)->IsFieldChanged(1));
}

TEST_P(CloudTest, TextsThatLookLikeFormulasAreWrittenAsTexts) {
    auto boss = NewSource("Data");
    ASSERT_EQ(SignIn(boss), kSuccess);
    ASSERT_EQ(Read(boss), ProviderResult::Done);
    MakeKey(boss, "SKU");
    // Typed into a spreadsheet, the first would be calculated, the second would lose its
    // apostrophe and the third would become a number. All three have to arrive letter for letter.
    const std::string texts[] = {"=1+1", "'quoted", "-5"};
    for (int32 record = 0; record < 3; ++record)
        Edit(boss, record, "Name", texts[record]);
    ASSERT_EQ(Write(boss), ProviderResult::Done) << testing::PrintToString(environment_.alerts);
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(Cell("Data", 3 + row, 2), texts[row]);
        // The text alone doesn't settle it, so the service is also asked whether it stored the
        // cell as a formula.
        EXPECT_FALSE(IsGoogle() ? google_->IsFormula("Catalogue", "Data", 3 + row, 2)
                                : graph_->IsFormula("Catalogue.xlsx", "Data", 3 + row, 2))
            << texts[row];
    }
}

TEST_P(CloudTest, AThrottledRequestWaitsAsToldOnTheHostsClockThenTriesOnceMore) {
    auto boss = NewSource("Data");
    ASSERT_EQ(SignIn(boss), kSuccess);
    const std::string read = IsGoogle() ? "/values/" : "usedRange";
    // Queues one failure for the next request whose path contains this text; two calls queue two
    // failures.
    Service().FailNext(read, 429, "", {{"Retry-After", "3"}});
    ASSERT_EQ(Read(boss), ProviderResult::Done) << testing::PrintToString(environment_.alerts);
    // The pause is added up over the whole test: 3 seconds here, 3 + 2 = 5 after the next read,
    // and still 5 after the one that is told to wait a day.
    EXPECT_EQ(environment_.paused, std::chrono::seconds(3));
    EXPECT_EQ(Service().RequestsMatching(read).size(), 2U);

    // One retry only, and no wait beyond the bound.
    Service().FailNext(read, 503, "", {{"Retry-After", "2"}});
    Service().FailNext(read, 503, "", {{"Retry-After", "2"}});
    // The first 503 is waited out for 2 seconds, the second meets the single retry and ends the
    // read.
    EXPECT_EQ(Read(boss), ProviderResult::LoadFailed);
    EXPECT_EQ(environment_.paused, std::chrono::seconds(5));
    Service().FailNext(read, 429, "", {{"Retry-After", "86400"}});
    EXPECT_EQ(Read(boss), ProviderResult::LoadFailed);
    EXPECT_EQ(environment_.paused, std::chrono::seconds(5));
    // The read works again at once, so a failed read leaves neither a queued failure nor a lasting
    // state behind.
    ASSERT_EQ(Read(boss), ProviderResult::Done);

    if (IsGoogle())
        return;
    // Graph throttles cells inside a batch: each is sent again after the wait that it names.
    MakeKey(boss, "SKU");
    Edit(boss, 0, "Name", "Apricot");
    // The one edited cell is turned away three times and accepted the fourth, which gives four
    // batches of one cell and three waits. Cells inside a batch thus get more tries than a whole
    // request.
    graph_->throttledWrites = 3;
    ASSERT_EQ(Write(boss), ProviderResult::Done) << testing::PrintToString(environment_.alerts);
    EXPECT_EQ(Cell("Data", 3, 2), "Apricot");
    EXPECT_EQ(environment_.paused, std::chrono::seconds(5 + 3 * graph_->throttleSeconds));
    EXPECT_EQ(graph_->BatchSizes(), (std::vector<int>{1, 1, 1, 1}));
}

// In A1 notation a sheet title stands in apostrophes before an exclamation mark, and an apostrophe
// within it is doubled, as in 'Bob''s List'!A1. These two titles contain just those characters and
// fail if pasted in bare.
TEST_P(CloudTest, SheetTitlesAreQuotedAndANamedRangeAtA1IsARange) {
    if (!IsGoogle())
        GTEST_SKIP() << "Graph names worksheets by their ids";
    const Table rows{{"Key", "Note"}, {"k", "n"}};
    // The same two rows start at A1 in the first sheet and at B2 in the second, so a lost offset
    // shows up as well.
    google_->AddSpreadsheet({"ss-odd",
                             "Odd",
                             {{0, "Bob's List", 1000, loopback::CellsAt(0, 0, rows)},
                              {4, "A!B", 50, loopback::CellsAt(1, 1, rows)}},
                             {}});
    for (const char* title : {"Bob's List", "A!B"}) {
        SCOPED_TRACE(title);
        auto boss = NewSource(title, {}, "Odd");
        ASSERT_EQ(SignIn(boss), kSuccess);
        ASSERT_EQ(Read(boss), ProviderResult::Done) << testing::PrintToString(environment_.alerts);
        EXPECT_EQ(Cells(boss), (Table{{"k", "n"}}));
        // A preview has to quote the title too. With a single data row it holds every record, so
        // the edit below finds its record whichever read came last.
        ASSERT_TRUE(Processor(boss).ReadCloudRecords(InterfacePtr<IQVRecordSet>(boss).get(),
                                                     InterfacePtr<IQVFieldList>(boss).get(), true))
            << testing::PrintToString(environment_.alerts);
        MakeKey(boss, "Key");
        Edit(boss, 0, "Note", "m");
        ASSERT_EQ(Write(boss), ProviderResult::Done) << testing::PrintToString(environment_.alerts);
    }
    // Note is the second column and the record the second row: index 1, 1 from A1, and index 2, 2
    // from B2.
    EXPECT_EQ(google_->Cell("Odd", "Bob's List", 1, 1), "m");
    EXPECT_EQ(google_->Cell("Odd", "A!B", 2, 2), "m");

    // "Corner" spans A1:B2 of Old: Google leaves its zero start indexes out.
    auto corner = NewSource("Old", "Corner");
    ASSERT_EQ(SignIn(corner), kSuccess);
    // Preview and full read must both take a missing start index as zero; the range then gives one
    // header row and one record of two columns.
    for (const bool preview : {true, false}) {
        ASSERT_TRUE(Processor(corner).ReadCloudRecords(InterfacePtr<IQVRecordSet>(corner).get(),
                                                       InterfacePtr<IQVFieldList>(corner).get(), preview))
            << testing::PrintToString(environment_.alerts);
        EXPECT_EQ(Cells(corner), (Table{{"Z9", "Quince"}}));
    }
}

TEST_P(CloudTest, ATablesCellsAreWrittenOnItsWorksheetAtTheTablesAddress) {
    if (IsGoogle())
        GTEST_SKIP() << "Google has no tables";
    auto boss = NewSource("T1");
    ASSERT_EQ(SignIn(boss), kSuccess);
    ASSERT_EQ(Read(boss), ProviderResult::Done);
    MakeKey(boss, "Code");
    Edit(boss, 0, "Qty", "5");
    ASSERT_EQ(Write(boss), ProviderResult::Done) << testing::PrintToString(environment_.alerts);
    // Zero-based row 11 and column 1 are B12, so the table's header is in row 11 of the sheet.
    // Counted from A1 instead, the write would land in B2.
    EXPECT_EQ(Cell("T1", 11, 1), "5");
    // B2 of another sheet, where a write with the wrong sheet and no offset would show.
    EXPECT_EQ(Cell("Old", 1, 1), "Quince");
    EXPECT_FALSE(InterfacePtr<IQVRecordSet>(boss)->GetRecord(0)->IsChanged());
}

TEST_P(CloudTest, ACustomKeyFieldStopsTheWriteBeforeAnyRequest) {
    auto boss = NewSource("Data");
    ASSERT_EQ(SignIn(boss), kSuccess);
    ASSERT_EQ(Read(boss), ProviderResult::Done);
    MakeKey(boss, "SKU");
    // The field must exist before it can be found, so this follows the read that brings the field
    // list.
    InterfacePtr<IQVFieldList>(boss)->FindFieldDefinition(PMString("SKU"))->SetCustomFlag(true);
    Edit(boss, 0, "Name", "Apricot");
    const std::size_t requests = Service().Requests().size();
    // Cleared so that the last alert can only come from the write below.
    environment_.alerts.clear();
    EXPECT_EQ(Write(boss), ProviderResult::MissingInterface);
    EXPECT_EQ(Service().Requests().size(), requests);
    ASSERT_FALSE(environment_.alerts.empty());
    EXPECT_NE(environment_.alerts.back().find("custom field"), std::string::npos)
        << environment_.alerts.back();
    EXPECT_TRUE(InterfacePtr<IQVRecordSet>(boss)->GetRecord(0)->IsChanged());
}

TEST_P(CloudTest, ABookMadeAfterTheListingIsFoundAndAMissingOneIsNamed) {
    auto boss = NewSource("Data");
    ASSERT_EQ(SignIn(boss), kSuccess);
    ASSERT_EQ(Read(boss), ProviderResult::Done);
    const auto cells = loopback::CellsAt(0, 0, {{"Item"}, {"Quince"}});
    if (IsGoogle())
        google_->AddSpreadsheet({"ss-later", "Later", {{0, "Sheet1", 1000, cells}}, {}});
    else
        graph_->AddWorkbook({"wb-later", "Later.xlsx", {{"ws-1", "Sheet1", false, cells}}});
    // The same provider is pointed at a book that the service gained after this provider's first
    // read, so a list kept from then can't contain it and has to be fetched again.
    Settings(boss).SetBook(IsGoogle() ? "Later" : "Later.xlsx");
    Settings(boss).SetSheet("Sheet1");
    ASSERT_EQ(Read(boss), ProviderResult::Done) << testing::PrintToString(environment_.alerts);
    EXPECT_EQ(Cells(boss), (Table{{"Quince"}}));

    environment_.alerts.clear();
    Settings(boss).SetBook(IsGoogle() ? "Gone" : "Gone.xlsx");
    // The book is absent even from a fresh list. The alert must name it, and "Gone" matches the
    // name with or without the extension.
    EXPECT_EQ(Read(boss), ProviderResult::LoadFailed);
    ASSERT_FALSE(environment_.alerts.empty());
    EXPECT_NE(environment_.alerts.back().find("Gone"), std::string::npos) << environment_.alerts.back();
    EXPECT_NE(environment_.alerts.back().find("not found"), std::string::npos) << environment_.alerts.back();
}

TEST_P(CloudTest, AnExpiredTokenCostsOneRefreshAndOneRetry) {
    auto boss = NewSource("Data");
    ASSERT_EQ(SignIn(boss), kSuccess);
    ASSERT_EQ(Read(boss), ProviderResult::Done);
    // Taken as a baseline, so that the check counts just the refresh caused by the expiry.
    const int refreshes = Service().Refreshes();
    const std::string before = Settings(boss).GetAccessToken();
    Service().ExpireAccessTokens();
    ASSERT_EQ(Read(boss), ProviderResult::Done) << testing::PrintToString(environment_.alerts);
    EXPECT_EQ(Cells(boss), kDataRecords);
    EXPECT_EQ(Service().Refreshes(), refreshes + 1);
    EXPECT_NE(Settings(boss).GetAccessToken(), before);
    // A refresh that succeeds is no concern of the user's, so no alert may appear.
    EXPECT_TRUE(environment_.alerts.empty());
}

// One way for a service to fail. make arms it for requests whose path contains the given text, and
// alertPart is a piece of the alert that must follow.
struct Fault {
    const char* name;
    std::function<void(CloudTest&, loopback::LoopbackService&, const std::string& path)> make;
    const char* alertPart;
};

TEST_P(CloudTest, FailuresEndInAClearErrorAndKeepTheRecordsAndTheUnsentChanges) {
    // The dropped connection has to stay last: it stops the service, and each pass of the loop
    // begins with a sign-in that needs it running.
    const Fault faults[] = {
        {"revoked",
         [](CloudTest&, loopback::LoopbackService& service, const std::string&) {
             service.RevokeRefreshTokens();
         },
         "revoked"},
        {"error status",
         [](CloudTest&, loopback::LoopbackService& service, const std::string& path) {
             // Comes without a Retry-After header, so there is no wait and no retry, and a single
             // queued failure is enough to fail the call.
             service.FailNext(path, 503, "");
         },
         "HTTP status 503"},
        {"array for an object",
         [](CloudTest&, loopback::LoopbackService& service, const std::string& path) {
             // The status is good and the text is valid JSON, but of the wrong shape, so only a
             // check of the content can notice it.
             service.FailNext(path, 200, "[1, 2]");
         },
         "lacks the value"},
        {"not JSON",
         [](CloudTest&, loopback::LoopbackService& service, const std::string& path) {
             service.FailNext(path, 200, "<html>busy</html>");
         },
         "lacks the value"},
        {"dropped connection",
         [](CloudTest&, loopback::LoopbackService& service, const std::string&) { service.Stop(); },
         "failed"},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        // Every pass starts with a new source and a new sign-in, so the tokens revoked in one pass
        // don't spoil the next.
        auto boss = NewSource("Data");
        ASSERT_EQ(SignIn(boss), kSuccess);
        ASSERT_EQ(Read(boss), ProviderResult::Done);
        MakeKey(boss, "SKU");
        Edit(boss, 1, "Name", "Nashi");
        environment_.alerts.clear();

        // A read that fails reads nothing, and says why.
        fault.make(*this, Service(), IsGoogle() ? "/values/" : "usedRange");
        auto other = NewSource("Data");
        // This source has only the refresh token, so its read must ask for an access token first;
        // that is where the revoked token is met.
        Settings(other).SetRefreshToken(Settings(boss).GetRefreshToken());
        EXPECT_EQ(Read(other), ProviderResult::LoadFailed);
        EXPECT_TRUE(Cells(other).empty());
        EXPECT_EQ(InterfacePtr<IQVDataProvider>(other)->GetErrorString().ToUTF8(),
                  environment_.alerts.back());
        ASSERT_FALSE(environment_.alerts.empty());
        EXPECT_NE(environment_.alerts.back().find(fault.alertPart), std::string::npos)
            << environment_.alerts.back();

        // A write that fails keeps the records and their changes.
        environment_.alerts.clear();
        // The read has used up its queued failure, so the fault is armed again, now for the path
        // of the write.
        fault.make(*this, Service(), IsGoogle() ? "batchUpdate" : "$batch");
        EXPECT_EQ(Write(boss), ProviderResult::MissingInterface);
        ASSERT_FALSE(environment_.alerts.empty());
        EXPECT_NE(environment_.alerts.back().find(fault.alertPart), std::string::npos)
            << environment_.alerts.back();
        // Record 1 keeps the edit on this side, while the service still has "Pear" in its row,
        // index 3 + 1.
        EXPECT_EQ(Cells(boss)[1][1], "Nashi");
        EXPECT_TRUE(InterfacePtr<IQVRecordSet>(boss)->GetRecord(1)->IsFieldChanged(1));
        EXPECT_EQ(Cell("Data", 4, 2), "Pear");
        if (!IsGoogle()) {
            // Holds after each fault: a failed write may not leave a workbook session open.
            EXPECT_EQ(graph_->OpenSessions(), 0);
        }
    }
}

TEST_P(CloudTest, AFailedReadOfAnOpenSourceAnswersAFailureAndLosesNothing) {
    auto boss = NewSource("Data");
    ASSERT_EQ(SignIn(boss), kSuccess);
    InterfacePtr<IQVDataSourceState> state(boss);
    PMString message;
    // Opening through the data source also reads the records; these are the ones that must outlive
    // the failed calls below.
    ASSERT_EQ(state->OpenDataSource(OpenMode::Read, message), kSuccess) << message.ToUTF8();
    const std::string path = IsGoogle() ? "/values/" : "usedRange";

    // An online spreadsheet is no path: a new one is refused, never answered by reading the old one again.
    EXPECT_EQ(state->ChangeConnection(PMString("elsewhere"), message), core::kConnectionRefusedError);
    EXPECT_NE(message.ToUTF8().find("not read from a path"), std::string::npos) << message.ToUTF8();
    Service().FailNext(path, 503, "");
    EXPECT_NE(state->Synchronize(message), kSuccess);

    // The failed read may not close the source or empty it: three records and three fields remain
    // as they were.
    EXPECT_TRUE(state->IsDataSourceOpen());
    EXPECT_EQ(Cells(boss), kDataRecords);
    EXPECT_EQ(Names(boss).size(), kDataRecords.front().size());
}

TEST_P(CloudTest, AnUnconfirmedCellIsSentThreeTimesThenTheWriteFails) {
    if (IsGoogle())
        GTEST_SKIP() << "a Google write is one request, confirmed as a whole";
    // Zero-based row 4 and column 3 are D5, the quantity of the first record of "Big".
    graph_->unconfirmed = {{4, 3}};
    auto boss = NewSource("Big");
    ASSERT_EQ(SignIn(boss), kSuccess);
    ASSERT_EQ(Read(boss), ProviderResult::Done);
    MakeKey(boss, "SKU");
    for (int32 record = 0; record < 3; ++record)
        Edit(boss, record, "Qty", "7");
    EXPECT_EQ(Write(boss), ProviderResult::MissingInterface);
    ASSERT_FALSE(environment_.alerts.empty());
    EXPECT_NE(environment_.alerts.back().find("not confirmed"), std::string::npos)
        << environment_.alerts.back();
    // The first batch carries all three cells, the next two only the unconfirmed one, which makes
    // three tries for it.
    EXPECT_EQ(graph_->BatchSizes(), (std::vector<int>{3, 1, 1}));
    const auto records = InterfacePtr<IQVRecordSet>(boss);
    // The marks follow each cell's own answer: record 0 stays changed for a later write, while
    // record 1 is in the sheet and cleared although the write as a whole failed.
    EXPECT_TRUE(records->GetRecord(0)->IsChanged());
    EXPECT_FALSE(records->GetRecord(1)->IsChanged());
    EXPECT_EQ(Cell("Big", 5, 3), "7");
    EXPECT_EQ(graph_->OpenSessions(), 0);
}

TEST_P(CloudTest, ListsPageByPageAndFollowsNoNextPageElsewhere) {
    auto boss = NewSource("Data");
    ASSERT_EQ(SignIn(boss), kSuccess);
    PMString error;
    // Fetches the account's lists, which the calls below then give out.
    ASSERT_EQ(Processor(boss).RefreshAccount(error), kSuccess) << error.ToUTF8();
    EXPECT_EQ(Processor(boss).GetBookNames(),
              IsGoogle()
                  ? (std::vector<std::string>{"Alpha", "Beta", "Catalogue", "Wide"})
                  : (std::vector<std::string>{"Alpha.xlsx", "Beta.xlsx", "Catalogue.xlsx", "Wide.xlsx"}));
    EXPECT_EQ(Processor(boss).GetSheetNames(IsGoogle() ? "Catalogue" : "Catalogue.xlsx"),
              IsGoogle() ? (std::vector<std::string>{"Data", "Old", "Big"})
                         : (std::vector<std::string>{"Data", "Old", "Big", "T1"}));
    std::string picture;
    EXPECT_EQ(Processor(boss).GetAccountName(picture), IsGoogle() ? "Ada Lovelace" : "Grace Hopper");
    if (IsGoogle()) {
        // Asked for one sheet, so "Corner", which lies on "Old", is left out.
        EXPECT_EQ(Processor(boss).GetNamedRanges("Catalogue", "Data"), std::vector<std::string>{"Cheap"});
        // The picker page gets a fresh access token in its query.
        ASSERT_TRUE(InterfacePtr<IQVGoogleDocsDataProviderProcessor>(boss)->OpenGoogleSheetsPage());
        // The token is read after the page was opened, so the comparison also holds if opening it
        // fetched a new one.
        EXPECT_EQ(environment_.opened.back(),
                  "https://pages.test/googlesheets/redirect.html?code=" + Settings(boss).GetAccessToken());
        return;
    }
    // Graph puts the address of the next page into its answer. Following one to another host would
    // carry the account's access token there, so the refresh has to fail and name the field.
    graph_->foreignNextLink = "http://127.0.0.2:9/v1.0/steal";
    EXPECT_EQ(Processor(boss).RefreshAccount(error), 0x8CF25);
    EXPECT_NE(error.ToUTF8().find("@odata.nextLink"), std::string::npos) << error.ToUTF8();
}

TEST_P(CloudTest, TheCoreMakesTheProviderByItsIDWithTheStoredDefaults) {
    const std::string id = IsGoogle() ? "Google Spreadsheet" : "MSExcelOnline";
    const auto workspace = QueryWorkspaceInterface<IQVWorkspaceSettings>();
    // Stored before the provider is made, under the provider's ID and its own name for the option,
    // which differs between the two.
    workspace->SetValue(PMString(id), PMString(IsGoogle() ? "Sheet" : "Worksheet"), PMString("Old"));
    workspace->SetValue(PMString(id), PMString("refreshtoken"), PMString("not an option"));
    const InterfacePtr<IPMUnknown> boss = QueryUtils<IQVDataSourceUtils>()->CreateProvider(id);
    ASSERT_TRUE(boss);
    const InterfacePtr<IQVDataProvider> provider(boss);
    EXPECT_EQ(provider->GetProviderID(), id);
    EXPECT_EQ(provider->GetProviderDisplayName().ToUTF8(), IsGoogle() ? "Google Sheets" : "Excel Online");
    EXPECT_EQ(Settings(boss).GetSheet(), "Old");
    // The workspace also holds a value under "refreshtoken", but a token is not among the options
    // that a default may fill, so it stays empty.
    EXPECT_TRUE(Settings(boss).GetRefreshToken().empty());
    // No book is set, so the description is the sheet alone, without a slash.
    EXPECT_EQ(provider->GetSourceDescription().ToUTF8(), "Old");
}

TEST_P(CloudTest, AMissingOrPlainSettingIsNamed) {
    const std::string prefix = IsGoogle() ? "google" : "microsoft";
    // An empty client ID counts as missing: the alert must name the setting, and no browser page
    // may open.
    WriteSettings({{prefix + ".clientId", ""}});
    auto boss = NewSource("Data");
    Processor(boss).OpenSignInPage();
    ASSERT_FALSE(environment_.alerts.empty());
    EXPECT_NE(environment_.alerts.back().find(prefix + ".clientId"), std::string::npos)
        << environment_.alerts.back();
    EXPECT_TRUE(environment_.opened.empty());

    const std::string key = IsGoogle() ? "google.sheetsAddress" : "microsoft.graphAddress";
    // Only the address is changed in this call, so the client ID is back and the sign-in works.
    // The read is the first to use the address, plain http to a host that isn't loopback, and is
    // refused with the setting's name.
    WriteSettings({{key, "http://sheets.example.com"}});
    ASSERT_EQ(SignIn(boss), kSuccess);
    EXPECT_EQ(Read(boss), ProviderResult::LoadFailed);
    EXPECT_NE(environment_.alerts.back().find(key), std::string::npos) << environment_.alerts.back();
}

} // namespace
} // namespace cloud_test
