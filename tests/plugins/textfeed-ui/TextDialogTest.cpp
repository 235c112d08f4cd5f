/*
 * Drives the dialog for delimited text files as a person would and checks what it shows, what it
 * stores and what it leaves untouched. A test puts the answer of the file chooser into
 * environment_.chosenFile, has the provider's UI take it, and queues a callback on a DialogDriver
 * before calling NewDataSource or ModifyDataSource. The callback runs while that call has the
 * dialog open, so expectations inside it see the dialog's own settings and fields, and those after
 * the call see the provider's boss. Alerts and the titles in driver.shown add up over a test, so
 * each expected count depends on everything done before it.
 */
#include "DialogFixture.h"
#include "textfeed-ui/api/TextfeedUIIDs.h"

#include <functional>

namespace dialogs_test {
namespace {

using namespace textfeedui;

// Two records under a header line. The semicolon and the CRLF leave something to detect, and the
// first column holds numbers, so type detection has a kind to give it.
constexpr const char* kOrders = "id;name;price\r\n1;Apple;1.5\r\n2;Pear;2\r\n";

// Reads the titles from the preview table and not from the field list, so the result follows
// whatever the last parse of the file displayed. The dialog must be open.
std::vector<std::string> ColumnTitles(const DialogDriver& person) {
    const InterfacePtr<IQVTableView> table(person.Find(kQVTableWidgetID));
    std::vector<std::string> titles;
    for (int32 column = 0; column < table->GetColumnCount(); ++column)
        titles.push_back(table->GetColumnTitle(column).ToUTF8());
    return titles;
}

// The result is an entry index, not a character code; -1 means that the list has nothing selected,
// as for a stored separator it does not offer.
int32 SelectedEntry(const DialogDriver& person, WidgetID list) {
    return person.Find(list)->GetSelectedIndex();
}

// Keeps the order of the list, so a comparison with the result checks the positions of the fields
// as well as their names.
std::vector<std::string> Names(const IQVFieldList& fields) {
    std::vector<std::string> names;
    for (int32 index = 0; index < fields.GetCount(); ++index)
        names.push_back(fields.GetFieldDefinition(index)->GetName().ToUTF8());
    return names;
}

// Both indexes count from 0 and the header line is no record: for kOrders, record 1 and field 1
// give "Pear".
std::string FieldText(const IPMUnknown* boss, int32 record, int32 field) {
    const InterfacePtr<IQVRecordSet> records(boss);
    return PMString(records->GetRecord(record)->GetFieldText(field)).ToUTF8();
}

class TextDialogTest : public DialogFixture {
protected:
    /// Creates the data source of a file through the dialog: the name typed, the first column a key.
    InterfacePtr<IPMUnknown> Create(const std::string& file, const std::string& name) {
        // The choice stays set after the return, so a test that needs another answer from the
        // chooser must set or reset it again.
        environment_.chosenFile = file;
        auto boss = NewProvider();
        const auto ui = UIOf(boss);
        EXPECT_EQ(ui->ChooseSourceFile(), UIResult::Done);
        DialogDriver driver;
        // The callback only waits here; it runs inside NewDataSource below, while the captured
        // name is still alive.
        driver.Then([&](DialogDriver& person) {
            // The column has to be clicked first, because the key box refuses input as long as no
            // column is selected.
            EXPECT_EQ(person.ClickColumn(kQVTableWidgetID, 0), InputResult::Done);
            // Sets the flag whatever the preview proposed, so a caller can count on field 0 being
            // a key.
            EXPECT_EQ(person.Check(kKeyFieldWidgetID, true), InputResult::Done);
            EXPECT_EQ(person.Type(kNameWidgetID, PMString(name)), InputResult::Done);
            EXPECT_TRUE(person.PressOK());
        });
        EXPECT_EQ(ui->NewDataSource(), UIResult::Done);
        return boss;
    }
};

TEST_F(TextDialogTest, CreatesADataSourceWithALivePreviewAndAKeyField) {
    environment_.chosenFile = Write("orders.csv", kOrders);
    const auto boss = NewProvider();
    const auto ui = UIOf(boss);
    ASSERT_EQ(ui->ChooseSourceFile(), UIResult::Done);

    // The callback must be queued before NewDataSource, which returns only when the dialog has
    // been closed.
    DialogDriver driver;
    driver.Then([](DialogDriver& person) {
        EXPECT_EQ(person.Find(kNameWidgetID)->GetText().ToUTF8(), "orders.csv");
        // The list places a character code n at entry n + 2: ';' is 59, so its entry is 61.
        EXPECT_EQ(SelectedEntry(person, kFieldSeparatorWidgetID), 61) << "the detected ';'";
        EXPECT_EQ(ColumnTitles(person), (std::vector<std::string>{"id", "name", "price"}));
        // The preview proposes the columns of unique values as keys: "id", not "name".
        const InterfacePtr<IQVTableView> table(person.Find(kQVTableWidgetID));
        // The dialog's boss has a field list of its own. Reading it beside the table shows that
        // the marks in the column heads and the flags behind them agree.
        const InterfacePtr<IQVFieldList> fields(&person.Dialog());
        EXPECT_TRUE(table->GetColumnKeyMark(0));
        EXPECT_FALSE(table->GetColumnKeyMark(1));
        // Before a column is selected the key box takes no input.
        EXPECT_FALSE(person.Find(kKeyFieldWidgetID)->IsEnabled());
        // The refused click must also leave no change behind, hence the flags of both fields are
        // read again below.
        EXPECT_EQ(person.Check(kKeyFieldWidgetID, true), InputResult::Refused);
        EXPECT_TRUE(fields->GetFieldDefinition(0)->GetKeyFlag());
        EXPECT_FALSE(fields->GetFieldDefinition(1)->GetKeyFlag());

        // Every change of the separators parses the preview again, in which no column is selected.
        EXPECT_EQ(person.ClickColumn(kQVTableWidgetID, 1), InputResult::Done);
        EXPECT_TRUE(person.Find(kKeyFieldWidgetID)->IsEnabled());
        EXPECT_EQ(person.PickText(kFieldSeparatorWidgetID, "Comma"), InputResult::Done);
        // No comma occurs in the header line, so the whole line becomes the title of a single
        // column.
        EXPECT_EQ(ColumnTitles(person), (std::vector<std::string>{"id;name;price"}));
        EXPECT_FALSE(person.Find(kKeyFieldWidgetID)->IsEnabled());
        // Going back to the semicolon by its index brings the three columns back, which shows that
        // the preview is parsed from the file and not from the earlier, wrongly split result.
        EXPECT_EQ(person.Pick(kFieldSeparatorWidgetID, 61), InputResult::Done);
        EXPECT_EQ(ColumnTitles(person).size(), 3U);
        EXPECT_EQ(person.Check(kHeaderWidgetID, false), InputResult::Done);
        // Without a header the titles are numbered from 1, although the column index is 0. This
        // one switch also causes the single alert that is expected after the dialog.
        EXPECT_EQ(ColumnTitles(person)[0], "Field 1");
        EXPECT_EQ(person.Check(kHeaderWidgetID, true), InputResult::Done);

        // The key box shows the selected column's flag and changes only that field.
        EXPECT_EQ(person.ClickColumn(kQVTableWidgetID, 1), InputResult::Done);
        // Field 1 starts without the flag. It is then set while field 0 still has its proposed
        // one, so two keys exist until the "id" column is cleared.
        EXPECT_EQ(person.Find(kKeyFieldWidgetID)->GetState(), CheckState::Off);
        EXPECT_EQ(person.Check(kKeyFieldWidgetID, true), InputResult::Done);
        EXPECT_EQ(person.ClickColumn(kQVTableWidgetID, 0), InputResult::Done);
        EXPECT_EQ(person.Find(kKeyFieldWidgetID)->GetState(), CheckState::On);
        EXPECT_EQ(person.Check(kKeyFieldWidgetID, false), InputResult::Done);
        EXPECT_FALSE(table->GetColumnKeyMark(0));
        EXPECT_TRUE(table->GetColumnKeyMark(1));
        EXPECT_FALSE(table->GetColumnKeyMark(2));
        // The table marks and the index list must tell the same story: only "name", at index 1, is
        // left as a key.
        EXPECT_EQ(fields->GetKeyFieldIndexes(), std::vector<int32>{1});
        // The header line is not counted as a row, so three lines in the file make two rows.
        EXPECT_EQ(table->GetRowCount(), 2);

        EXPECT_EQ(person.Type(kNameWidgetID, "Orders"), InputResult::Done);
        EXPECT_TRUE(person.PressOK());
    });
    EXPECT_EQ(ui->NewDataSource(), UIResult::Done);
    // An alert is recorded in environment_.alerts and not here, so the header warning adds no
    // second title.
    EXPECT_EQ(driver.shown, (std::vector<std::string>{"Delimited Text Data Source"}));
    EXPECT_EQ(environment_.alerts,
              (std::vector<std::string>{
                  "A data source whose file has no field names cannot be pointed at another file later."}))
        << "the header was switched off once";

    const auto state = Sources()->FindDataSource("Orders");
    ASSERT_TRUE(state);
    // Compares identity, not content: the registered data source has to be the very boss the
    // dialog was opened for, not a copy of it.
    EXPECT_EQ(state, InterfacePtr<IQVDataSourceState>(boss)) << "the provider's boss";
    EXPECT_TRUE(state->IsDataSourceOpen());
    const InterfacePtr<IQVFieldList> fields(boss);
    EXPECT_EQ(Names(*fields), (std::vector<std::string>{"id", "name", "price"}));
    // The choice made in the dialog wins over the key the preview proposed, which was index 0.
    EXPECT_EQ(fields->GetKeyFieldIndexes(), std::vector<int32>{1});
    EXPECT_EQ(InterfacePtr<IQVRecordSet>(boss)->GetCount(), 2);
    EXPECT_EQ(FieldText(boss.get(), 1, 1), "Pear");
    // The comma was tried in between; only the separator in force when OK was pressed may reach
    // the boss.
    EXPECT_EQ(InterfacePtr<IQVTextfeedData>(boss)->GetFieldSeparator().ToUTF8(), ";");
}

TEST_F(TextDialogTest, CancelLeavesNoTrace) {
    environment_.chosenFile = Write("orders.csv", kOrders);
    const auto boss = NewProvider();
    const auto ui = UIOf(boss);
    ASSERT_EQ(ui->ChooseSourceFile(), UIResult::Done);
    const InterfacePtr<IQVTextfeedData> settings(boss);
    // Taken before the dialog opens, so that the later comparison would reveal a "Tab" that
    // slipped through to the provider.
    const PMString separator = settings->GetFieldSeparator();
    DialogDriver driver;
    driver.Then([](DialogDriver& person) {
        person.Type(kNameWidgetID, "Orders");
        person.PickText(kFieldSeparatorWidgetID, "Tab");
        person.PressCancel();
    });
    EXPECT_EQ(ui->NewDataSource(), UIResult::Cancelled);
    EXPECT_TRUE(Sources()->GetDataSourceNames().empty());
    EXPECT_TRUE(settings->GetName().empty());
    EXPECT_EQ(settings->GetFieldSeparator(), separator) << "the dialog works on its own copy";
    // The preview filled the field list of the dialog, yet the one of the provider's boss must
    // still be empty, since only OK hands the fields over.
    EXPECT_EQ(InterfacePtr<IQVFieldList>(boss)->GetCount(), 0);
    EXPECT_TRUE(environment_.alerts.empty());
}

TEST_F(TextDialogTest, AnEmptyOrTakenNameKeepsTheDialogOpen) {
    const std::string file = Write("orders.csv", kOrders);
    // Registers "Orders" so that the name is taken when the second dialog asks for it. The
    // returned boss is not needed here.
    Create(file, "Orders");
    environment_.chosenFile = file;
    const auto boss = NewProvider();
    const auto ui = UIOf(boss);
    ASSERT_EQ(ui->ChooseSourceFile(), UIResult::Done);
    DialogDriver driver;
    // Captures this because the alerts are counted while the dialog is still open.
    driver.Then([this](DialogDriver& person) {
        person.Type(kNameWidgetID, "");
        EXPECT_FALSE(person.PressOK());
        // After a refusal the name field is selected, so the person can correct the name at once.
        EXPECT_EQ(person.Dialog().GetSelectedWidget(), kNameWidgetID);
        person.Type(kNameWidgetID, "Orders");
        EXPECT_FALSE(person.PressOK());
        // Each refusal tells the person once: one alert for the empty name and one for the taken
        // name.
        EXPECT_EQ(environment_.alerts.size(), 2U);
        person.Type(kNameWidgetID, "Orders again");
        EXPECT_TRUE(person.PressOK());
    });
    EXPECT_EQ(ui->NewDataSource(), UIResult::Done);
    // Two data sources may read the same file; only their names must differ. The refused attempts
    // have registered nothing.
    EXPECT_EQ(Sources()->GetDataSourceNames(), (std::vector<PMString>{"Orders", "Orders again"}));
}

TEST_F(TextDialogTest, WithoutTheSourceFlagTheNameCannotBeEdited) {
    environment_.chosenFile = Write("orders.csv", kOrders);
    // Asks for the provider directly and not through NewProvider, which the other tests use and
    // whose dialogs do accept a name.
    auto boss = QueryUtils<IQVDataSourceUtils>()->CreateProvider("File");
    const auto ui = UIOf(boss);
    ASSERT_EQ(ui->ChooseSourceFile(), UIResult::Done);
    DialogDriver driver;
    driver.Then([](DialogDriver& person) {
        EXPECT_EQ(person.Type(kNameWidgetID, "Mine"), InputResult::Refused);
        person.PressCancel();
    });
    EXPECT_EQ(ui->NewDataSource(), UIResult::Cancelled);
}

TEST_F(TextDialogTest, AFileThatCannotBeLoadedIsNamedAndNoDialogOpens) {
    // Path only forms the name and nothing is written, so the chooser returns a file that does not
    // exist.
    environment_.chosenFile = Path("gone.csv");
    const auto ui = UIOf(NewProvider());
    // Choosing succeeds even so, because the file is not loaded until NewDataSource.
    ASSERT_EQ(ui->ChooseSourceFile(), UIResult::Done);
    DialogDriver driver;
    // Failed is kept apart from Cancelled: here no person closed a dialog, the read itself went
    // wrong.
    EXPECT_EQ(ui->NewDataSource(), UIResult::Failed);
    EXPECT_TRUE(driver.shown.empty());
    // An ASSERT, since the next line reads the first alert and must not run when there is none.
    ASSERT_EQ(environment_.alerts.size(), 1U);
    EXPECT_NE(environment_.alerts[0].find(Path("gone.csv")), std::string::npos) << environment_.alerts[0];
}

TEST_F(TextDialogTest, ModifiesAnExistingDataSource) {
    // UTF-8 bytes, read first in the platform's code page.
    const auto boss = Create(Write("fruit.csv", "id;name\r\n1;\xC3\x84pfel\r\n"), "Fruit");
    // The two UTF-8 bytes of the first letter, C3 and 84, are taken as one character each. Written
    // as UTF-8 again, the first becomes C3 83 and the second E2 80 9E, which gives five bytes
    // before "pfel".
    ASSERT_EQ(FieldText(boss.get(), 0, 1), "\xC3\x83\xE2\x80\x9Epfel");
    const auto ui = UIOf(boss);
    DialogDriver driver;
    driver.Then([](DialogDriver& person) {
        EXPECT_EQ(person.Find(kNameWidgetID)->GetText().ToUTF8(), "Fruit");
        // The name and the header setting are fixed once the data source exists, so both controls
        // are locked and a different panel is shown than for a new one.
        EXPECT_FALSE(person.Find(kNameWidgetID)->IsEnabled());
        EXPECT_FALSE(person.Find(kHeaderWidgetID)->IsEnabled());
        EXPECT_TRUE(person.Find(kExistingSourcePanelID)->IsShown());
        EXPECT_FALSE(person.Find(kNewSourcePanelID)->IsShown());
        // The fields of an existing data source keep their keys: the key box stays off-limits.
        EXPECT_EQ(person.ClickColumn(kQVTableWidgetID, 1), InputResult::Done);
        // Selecting a column is not enough here. For a new data source the same two steps enable
        // the key box.
        EXPECT_EQ(person.Check(kKeyFieldWidgetID, true), InputResult::Refused);
        const InterfacePtr<IQVTableView> table(person.Find(kQVTableWidgetID));
        EXPECT_TRUE(table->GetColumnKeyMark(0));
        // A new encoding reads the file again, and this must not lose the key that Create set on
        // column 0.
        EXPECT_EQ(person.PickText(kEncodingWidgetID, "UTF-8"), InputResult::Done);
        EXPECT_TRUE(table->GetColumnKeyMark(0)) << "the re-read preview keeps the data source's options";
        EXPECT_TRUE(person.PressOK());
    });
    EXPECT_EQ(ui->ModifyDataSource(), UIResult::Done);
    EXPECT_EQ(InterfacePtr<IQVTextfeedData>(boss)->GetFormat(), TextFormat::UTF8);
    // The records on the boss change as well, not just the stored format: the two bytes now make
    // one letter.
    EXPECT_EQ(FieldText(boss.get(), 0, 1), "\xC3\x84pfel") << "the core read it again";
    EXPECT_EQ(InterfacePtr<IQVFieldList>(boss)->GetKeyFieldIndexes(), std::vector<int32>{0});
    EXPECT_TRUE(Sources()->FindDataSource("Fruit"));

    // The driver can be used again: a callback queued now serves the next dialog.
    driver.Then([](DialogDriver& person) {
        person.PickText(kEncodingWidgetID, "UTF-16");
        person.PressCancel();
    });
    EXPECT_EQ(ui->ModifyDataSource(), UIResult::Done) << "whatever the person did";
    // Since the return value does not tell OK from Cancel, the stored format is what proves that
    // the choice of UTF-16 was dropped.
    EXPECT_EQ(InterfacePtr<IQVTextfeedData>(boss)->GetFormat(), TextFormat::UTF8);
}

TEST_F(TextDialogTest, TheListsShowTheStoredSettings) {
    // Stored settings together with the list entries that have to be selected for them; -1 stands
    // for a value the list cannot show.
    struct Case {
        const char* fieldSeparator;
        const char* recordSeparator;
        TextFormat format;
        int32 fieldEntry;
        int32 recordEntry;
        int32 encodingEntry;
    };
    // Covers the named entries at the top of the lists, plain characters further down, and "ab",
    // which is no single character and so matches nothing. In the record list the codes start at
    // entry 4 with 1, so '|', code 124, is at 4 + 124 - 1 = 127.
    const Case cases[] = {
        {";", "\n", TextFormat::Platform, 61, 2, 0},
        {"\t", "\r\n", TextFormat::UTF8, 1, 0, 1},
        {",", "\r", TextFormat::UTF16, 0, 1, 2},
        {"ab", "|", TextFormat::UTF8, -1, 4 + '|' - 1, 1},
    };
    const std::string file = Write("plain.txt", "a\r\n");
    for (const Case& test : cases) {
        SCOPED_TRACE(test.fieldSeparator);
        const auto boss = NewProvider();
        const InterfacePtr<IQVTextfeedData> settings(boss);
        // The settings go straight to the boss without a dialog, so the lists are checked against
        // given values and not against what a detection made of the file.
        settings->SetFile(PMString(file));
        settings->SetFieldSeparator(PMString(test.fieldSeparator));
        settings->SetRecordSeparator(PMString(test.recordSeparator));
        settings->SetFormat(test.format);
        DialogDriver driver;
        driver.Then([&](DialogDriver& person) {
            // The record list is one entry longer than the field list, which is why the same
            // character sits one place lower in it: n + 3 instead of n + 2.
            EXPECT_EQ(person.Find(kFieldSeparatorWidgetID)->GetEntryCount(), 257);
            EXPECT_EQ(person.Find(kRecordSeparatorWidgetID)->GetEntryCount(), 258);
            EXPECT_EQ(person.Find(kEncodingWidgetID)->GetEntryCount(), 3);
            EXPECT_EQ(SelectedEntry(person, kFieldSeparatorWidgetID), test.fieldEntry);
            EXPECT_EQ(SelectedEntry(person, kRecordSeparatorWidgetID), test.recordEntry);
            EXPECT_EQ(SelectedEntry(person, kEncodingWidgetID), test.encodingEntry);
            // A choice in the other list leaves the unselected separator as stored.
            person.Pick(kRecordSeparatorWidgetID, 3);
            const InterfacePtr<IQVTextfeedData> dialogSettings(&person.Dialog());
            // This matters for "ab": picking a record separator must not replace a field separator
            // that the list could not select. The dialog's own settings are read, as the person
            // cancels afterwards.
            EXPECT_EQ(dialogSettings->GetFieldSeparator().ToUTF8(), test.fieldSeparator);
            EXPECT_TRUE(dialogSettings->GetRecordSeparator().empty()) << "the separator line stands for none";
            person.PressCancel();
        });
        UIOf(boss)->ModifyDataSource();
    }
    DialogDriver driver;
    driver.Then([](DialogDriver& person) {
        EXPECT_EQ(person.Find(kFieldSeparatorWidgetID)->GetEntry(61).ToUTF8(), "CHR(59) ';'");
        // A control character gets its code alone, with no quoted character behind it. Code 9 is
        // at entry 11, by the same n + 2 as the semicolon.
        EXPECT_EQ(person.Find(kFieldSeparatorWidgetID)->GetEntry(11).ToUTF8(), "CHR(9) ");
        person.PressCancel();
    });
    const auto boss = NewProvider();
    InterfacePtr<IQVTextfeedData>(boss)->SetFile(PMString(file));
    UIOf(boss)->ModifyDataSource();
}

TEST_F(TextDialogTest, UpdatesAndRelinksAMissingFile) {
    const std::string file = Write("orders.csv", kOrders);
    const auto boss = Create(file, "Orders");
    const auto ui = UIOf(boss);
    // Overwrites the file under the same path, so the data source has a newer version to read
    // without any change to its settings.
    Write("orders.csv", std::string(kOrders) + "3;Plum;3\r\n");
    // A separate record set receives the rows; three records in it cannot be mistaken for the two
    // the boss already holds.
    auto records = CreateObject<IQVRecordSet>(core::kRecordSetBoss);
    InterfacePtr<IQVFieldList> fields(records);
    // 0 is the result of a successful update; further down, 4 is the result when no file was
    // chosen.
    EXPECT_EQ(ui->UpdateDataSource(records.get(), fields.get(), OpenMode::Update), 0);
    EXPECT_EQ(records->GetCount(), 3);
    EXPECT_TRUE(environment_.alerts.empty());

    // The file is gone: the person is told and picks another one, which is read.
    std::filesystem::remove(file);
    const std::string other = Write("other.csv", "id;name;price\r\n9;Fig;4\r\n");
    environment_.chosenFile = other;
    // Emptied so that the count of 1 below can come only from the newly picked file.
    records->Clear();
    fields->Clear();
    EXPECT_EQ(ui->UpdateDataSource(records.get(), fields.get(), OpenMode::Update), 0);
    ASSERT_EQ(environment_.alerts.size(), 1U);
    // The alert has to name the missing file, not the one picked in its place.
    EXPECT_NE(environment_.alerts[0].find(file), std::string::npos) << environment_.alerts[0];
    EXPECT_EQ(records->GetCount(), 1);
    EXPECT_EQ(InterfacePtr<IQVTextfeedData>(boss)->GetFile().ToUTF8(), other);

    // Declining to choose reads nothing.
    std::filesystem::remove(other);
    // An empty choice stands for a person who closes the file chooser without picking anything.
    environment_.chosenFile.reset();
    records->Clear();
    EXPECT_EQ(ui->UpdateDataSource(records.get(), fields.get(), OpenMode::Update), 4);
    EXPECT_EQ(records->GetCount(), 0);

    // Relinking points the data source at the file chosen.
    environment_.chosenFile = Write("third.csv", kOrders);
    // Receives the name of the chosen file without its folder. A cancelled relink leaves the
    // earlier value in it, as the last check shows.
    PMString name;
    EXPECT_EQ(ui->RelinkDataSource(name), UIResult::Done);
    EXPECT_EQ(name.ToUTF8(), "third.csv");
    EXPECT_EQ(InterfacePtr<IQVTextfeedData>(boss)->GetFile().ToUTF8(), Path("third.csv"));
    environment_.chosenFile.reset();
    EXPECT_EQ(ui->RelinkDataSource(name), UIResult::Cancelled);
    EXPECT_EQ(name.ToUTF8(), "third.csv");
}

TEST_F(TextDialogTest, UpdateWithShiftAndPendingChangesAsksForAFileFirst) {
    const auto boss = Create(Write("orders.csv", kOrders), "Orders");
    const auto state = Sources()->FindDataSource("Orders");
    // An edit that has not been written to the file is what makes changes pending; the shift key
    // below is the other half of the condition.
    ASSERT_EQ(state->SetFieldValue(*InterfacePtr<IQVRecordSet>(boss)->GetRecord(0), 1, "Quince"), kSuccess);
    environment_.modifiers.shift = true;
    environment_.chosenFile.reset();
    auto records = CreateObject<IQVRecordSet>(core::kRecordSetBoss);
    InterfacePtr<IQVFieldList> fields(records);
    // The file is still there, yet with shift held and the choice declined nothing is read: the
    // result is 4 and the record set stays empty.
    EXPECT_EQ(UIOf(boss)->UpdateDataSource(records.get(), fields.get(), OpenMode::Update), 4);
    EXPECT_EQ(environment_.alerts.size(), 1U);
    EXPECT_EQ(records->GetCount(), 0);
}

TEST_F(TextDialogTest, WritesACopyBack) {
    const std::string file = Write("orders.csv", kOrders);
    const auto boss = Create(file, "Orders");
    const auto ui = UIOf(boss);
    const auto state = Sources()->FindDataSource("Orders");
    const InterfacePtr<IQVRecordSet> records(boss);
    // Record 1 is the "Pear" line, so the copy must differ from the original in exactly that name.
    ASSERT_EQ(state->SetFieldValue(*records->GetRecord(1), 1, "Quince"), kSuccess);

    environment_.chosenFile = Path("copy.csv");
    EXPECT_EQ(ui->WriteBackDataSource(*records), 0);
    // The copy is expected to use the separator stored on the boss, so the text to compare is
    // built from that value.
    const PMString recordSeparator = InterfacePtr<IQVTextfeedData>(boss)->GetRecordSeparator();
    const std::string end = recordSeparator.ToUTF8();
    EXPECT_EQ(Read(Path("copy.csv")), "id;name;price" + end + "1;Apple;1.5" + end + "2;Quince;2" + end);
    // Writing goes to the chosen file only. The original still has "Pear" although the boss
    // already holds "Quince".
    EXPECT_EQ(Read(file), kOrders) << "the data source keeps its own file";
    EXPECT_EQ(InterfacePtr<IQVTextfeedData>(boss)->GetFile().ToUTF8(), file);

    environment_.chosenFile.reset();
    // Declining returns 4 without an alert, and a failed write returns 4 with one, so the alert
    // list is what tells the two apart.
    EXPECT_EQ(ui->WriteBackDataSource(*records), 4);
    environment_.chosenFile = Path("no-such-folder/copy.csv");
    EXPECT_EQ(ui->WriteBackDataSource(*records), 4);
    EXPECT_EQ(environment_.alerts, (std::vector<std::string>{"The file could not be saved."}));
}

TEST_F(TextDialogTest, HeaderWarningAndTypeDetection) {
    environment_.chosenFile = Write("orders.csv", kOrders);
    const auto boss = NewProvider();
    const auto ui = UIOf(boss);
    ASSERT_EQ(ui->ChooseSourceFile(), UIResult::Done);
    DialogDriver driver;
    driver.Then([this](DialogDriver& person) {
        // Off, on and off again: the warning belongs to the first switch and must not return with
        // the second one.
        person.Check(kHeaderWidgetID, false);
        person.Check(kHeaderWidgetID, true);
        person.Check(kHeaderWidgetID, false);
        EXPECT_EQ(environment_.alerts.size(), 1U) << "the warning comes once";
        person.Check(kHeaderWidgetID, true);
        // Type detection off: the question is answered No, then Yes.
        person.Then([](DialogDriver& question) { question.PressCancel(); });
        EXPECT_EQ(person.Check(kDetermineTypesWidgetID, false), InputResult::Done);
        const InterfacePtr<IQVFieldList> fields(&person.Dialog());
        // Answering No keeps the detected kind, so the "id" field is still a number.
        EXPECT_EQ(fields->GetFieldDefinition(0)->GetKind(), FieldKind::Number);
        person.Check(kDetermineTypesWidgetID, true);
        person.Then([](DialogDriver& question) { EXPECT_TRUE(question.PressOK()); });
        person.Check(kDetermineTypesWidgetID, false);
        // Answering Yes drops the detected kinds, and the same field becomes text although its
        // values are digits.
        EXPECT_EQ(fields->GetFieldDefinition(0)->GetKind(), FieldKind::Text);
        EXPECT_FALSE(InterfacePtr<IQVTextfeedData>(&person.Dialog())->GetAutoDetermineTypes());
        person.Type(kNameWidgetID, "Orders");
        EXPECT_TRUE(person.PressOK());
    });
    EXPECT_EQ(ui->NewDataSource(), UIResult::Done);
    // The dialog itself and the two questions make three; switching the detection on again asks
    // nothing.
    EXPECT_EQ(driver.shown.size(), 3U);
    EXPECT_FALSE(InterfacePtr<IQVTextfeedData>(boss)->GetAutoDetermineTypes());
}

TEST_F(TextDialogTest, AnotherFileAndTheFieldOptions) {
    const auto boss = Create(Write("orders.csv", kOrders), "Orders");
    // Set directly on the boss after creation, so the dialog opens on a data source without field
    // names.
    InterfacePtr<IQVTextfeedData>(boss)->SetHeader(false);
    DialogDriver driver;
    driver.Then([this](DialogDriver& person) {
        EXPECT_EQ(person.Press(kOtherFileWidgetID), InputResult::Done);
        EXPECT_EQ(environment_.alerts.size(), 1U) << "no field names: the file stays";
        person.PressCancel();
    });
    UIOf(boss)->ModifyDataSource();

    // Cleared so that the empty list expected at the end speaks for the second half alone.
    environment_.alerts.clear();
    environment_.chosenFile = Write("first.csv", kOrders);
    const auto fresh = NewProvider();
    const auto ui = UIOf(fresh);
    ASSERT_EQ(ui->ChooseSourceFile(), UIResult::Done);
    const std::string second = Write("second.txt", "a,b\r\n1,2\r\n");
    driver.Then([&](DialogDriver& person) {
        // Changed only now, when the dialog already shows first.csv, so the button and not the
        // opening has to bring in the second file.
        environment_.chosenFile = second;
        EXPECT_EQ(person.Press(kOtherFileWidgetID), InputResult::Done);
        EXPECT_EQ(person.Find(kPathWidgetID)->GetText().ToUTF8(), second);
        // A new file is parsed with a newly detected separator; with the semicolon of first.csv
        // the header "a,b" would remain one column.
        EXPECT_EQ(ColumnTitles(person), (std::vector<std::string>{"a", "b"}));
        EXPECT_EQ(SelectedEntry(person, kFieldSeparatorWidgetID), 0) << "the detected comma";
        EXPECT_EQ(person.Press(kFieldOptionsWidgetID), InputResult::Refused) << "no column selected";
        person.ClickColumn(kQVTableWidgetID, 1);
        // The editor opens inside Press, so its callback is queued on the same driver just before.
        // Each opening uses up one callback.
        person.Then([](DialogDriver& editor) { editor.PressCancel(); });
        EXPECT_EQ(person.Press(kFieldOptionsWidgetID), InputResult::Done);
        const InterfacePtr<IQVTableView> table(person.Find(kQVTableWidgetID));
        EXPECT_FALSE(table->GetColumnKeyMark(1)) << "a cancelled editor changes nothing";
        person.Then([](DialogDriver& editor) {
            EXPECT_EQ(editor.PickText(kFieldKindWidgetID, "Text"), InputResult::Done);
            EXPECT_EQ(editor.Check(kFieldKeyWidgetID, true), InputResult::Done);
            EXPECT_TRUE(editor.PressOK());
        });
        EXPECT_EQ(person.Press(kFieldOptionsWidgetID), InputResult::Done);
        EXPECT_TRUE(table->GetColumnKeyMark(1));
        // The flag set in the editor has to reach the key box too, as column 1 is still the
        // selected one.
        EXPECT_EQ(person.Find(kKeyFieldWidgetID)->GetState(), CheckState::On);
        const InterfacePtr<IQVFieldList> fields(&person.Dialog());
        EXPECT_EQ(fields->GetFieldDefinition(1)->GetKind(), FieldKind::Text);
        person.Type(kNameWidgetID, "Second");
        EXPECT_TRUE(person.PressOK());
    });
    EXPECT_EQ(ui->NewDataSource(), UIResult::Done);
    // One dialog for the existing data source, one for the new one and two openings of the editor
    // make four. Create uses a driver of its own and does not count.
    EXPECT_EQ(driver.shown.size(), 4U) << "the editor opened twice";
    EXPECT_EQ(InterfacePtr<IQVTextfeedData>(fresh)->GetFile().ToUTF8(), second);
    EXPECT_EQ(Names(*InterfacePtr<IQVFieldList>(fresh)), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(InterfacePtr<IQVFieldList>(fresh)->GetKeyFieldIndexes(), std::vector<int32>{1});
    EXPECT_TRUE(environment_.alerts.empty());
}

TEST_F(TextDialogTest, AReadThatFailsAfterOKIsToldAndLeavesNothing) {
    // New: the file goes while the dialog is open; OK is told why and the dialog stays open.
    const std::string file = Write("orders.csv", kOrders);
    environment_.chosenFile = file;
    const auto fresh = NewProvider();
    ASSERT_EQ(UIOf(fresh)->ChooseSourceFile(), UIResult::Done);
    DialogDriver driver;
    driver.Then([&](DialogDriver& person) {
        // The file goes after the preview has been built from it, so the failure can only come
        // from the read that OK starts.
        std::filesystem::remove(file);
        person.Type(kNameWidgetID, "Orders");
        EXPECT_FALSE(person.PressOK());
        EXPECT_EQ(environment_.alerts.size(), 1U);
        EXPECT_TRUE(Sources()->GetDataSourceNames().empty());
        // The refused OK left the dialog open, so the callback must close it; this is why the call
        // returns Cancelled.
        person.PressCancel();
    });
    EXPECT_EQ(UIOf(fresh)->NewDataSource(), UIResult::Cancelled);
    EXPECT_TRUE(Sources()->GetDataSourceNames().empty());

    // Existing: the preview shows what the data source holds; a failed commit alerts and still closes.
    environment_.alerts.clear();
    // Writes the same path as before, so the variable file still names it when it is removed
    // again.
    const auto boss = Create(Write("orders.csv", kOrders), "Orders");
    std::filesystem::remove(file);
    driver.Then([](DialogDriver& person) {
        EXPECT_EQ(ColumnTitles(person), (std::vector<std::string>{"id", "name", "price"}));
        EXPECT_EQ(InterfacePtr<IQVTableView>(person.Find(kQVTableWidgetID))->GetRowCount(), 2);
        // Unlike for a new data source, OK closes the dialog in spite of the failed read, and
        // ModifyDataSource reports Done.
        EXPECT_TRUE(person.PressOK());
    });
    EXPECT_EQ(UIOf(boss)->ModifyDataSource(), UIResult::Done);
    ASSERT_EQ(environment_.alerts.size(), 1U);
    EXPECT_NE(environment_.alerts[0].find(file), std::string::npos) << environment_.alerts[0];
    EXPECT_EQ(InterfacePtr<IQVRecordSet>(boss)->GetCount(), 2) << "the records stay";
}

TEST_F(TextDialogTest, RevealShowsTheFilesFolder) {
    // The blank in the name must not appear in the address, because the folder is opened and not
    // the file itself.
    environment_.chosenFile = Write("my orders.csv", kOrders);
    const auto ui = UIOf(NewProvider());
    ASSERT_EQ(ui->ChooseSourceFile(), UIResult::Done);
    DialogDriver driver;
    driver.Then([](DialogDriver& person) {
        EXPECT_EQ(person.Press(kRevealFileWidgetID), InputResult::Done);
        person.PressCancel();
    });
    ui->NewDataSource();
    std::string folder;
    // Builds the expected address by hand. Only blanks are encoded, for a temporary folder whose
    // path contains some: "/my dir" becomes "/my%20dir".
    for (const char character : folder_.generic_string())
        folder += character == ' ' ? std::string("%20") : std::string(1, character);
    EXPECT_EQ(environment_.opened, std::vector<std::string>{"file://" + folder});
}

TEST_F(TextDialogTest, NoStringKeyReachesThePersonUntranslated) {
    environment_.chosenFile = Write("orders.csv", kOrders);
    const auto ui = UIOf(NewProvider());
    ASSERT_EQ(ui->ChooseSourceFile(), UIResult::Done);
    DialogDriver driver;
    driver.Then([](DialogDriver& person) {
        const InterfacePtr<IPanelControlData> panel(&person.Dialog());
        ExpectTranslated(*panel->GetRootWidget());
        // The question raised by the type detection is checked in the same way as the dialog; it
        // must be queued before the click that opens it.
        person.Then([](DialogDriver& question) {
            const InterfacePtr<IPanelControlData> questionPanel(&question.Dialog());
            ExpectTranslated(*questionPanel->GetRootWidget());
        });
        person.Check(kDetermineTypesWidgetID, false);
        person.Check(kHeaderWidgetID, false);
        person.PressCancel();
    });
    ui->NewDataSource();
    for (const std::string& title : driver.shown)
        EXPECT_EQ(title.find("0x"), std::string::npos) << title;
    for (const std::string& alert : environment_.alerts)
        EXPECT_EQ(alert.find("0x"), std::string::npos) << alert;
    // Ensures that the loop above had an alert to look at: the warning from switching the header
    // off.
    EXPECT_EQ(environment_.alerts.size(), 1U);
}

} // namespace
} // namespace dialogs_test
