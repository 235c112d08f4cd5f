/*
 * Drives the Excel dialogs from choosing a file to the finished data source, with real workbooks
 * that openpyxl writes into the test folder. Each dialog test first sets the file that the chooser
 * will return, then queues the person's steps on a driver, and only then calls the dialog, which
 * runs those steps before it returns. Inside the steps the dialog's own settings are checked;
 * after the call the provider's boss and the workspace show what was really taken over. The alerts
 * and chosen file in the environment are shared by all steps of a test, so alert counts add up.
 */
#include "DialogFixture.h"
#include "core/api/CoreIDs.h"
#include "textfeed-ui/api/TextfeedUIIDs.h"
#include "textfeed/api/IQVExcelDataProviderData.h"

namespace dialogs_test {
namespace {

using namespace textfeedui;

/// Two visible sheets; the second has a named range over its first two columns, and the first a row
/// with a single filled cell.
constexpr const char* kBook =
    "wb = openpyxl.Workbook(); orders = wb.active; orders.title = 'Orders'\n"
    "for row in (['id', 'name', 'price'], [1, 'Apple', 1.5], [2, 'Pear', 2], ['lonely']): "
    "orders.append(row)\n"
    "stock = wb.create_sheet('Stock')\n"
    "for row in (['sku', 'qty', 'note'], ['A1', 5, 'x'], ['B2', 7, 'y']): stock.append(row)\n"
    "wb.defined_names.append(DefinedName('Block', attr_text=\"Stock!$A$1:$B$3\"))\n";

// Reads the titles from the preview table, left to right, so they show what the last read of the
// book delivered and not what the settings ask for.
std::vector<std::string> ColumnTitles(const DialogDriver& person) {
    const InterfacePtr<IQVTableView> table(person.Find(kQVTableWidgetID));
    std::vector<std::string> titles;
    for (int32 column = 0; column < table->GetColumnCount(); ++column)
        titles.push_back(table->GetColumnTitle(column).ToUTF8());
    return titles;
}

/// The entries of a list as they stand: keys stay keys.
std::vector<std::string> Entries(const DialogDriver& person, WidgetID list) {
    std::vector<std::string> entries;
    const IWidget* widget = person.Find(list);
    for (int32 index = 0; index < widget->GetEntryCount(); ++index)
        entries.push_back(widget->GetEntry(index).ToUTF8());
    return entries;
}

// Counts the records of the preview. The title row is not among them: 'Orders' has four filled
// rows and gives 3.
int32 RowCount(const DialogDriver& person) {
    return InterfacePtr<IQVTableView>(person.Find(kQVTableWidgetID))->GetRowCount();
}

// The lists and settings hold these keys, while PickText goes by the text the person sees. A test
// therefore picks "All sheets" and then finds this key in the setting.
const std::string kAllSheets = "0x8CF00kTFEEDExcelAllSheetsTextKey";
const std::string kAllRecords = "0x53500kQVPageNumberAllRecordsTextKey";

// Adds to the dialog fixture a way to make workbooks and a way to make a finished data source from
// one of them.
class ExcelDialogTest : public DialogFixture {
protected:
    // The extra Python runs after both sheets and the named range exist and before the book is
    // saved, so it can rearrange them. It must end with a line break, as the save call follows
    // directly. The book is saved by its bare name, and the full path of that name is returned.
    std::string Book(const std::string& name, const std::string& extra = "") const {
        Python(std::string(kBook) + extra + "wb.save('" + name + "')\n");
        return Path(name);
    }
    /// Creates the data source of a book through the dialog: the sheet and name given, the first
    /// column a key.
    InterfacePtr<IPMUnknown> Create(const std::string& file, const std::string& name,
                                    const std::string& sheet) {
        // The chooser returns this file without asking. It stays set after the call, so a test
        // that needs another answer, or a cancelled chooser, has to change it itself.
        environment_.chosenFile = file;
        auto boss = NewProvider("Excel");
        const auto ui = UIOf(boss);
        EXPECT_EQ(ui->ChooseSourceFile(), UIResult::Done);
        DialogDriver driver;
        // The steps are only queued here; they run inside NewDataSource. The sheet is picked first
        // because that reads the preview anew, and the column is clicked before the box because
        // the key box applies to the clicked column.
        driver.Then([&](DialogDriver& person) {
            EXPECT_EQ(person.PickText(kSheetWidgetID, sheet), InputResult::Done);
            EXPECT_EQ(person.ClickColumn(kQVTableWidgetID, 0), InputResult::Done);
            EXPECT_EQ(person.Check(kKeyFieldWidgetID, true), InputResult::Done);
            EXPECT_EQ(person.Type(kNameWidgetID, PMString(name)), InputResult::Done);
            EXPECT_TRUE(person.PressOK());
        });
        EXPECT_EQ(ui->NewDataSource(), UIResult::Done);
        return boss;
    }
};

TEST_F(ExcelDialogTest, CreatesADataSourceWithALivePreviewSheetsRangesAndAKey) {
    environment_.chosenFile = Book("book.xlsx");
    const auto boss = NewProvider("Excel");
    const auto ui = UIOf(boss);
    ASSERT_EQ(ui->ChooseSourceFile(), UIResult::Done);
    DialogDriver driver;
    driver.Then([](DialogDriver& person) {
        EXPECT_EQ(person.Find(kNameWidgetID)->GetText().ToUTF8(), "book.xlsx");
        // The sheets stand in the order of the book, then a separator, then the entry for all of
        // them. A sheet's place in the book is thus also its index in the list.
        EXPECT_EQ(Entries(person, kSheetWidgetID),
                  (std::vector<std::string>{"Orders", "Stock", "-", kAllSheets}));
        EXPECT_EQ(person.Find(kSheetWidgetID)->GetSelectedIndex(), 0);
        EXPECT_EQ(Entries(person, kRangeWidgetID), std::vector<std::string>{kAllRecords});
        EXPECT_EQ(person.Find(kRangeWidgetID)->GetSelectedIndex(), 0);
        EXPECT_EQ(ColumnTitles(person), (std::vector<std::string>{"id", "name", "price"}));
        // Apple, Pear and the row with the single cell 'lonely'. The box below removes just that
        // last one, which gives 2.
        EXPECT_EQ(RowCount(person), 3);
        const InterfacePtr<IQVExcelDataProviderData> settings(&person.Dialog());

        // The single-cell row goes and comes back with the box.
        EXPECT_EQ(person.Check(kIgnoreSingleCellRowsWidgetID, true), InputResult::Done);
        EXPECT_TRUE(settings->GetIgnoreSingleCellRows());
        EXPECT_EQ(RowCount(person), 2);
        EXPECT_EQ(person.Check(kIgnoreSingleCellRowsWidgetID, false), InputResult::Done);
        EXPECT_EQ(RowCount(person), 3);

        // The range list follows the sheet; a range narrows the preview, the first entry widens it.
        EXPECT_EQ(person.PickText(kSheetWidgetID, "Stock"), InputResult::Done);
        EXPECT_EQ(settings->GetSheet().ToUTF8(), "Stock");
        EXPECT_EQ(ColumnTitles(person), (std::vector<std::string>{"sku", "qty", "note"}));
        // The separator and the range appear only for 'Stock', the sheet that 'Block' refers to.
        // For 'Orders' the list held the one entry for all records.
        EXPECT_EQ(Entries(person, kRangeWidgetID), (std::vector<std::string>{kAllRecords, "-", "Block"}));
        EXPECT_EQ(person.PickText(kRangeWidgetID, "Block"), InputResult::Done);
        EXPECT_EQ(settings->GetRange().ToUTF8(), "Block");
        // 'Block' covers A1 to B3, so of the three columns 'note' falls away.
        EXPECT_EQ(ColumnTitles(person), (std::vector<std::string>{"sku", "qty"}));
        EXPECT_EQ(person.PickText(kRangeWidgetID, "All Records"), InputResult::Done);
        // All records is stored as an empty range and not as the key of the entry, unlike the
        // entry for all sheets, whose key is stored.
        EXPECT_TRUE(settings->GetRange().empty());
        EXPECT_EQ(ColumnTitles(person).size(), 3U);

        // Every sheet: the setting holds the key, which the worker knows.
        EXPECT_EQ(person.PickText(kSheetWidgetID, "All sheets"), InputResult::Done);
        EXPECT_EQ(settings->GetSheet().ToUTF8(), kAllSheets);
        EXPECT_EQ(Entries(person, kRangeWidgetID), std::vector<std::string>{kAllRecords});
        // Going back matters for the end of the test: the key column, the record count and the
        // stored sheet checked after OK are those of 'Orders'.
        EXPECT_EQ(person.PickText(kSheetWidgetID, "Orders"), InputResult::Done);

        // Columns count from 0, so this is 'name', and the field list must later report index 1 as
        // its only key.
        EXPECT_EQ(person.ClickColumn(kQVTableWidgetID, 1), InputResult::Done);
        EXPECT_EQ(person.Check(kKeyFieldWidgetID, true), InputResult::Done);
        EXPECT_EQ(person.Type(kNameWidgetID, "Fruit"), InputResult::Done);
        EXPECT_TRUE(person.PressOK());
    });
    EXPECT_EQ(ui->NewDataSource(), UIResult::Done);
    EXPECT_EQ(driver.shown, (std::vector<std::string>{"Excel Workbook Data Source"}));
    EXPECT_TRUE(environment_.alerts.empty());

    const auto state = Sources()->FindDataSource("Fruit");
    ASSERT_TRUE(state);
    // The workspace holds the very boss that was handed to the dialog and not a copy, so the
    // provider, fields and records can be read from it directly.
    EXPECT_EQ(state, InterfacePtr<IQVDataSourceState>(boss));
    EXPECT_TRUE(state->IsDataSourceOpen());
    const InterfacePtr<IQVFieldList> fields(boss);
    EXPECT_EQ(fields->GetKeyFieldIndexes(), std::vector<int32>{1});
    // The box for single-cell rows was switched off again above, so 'lonely' counts as a record.
    EXPECT_EQ(InterfacePtr<IQVRecordSet>(boss)->GetCount(), 3);
    EXPECT_EQ(InterfacePtr<IQVExcelDataProviderData>(boss)->GetSheet().ToUTF8(), "Orders");
}

TEST_F(ExcelDialogTest, CancelLeavesNoTrace) {
    environment_.chosenFile = Book("book.xlsx");
    const auto boss = NewProvider("Excel");
    const auto ui = UIOf(boss);
    ASSERT_EQ(ui->ChooseSourceFile(), UIResult::Done);
    DialogDriver driver;
    driver.Then([](DialogDriver& person) {
        person.Type(kNameWidgetID, "Fruit");
        person.PickText(kSheetWidgetID, "Stock");
        person.PressCancel();
    });
    EXPECT_EQ(ui->NewDataSource(), UIResult::Cancelled);
    // Name and sheet were both changed before the cancel, so a change that leaked out of the
    // dialog would show up here or in the boss's settings below.
    EXPECT_TRUE(Sources()->GetDataSourceNames().empty());
    const InterfacePtr<IQVExcelDataProviderData> settings(boss);
    EXPECT_TRUE(settings->GetSheet().empty()) << "the dialog works on its own copy";
    EXPECT_TRUE(settings->GetName().empty());
    EXPECT_EQ(InterfacePtr<IQVFieldList>(boss)->GetCount(), 0);
    EXPECT_TRUE(environment_.alerts.empty());
}

TEST_F(ExcelDialogTest, ABookThatDoesNotLoadIsNamedAndNoDialogOpens) {
    environment_.chosenFile = Write("broken.xlsx", "not a workbook");
    const auto ui = UIOf(NewProvider("Excel"));
    // Choosing the file succeeds although its content is no workbook; the book is read only when
    // the dialog is about to open.
    ASSERT_EQ(ui->ChooseSourceFile(), UIResult::Done);
    DialogDriver driver;
    EXPECT_EQ(ui->NewDataSource(), UIResult::Failed);
    // No steps were queued, and the driver notes the title of each dialog, so an empty list proves
    // that the failure came before one was shown.
    EXPECT_TRUE(driver.shown.empty());
    ASSERT_EQ(environment_.alerts.size(), 2U);
    EXPECT_EQ(environment_.alerts[1],
              "The file could not be parsed: no separators or preview could be made.");
    EXPECT_TRUE(Sources()->GetDataSourceNames().empty());
}

TEST_F(ExcelDialogTest, ModifiesAnExistingDataSource) {
    const auto boss = Create(Book("book.xlsx"), "Stock", "Stock");
    // A range that the sheet lacks is shown, and stored, as every record.
    InterfacePtr<IQVExcelDataProviderData>(boss)->SetRange(PMString("Gone"));
    const auto ui = UIOf(boss);
    DialogDriver driver;
    driver.Then([](DialogDriver& person) {
        const InterfacePtr<IQVExcelDataProviderData> settings(&person.Dialog());
        EXPECT_EQ(person.Find(kNameWidgetID)->GetText().ToUTF8(), "Stock");
        // For an existing data source the name, the key and the single-cell option are fixed; of
        // the settings tried here, the range can still be changed.
        EXPECT_FALSE(person.Find(kNameWidgetID)->IsEnabled());
        EXPECT_FALSE(person.Find(kKeyFieldWidgetID)->IsEnabled());
        EXPECT_FALSE(person.Find(kIgnoreSingleCellRowsWidgetID)->IsEnabled());
        EXPECT_TRUE(person.Find(kExistingSourcePanelID)->IsShown());
        EXPECT_FALSE(person.Find(kNewSourcePanelID)->IsShown());
        // The stored sheet is found again by its place in the list: 'Stock' is the second sheet,
        // hence index 1.
        EXPECT_EQ(person.Find(kSheetWidgetID)->GetSelectedIndex(), 1);
        EXPECT_EQ(Entries(person, kRangeWidgetID), (std::vector<std::string>{kAllRecords, "-", "Block"}));
        EXPECT_EQ(person.Find(kRangeWidgetID)->GetSelectedIndex(), 0);
        // The range 'Gone' matches no entry, so the first one is selected and the dialog's setting
        // is emptied with it. List and setting must agree, or OK would store a range that the
        // person never saw.
        EXPECT_TRUE(settings->GetRange().empty());
        const InterfacePtr<IQVTableView> table(person.Find(kQVTableWidgetID));
        EXPECT_TRUE(table->GetColumnKeyMark(0)) << "the data source's key";
        // The re-read preview keeps the data source's options.
        EXPECT_EQ(person.PickText(kRangeWidgetID, "Block"), InputResult::Done);
        EXPECT_TRUE(table->GetColumnKeyMark(0));
        EXPECT_EQ(ColumnTitles(person), (std::vector<std::string>{"sku", "qty"}));
        EXPECT_TRUE(person.PressOK());
    });
    EXPECT_EQ(ui->ModifyDataSource(), UIResult::Done);
    EXPECT_EQ(InterfacePtr<IQVExcelDataProviderData>(boss)->GetRange().ToUTF8(), "Block");
    // The narrower range reaches the records and fields of the data source too: 'sku' and 'qty'
    // remain of three fields, and the key on index 0 survives the new read.
    EXPECT_EQ(InterfacePtr<IQVFieldList>(boss)->GetCount(), 2) << "the core read it again";
    EXPECT_EQ(InterfacePtr<IQVFieldList>(boss)->GetKeyFieldIndexes(), std::vector<int32>{0});

    driver.Then([](DialogDriver& person) {
        person.PickText(kRangeWidgetID, "All Records");
        person.PressCancel();
    });
    EXPECT_EQ(ui->ModifyDataSource(), UIResult::Done) << "whatever the person did";
    // The return value is the same for OK and Cancel here, so only the unchanged range shows that
    // the cancelled choice was dropped.
    EXPECT_EQ(InterfacePtr<IQVExcelDataProviderData>(boss)->GetRange().ToUTF8(), "Block");
}

TEST_F(ExcelDialogTest, AnotherBookStartsFromItsDefaultSheet) {
    // Moving 'Stock' one place forward makes it the first sheet. Both books contain the same sheet
    // names, so a sheet carried over from the first book would be valid in the second and would
    // show up as 'Orders'.
    const std::string other = Book("other.xlsx", "wb.move_sheet('Stock', offset=-1)\n");
    environment_.chosenFile = Book("book.xlsx");
    const auto ui = UIOf(NewProvider("Excel"));
    ASSERT_EQ(ui->ChooseSourceFile(), UIResult::Done);
    DialogDriver driver;
    driver.Then([&](DialogDriver& person) {
        const InterfacePtr<IQVExcelDataProviderData> settings(&person.Dialog());
        EXPECT_EQ(person.PickText(kSheetWidgetID, "Orders"), InputResult::Done);
        // Set directly because the range list of 'Orders' offers no 'Block' to pick. It gives the
        // change of file something to clear.
        settings->SetRange(PMString("Block"));
        // The button asks the chooser again while the dialog is open, so changing the answer here
        // is enough to pick the second book.
        environment_.chosenFile = other;
        EXPECT_EQ(person.Press(kOtherFileWidgetID), InputResult::Done);
        EXPECT_EQ(person.Find(kPathWidgetID)->GetText().ToUTF8(), other);
        EXPECT_EQ(settings->GetFile().ToUTF8(), other);
        // The worker read the book's first sheet and stored its name.
        EXPECT_EQ(settings->GetSheet().ToUTF8(), "Stock");
        EXPECT_TRUE(settings->GetRange().empty());
        EXPECT_EQ(Entries(person, kSheetWidgetID),
                  (std::vector<std::string>{"Stock", "Orders", "-", kAllSheets}));
        EXPECT_EQ(person.Find(kSheetWidgetID)->GetSelectedIndex(), 0);
        EXPECT_EQ(ColumnTitles(person), (std::vector<std::string>{"sku", "qty", "note"}));

        // A book that does not load is told with the worker's reason; the new path stays.
        environment_.chosenFile = Write("broken.xlsx", "not a workbook");
        EXPECT_EQ(person.Press(kOtherFileWidgetID), InputResult::Done);
        EXPECT_EQ(environment_.alerts.size(), 1U);
        // With no sheets to list, the separator goes as well and only the entry for all sheets
        // remains.
        EXPECT_EQ(Entries(person, kSheetWidgetID), std::vector<std::string>{kAllSheets});
        EXPECT_EQ(settings->GetFile().ToUTF8(), Path("broken.xlsx"));
        person.PressCancel();
    });
    EXPECT_EQ(ui->NewDataSource(), UIResult::Cancelled);
}

TEST_F(ExcelDialogTest, UpdatesRelinksAndWritesACopyBack) {
    const std::string file = Book("book.xlsx");
    const auto boss = Create(file, "Orders", "Orders");
    const auto ui = UIOf(boss);
    // An object apart from the data source's own records, so the update shows what it writes into
    // the record set it is given. The field list is a second interface of the same object.
    auto records = CreateObject<IQVRecordSet>(core::kRecordSetBoss);
    InterfacePtr<IQVFieldList> fields(records);
    EXPECT_EQ(ui->UpdateDataSource(records.get(), fields.get(), OpenMode::Update), 0);
    EXPECT_EQ(records->GetCount(), 3);

    // The book is gone: the person is told and picks another one, which is read.
    std::filesystem::rename(file, Path("moved.xlsx"));
    environment_.chosenFile = Path("moved.xlsx");
    // Both are emptied so that the count of 3 below can come only from reading the moved book, not
    // from the update before.
    records->Clear();
    fields->Clear();
    EXPECT_EQ(ui->UpdateDataSource(records.get(), fields.get(), OpenMode::Update), 0);
    ASSERT_EQ(environment_.alerts.size(), 1U);
    EXPECT_NE(environment_.alerts[0].find(file), std::string::npos) << environment_.alerts[0];
    EXPECT_EQ(records->GetCount(), 3);
    // The newly picked path is stored in the provider, so the next read does not ask again.
    EXPECT_EQ(InterfacePtr<IQVExcelDataProviderData>(boss)->GetFile().ToUTF8(), Path("moved.xlsx"));

    PMString name;
    environment_.chosenFile = Book("third.xlsx");
    EXPECT_EQ(ui->RelinkDataSource(name), UIResult::Done);
    // Relinking hands back the file name without its folder through the parameter.
    EXPECT_EQ(name.ToUTF8(), "third.xlsx");
    // Without a chosen file the chooser counts as cancelled.
    environment_.chosenFile.reset();
    EXPECT_EQ(ui->RelinkDataSource(name), UIResult::Cancelled);

    // Save As writes a copy that a reader finds the records in; the data source keeps its own book.
    const auto state = Sources()->FindDataSource("Orders");
    const InterfacePtr<IQVRecordSet> own(boss);
    // Record 1, counted from 0, is Pear, and field 1 is its name. In the sheet the titles take row
    // 1 and Apple row 2, so openpyxl, which counts from 1, finds the changed record in row 3 as
    // "2|Quince|2".
    ASSERT_EQ(state->SetFieldValue(*own->GetRecord(1), 1, "Quince"), kSuccess);
    environment_.chosenFile = Path("copy.xlsx");
    EXPECT_EQ(ui->WriteBackDataSource(*own), 0);
    Python("ws = openpyxl.load_workbook('copy.xlsx').active\n"
           "open('cells.txt', 'w').write('|'.join(str(c.value) for c in ws[3]))\n");
    EXPECT_EQ(Read(Path("cells.txt")), "2|Quince|2");
    EXPECT_EQ(InterfacePtr<IQVExcelDataProviderData>(boss)->GetFile().ToUTF8(), Path("third.xlsx"));

    environment_.chosenFile.reset();
    // A cancelled chooser has a result of its own, 4, and raises no alert. The count of 2 below is
    // therefore the missing book from before plus the failed write into a folder that does not
    // exist.
    EXPECT_EQ(ui->WriteBackDataSource(*own), 4);
    environment_.chosenFile = Path("no-such-folder/copy.xlsx");
    EXPECT_NE(ui->WriteBackDataSource(*own), 0);
    EXPECT_EQ(environment_.alerts.size(), 2U) << "the writer's reason";
}

TEST_F(ExcelDialogTest, NoStringKeyReachesThePersonUntranslated) {
    environment_.chosenFile = Book("book.xlsx");
    const auto ui = UIOf(NewProvider("Excel"));
    ASSERT_EQ(ui->ChooseSourceFile(), UIResult::Done);
    DialogDriver driver;
    driver.Then([](DialogDriver& person) {
        // 'Stock' is picked first because its range list also has a separator and a named range,
        // so more entries are checked than for the first sheet.
        person.PickText(kSheetWidgetID, "Stock");
        const InterfacePtr<IPanelControlData> panel(&person.Dialog());
        ExpectTranslated(*panel->GetRootWidget());
        person.PressCancel();
    });
    ui->NewDataSource();
    // String keys begin with "0x", as the two constants above do, so finding that in a title means
    // a key was shown in place of its text.
    for (const std::string& title : driver.shown)
        EXPECT_EQ(title.find("0x"), std::string::npos) << title;
}

/// The type lists of the choosers: labels and extensions, in order.
std::vector<std::string> Offered(const TestEnvironment& environment) {
    std::vector<std::string> offered;
    for (const FileFilter& filter : environment.offeredFilters) {
        std::string entry = filter.description.ToUTF8() + ":";
        for (const std::string& extension : filter.extensions)
            entry += " " + extension;
        // One entry is the label, a colon and the extensions, each after a blank, such as "CSV:
        // txt".
        offered.push_back(entry);
    }
    return offered;
}

TEST_F(ExcelDialogTest, TheChoosersOfferTheirFileTypes) {
    const auto text = UIOf(NewProvider("File"));
    // No file is set, so nothing is chosen; the filters are noted all the same. Each chooser
    // replaces the filters of the one before, which is why every comparison sees a single list.
    text->ChooseSourceFile();
    EXPECT_EQ(Offered(environment_), (std::vector<std::string>{"CSV: CSV", "CSV: txt", "CSV: text",
                                                               "CSV: tdf", "CSV: dat", "CSV: mer"}));
    const auto excel = UIOf(NewProvider("Excel"));
    excel->ChooseSourceFile();
    EXPECT_EQ(Offered(environment_),
              (std::vector<std::string>{"Excel Workbook (.xlsx): xlsx", "Excel 97-2004 Workbook (.xls): xls",
                                        "Excel Macro-Enabled Workbook (.xlsm): xlsm"}));

    // Saving a copy offers what the writer can write.
    const auto boss = Create(Book("book.xlsx"), "Orders", "Orders");
    // Create has set the book as the chosen file. Clearing it cancels the save, so only the
    // offered types are looked at and no copy is written.
    environment_.chosenFile.reset();
    UIOf(boss)->WriteBackDataSource(*InterfacePtr<IQVRecordSet>(boss));
    // The same three types as for opening, but in another order: the macro-enabled format stands
    // before the old one here.
    EXPECT_EQ(Offered(environment_), (std::vector<std::string>{"Excel Workbook (.xlsx): xlsx",
                                                               "Excel Macro-Enabled Workbook (.xlsm): xlsm",
                                                               "Excel 97-2004 Workbook (.xls): xls"}));
}

} // namespace
} // namespace dialogs_test
