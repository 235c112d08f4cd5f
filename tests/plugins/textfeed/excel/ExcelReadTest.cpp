// Reading workbooks into records: values as texts, sheets and named ranges, headers, merged areas, all
// sheets at once, and the errors of books that cannot be read.
#include "ExcelFixture.h"
#include "workbook/api/BookWriter.h"

namespace excel_test {
namespace {

using ExcelRead = ExcelTest;

TEST_F(ExcelRead, ValuesBecomeTheTextsOfTheirFormatsAndDatesSetTheColumnKind) {
    // Only D2 has the percent format and only C2 and C3 have date formats. The remaining cells of
    // those columns are plain or empty, which tests how a column gets its kind from mixed cells.
    Python(
        "wb = openpyxl.Workbook(); ws = wb.active; ws.title = 'Prices'\n"
        "ws.append(['Name', 'Price', 'When', 'Share', 'Flag', 'Error', 'Plain'])\n"
        "ws.append(['Chair', 3.5, datetime.datetime(2024, 1, 31, 13, 5, 9), -0.25, True, '#DIV/0!', 12.5])\n"
        "ws.append(['Lamp', 3, datetime.time(13, 5, 9), 0, False, '#N/A', 7])\n"
        "ws.append(['Desk', 0, None, None, None, None, 1234567.125])\n"
        "for row in (2, 3, 4): ws.cell(row, 2).number_format = '0.00'\n"
        "ws['C2'].number_format = 'dd/mm/yyyy hh:mm:ss'; ws['C3'].number_format = 'hh:mm:ss'\n"
        "ws['D2'].number_format = '0.00%'\n"
        "wb.save('book.xlsx')\n");
    const auto boss = NewProvider({{"file", Path("book.xlsx")}});
    ASSERT_EQ(ReadInto(boss), ProviderResult::Done);
    EXPECT_EQ(Names(boss),
              (std::vector<std::string>{"Name", "Price", "When", "Share", "Flag", "Error", "Plain"}));
    // Trailing zeros go, so 3.5 under '0.00' stays "3.5", and a percentage keeps its stored value,
    // -0.25. The date is written with dashes although its format has slashes, a time format gives
    // the time alone, and the error text loses its "!". Empty cells become empty texts, not
    // missing fields.
    EXPECT_EQ(Cells(boss), (Table{{"Chair", "3.5", "31-01-2024 13:05:09", "-0.25", "true", "#DIV/0", "12.5"},
                                  {"Lamp", "3", "13:05:09", "0", "false", "#N/A", "7"},
                                  {"Desk", "0", "", "", "", "", "1234567.125"}}));
    const InterfacePtr<IQVFieldList> fields(boss);
    EXPECT_EQ(fields->GetFieldDefinition(0)->GetKind(), FieldKind::Text);
    EXPECT_EQ(fields->GetFieldDefinition(2)->GetKind(), FieldKind::Date);
    EXPECT_EQ(fields->GetFieldDefinition(3)->GetKind(), FieldKind::Number);
    // One formatted cell is enough: D2's '0.00%' gives the column its percent style and two
    // places, though the zero in D3 has no such format.
    EXPECT_EQ(fields->GetFieldDefinition(3)->GetNumberFormat().style, NumberStyle::Percent);
    EXPECT_EQ(fields->GetFieldDefinition(3)->GetNumberFormat().decimalPlaces, 2);
}

// The plain column is rounded to six places and the '0.00' column to two, then trailing zeros and
// a bare point go. 0.125 is an exact tie and becomes 0.12, 0.375 becomes 0.38, and 2.675, stored
// slightly below its decimal value, becomes 2.67. In the plain column 0.0078125 gives 0.007812,
// and -1e-9 keeps its sign as "-0".
TEST_F(ExcelRead, NumbersAreRoundedToTheirPlacesAsPrintfDoesAndLoseTheirTrailingZeros) {
    // Ties that round to even, values below the last place, the largest doubles and a negative value that
    // rounds to zero; the expected texts come from Python's own formatting of the doubles openpyxl reads.
    const std::string expected = Python(
        "values = [0.1, 1/3, 2/3, 1e-7, 5e-7, -1e-9, 0.0078125, 0.0234375, 0.125, 0.375, 2.675, 0.005,\n"
        "          1.0000005, 999999.9999995, 1e15 + 0.3, 2**53 + 2.0, 1e22, 123456789012345678.0,\n"
        "          -1234.5678, 1.5e300, 1.7976931348623e308, -2.2250738585072014e-308, 5e-324, 100.0,\n"
        "          -42.0, 1e15 - 1]\n"
        "wb = openpyxl.Workbook(); ws = wb.active; ws.append(['Plain', 'Two'])\n"
        "for value in values:\n"
        "    ws.append([value, value]); ws.cell(ws.max_row, 2).number_format = '0.00'\n"
        "wb.save('book.xlsx')\n"
        "def bare(text): return text.rstrip('0').rstrip('.') if '.' in text else text\n"
        "for row in openpyxl.load_workbook('book.xlsx').active.iter_rows(min_row=2, values_only=True):\n"
        "    print(bare('%f' % row[0]) + ' ' + bare('%.2f' % row[1]))\n");
    const auto boss = NewProvider({{"file", Path("book.xlsx")}});
    ASSERT_EQ(ReadInto(boss), ProviderResult::Done);
    // Built in the shape that the script prints, both columns parted by a space and a line end
    // after each row, so that one comparison covers all values.
    std::string read;
    for (const auto& row : Cells(boss))
        read += row.at(0) + " " + row.at(1) + "\n";
    EXPECT_EQ(read, expected);
}

TEST_F(ExcelRead, TheSheetAndRangeSettingsChooseWhatIsRead) {
    // The hidden sheet is both the first and the active one, so a reader that simply took either
    // would return "Secret". Block spans B2 to C3, inside the data, to tell its edges from those
    // of the sheet.
    Python("wb = openpyxl.Workbook(); hidden = wb.active; hidden.title = 'Hidden'; hidden.sheet_state = "
           "'hidden'\n"
           "hidden.append(['Secret']); hidden.append(['x'])\n"
           "data = wb.create_sheet('Data'); other = wb.create_sheet('Other')\n"
           "for row in (['Id', 'Name', 'Price', 'Note'], [1, 'Chair', 12, 'a'], [2, 'Table', 80, 'b'],"
           " [3, 'Lamp', 25, 'c']): data.append(row)\n"
           "other.append(['Colour']); other.append(['red'])\n"
           "wb.defined_names.append(DefinedName('Block', attr_text=\"Data!$B$2:$C$3\"))\n"
           "wb.save('book.xlsx')\n");
    struct Case {
        const char* what;
        const char* sheet;
        const char* range;
        ProviderResult result;
        // The sheet in the settings after the read. A fallback is written back, so "Gone" and
        // "Hidden" both turn into "Data".
        const char* sheetAfter;
        std::vector<std::string> names;
        // Records without the header row: the four rows of Data give three.
        size_t records;
    };
    // A sheet that cannot be used falls back to the first visible one, but a range that cannot be
    // found is an error and yields neither fields nor records. The first row of a range serves as
    // its header, so Block gives the names "Chair" and "12" and one record.
    const Case cases[] = {
        {"an empty sheet is the first visible one",
         "",
         "",
         ProviderResult::Done,
         "Data",
         {"Id", "Name", "Price", "Note"},
         3},
        {"a sheet by its name", "Other", "", ProviderResult::Done, "Other", {"Colour"}, 1},
        {"a missing sheet falls back",
         "Gone",
         "",
         ProviderResult::Done,
         "Data",
         {"Id", "Name", "Price", "Note"},
         3},
        {"a hidden sheet falls back",
         "Hidden",
         "",
         ProviderResult::Done,
         "Data",
         {"Id", "Name", "Price", "Note"},
         3},
        {"a named range holds its last row and column",
         "Data",
         "Block",
         ProviderResult::Done,
         "Data",
         {"Chair", "12"},
         1},
        {"a range that the sheet lacks", "Data", "Nowhere", ProviderResult::MissingInterface, "Data", {}, 0},
    };
    for (const Case& test : cases) {
        // The options are held in a std::map, which hands them over in key order: file, range,
        // sheet. The order in which they are listed here has no effect.
        const auto boss =
            NewProvider({{"file", Path("book.xlsx")}, {"sheet", test.sheet}, {"range", test.range}});
        EXPECT_EQ(ReadInto(boss), test.result) << test.what;
        EXPECT_EQ(Names(boss), test.names) << test.what;
        EXPECT_EQ(Cells(boss).size(), test.records) << test.what;
        EXPECT_EQ(InterfacePtr<IQVExcelDataProviderData>(boss)->GetSheet().ToUTF8(), test.sheetAfter)
            << test.what;
    }
    const auto block = NewProvider({{"file", Path("book.xlsx")}, {"range", "Block"}, {"sheet", "Data"}});
    ASSERT_EQ(ReadInto(block), ProviderResult::Done);
    // Row 3 and column C are the last of Block; both appear, so the ends of the range are
    // inclusive.
    EXPECT_EQ(Cells(block), (Table{{"Table", "80"}}));

    const InterfacePtr<IQVExcelDataProviderProcessor> processor(block);
    std::vector<PMString> names;
    ASSERT_TRUE(processor->GetSheetNames(names));
    // The hidden sheet is left out of the list, just as it is passed over when reading.
    ASSERT_EQ(names.size(), 2U);
    EXPECT_EQ(names[0].ToUTF8() + "," + names[1].ToUTF8(), "Data,Other");
    ASSERT_TRUE(processor->GetNamedRanges(names));
    // The vector still held two sheet names before the call. A size of one shows that the call
    // replaces the content and does not append.
    ASSERT_EQ(names.size(), 1U);
    EXPECT_EQ(names[0].ToUTF8(), "Block");
}

TEST_F(ExcelRead, RepeatedHeadersEachReadTheirOwnColumn) {
    // The empty list still takes up a row of the sheet, so the last data row stands below a wholly
    // blank one.
    Python("wb = openpyxl.Workbook(); ws = wb.active\n"
           "ws.append(['B', None, 'Price', 'PRICE ', 'Price'])\n"
           "ws.append([1, 2, 3, 4, 5])\n"
           "ws.append(['only'])\n"
           "ws.append([])\n"
           "ws.append([6, 7, 8, 9, 10])\n"
           "wb.save('book.xlsx')\n");
    const auto boss = NewProvider({{"file", Path("book.xlsx")}});
    ASSERT_EQ(ReadInto(boss), ProviderResult::Done);
    // A column without a header is named by its letter. Here that is "B", which the first column
    // already uses as its header, so it becomes "B-1". Repeated headers from the book get no
    // suffix and keep their case and trailing space.
    EXPECT_EQ(Names(boss), (std::vector<std::string>{"B", "B-1", "Price", "PRICE ", "Price"}));
    // Fields are read by column and not looked up by name; otherwise both "Price" columns would
    // show the same value. A row with one filled cell is padded with empty texts, while the blank
    // row makes no record.
    EXPECT_EQ(Cells(boss),
              (Table{{"1", "2", "3", "4", "5"}, {"only", "", "", "", ""}, {"6", "7", "8", "9", "10"}}));

    // The key must be spelled exactly like this for the provider to accept it. With it set, the
    // row holding just "only" is dropped as well.
    const auto ignoring = NewProvider({{"file", Path("book.xlsx")}, {"ingoresinglecellrows", "true"}});
    ASSERT_EQ(ReadInto(ignoring), ProviderResult::Done);
    EXPECT_EQ(Cells(ignoring), (Table{{"1", "2", "3", "4", "5"}, {"6", "7", "8", "9", "10"}}));
}

TEST_F(ExcelRead, MergedAreasRepeatTheirFirstCellAndAFarCellCostsNothing) {
    // XFD1048576 is the last cell an xlsx sheet can have. Walking the full rectangle would mean
    // 16384 columns times 1048576 rows, about 17 billion cells, so the reader has to go by the
    // cells in use.
    Python("wb = openpyxl.Workbook(); ws = wb.active\n"
           "ws.append(['A', 'B', 'C'])\n"
           "ws['A2'] = 'M'; ws.merge_cells('A2:B3'); ws['C2'] = 1; ws['C3'] = 2\n"
           "ws['XFD1048576'] = 'far'\n"
           "wb.save('book.xlsx')\n");
    const auto boss = NewProvider({{"file", Path("book.xlsx")}});
    ASSERT_EQ(ReadInto(boss), ProviderResult::Done);
    // The empty columns between C and XFD make no fields. XFD has data but no header, so it is
    // named by its letters.
    EXPECT_EQ(Names(boss), (std::vector<std::string>{"A", "B", "C", "XFD"}));
    // "M" is stored in A2 alone and is repeated over both rows and both columns of A2:B3. The far
    // cell adds one record, and the empty rows before it add none.
    EXPECT_EQ(Cells(boss), (Table{{"M", "M", "1", ""}, {"M", "M", "2", ""}, {"", "", "", "far"}}));
}

TEST_F(ExcelRead, AllSheetsShareFieldsByNameAndTellTheSheet) {
    Python("wb = openpyxl.Workbook(); one = wb.active; one.title = 'One'\n"
           "one.append(['A', 'B', 'A', 'Sheet Name']); one.append(['a1', 'b1', 'a2']); one.append([None, "
           "None, None, 'x'])\n"
           "two = wb.create_sheet('Two'); two.append(['B', 'C'])\n"
           "for i in range(25): two.append(['b%d' % i, 'c%d' % i])\n"
           "hidden = wb.create_sheet('Hidden'); hidden.sheet_state = 'hidden'; hidden.append(['Z']); "
           "hidden.append([1])\n"
           "wb.save('book.xlsx')\n");
    const auto boss = NewProvider({{"file", Path("book.xlsx")}, {"sheet", textfeed::kExcelAllSheetsKey}});
    ASSERT_EQ(ReadInto(boss), ProviderResult::Done);
    // Fields are the union over the visible sheets: B of the second sheet joins the B of the
    // first, and C is added at the end. The two A columns of one sheet stay separate fields, and Z
    // of the hidden sheet is absent.
    EXPECT_EQ(Names(boss), (std::vector<std::string>{"A", "B", "A", "Sheet Name", "C"}));
    const Table cells = Cells(boss);
    // One gives a single record, as its second data row has a value just in the "Sheet Name"
    // column, and Two gives 25: 1 + 25 = 26.
    ASSERT_EQ(cells.size(), 26U) << "a row that holds only the sheet's name is left out";
    // The book's own "Sheet Name" column receives the title of the sheet. Fields that a sheet
    // lacks are empty, here C.
    EXPECT_EQ(cells[0], (std::vector<std::string>{"a1", "b1", "a2", "One", ""}));
    EXPECT_EQ(cells[1], (std::vector<std::string>{"", "b0", "", "Two", "c0"}));

    // A preview reads at most ten data rows of each sheet.
    const InterfacePtr<IQVExcelDataProviderProcessor> processor(boss);
    EXPECT_TRUE(processor->PreviewExcel());
    // One record from the first sheet and ten of the 25 from the second. The limit applies to each
    // sheet, not to the total.
    EXPECT_EQ(processor->GetRecordCount(), 11);
    std::vector<PMString> ranges;
    EXPECT_FALSE(processor->GetNamedRanges(ranges));
}

TEST_F(ExcelRead, BinaryBooksAreChosenByTheFileNameNotItsFolder) {
    // The folder's name contains ".xlsx" while the file ends in ".xls". Searching the whole path
    // for the longer ending would choose the wrong reader.
    std::filesystem::create_directories(folder_ / "sent.xlsx.d");
    workbook::BookWriter writer(workbook::WriteFormat::Binary);
    workbook::SheetIndex sheet = 0;
    ASSERT_TRUE(writer.AddSheet("Stock", sheet));
    const char* rows[][2] = {{"Item", "Count"}, {"Bolt", "40"}, {"Nut", "12"}};
    for (uint32_t row = 0; row < 3; ++row)
        for (uint16_t column = 0; column < 2; ++column)
            ASSERT_TRUE(writer.WriteText(sheet, row, column, rows[row][column]));
    const std::string path = Path("sent.xlsx.d/stock.xls");
    ASSERT_TRUE(writer.Save(path));
    const auto boss = NewProvider({{"file", path}});
    ASSERT_EQ(ReadInto(boss), ProviderResult::Done);
    EXPECT_EQ(Names(boss), (std::vector<std::string>{"Item", "Count"}));
    EXPECT_EQ(Cells(boss), (Table{{"Bolt", "40"}, {"Nut", "12"}}));
}

TEST_F(ExcelRead, ABookThatCannotBeReadGivesItsReason) {
    // The text begins with the mark of a zip archive, which is what an xlsx file is, so it passes
    // for one until the content is read. The space after \x04 ends the escape; a hex digit in its
    // place would be taken into it.
    Write("broken.xlsx", "PK\x03\x04 this is not a workbook");
    struct Case {
        std::string file;
        // The exact message, or empty where the test asks just for some message other than the
        // general "Error loading spreadsheet".
        std::string expected;
    };
    const Case cases[] = {
        {Path("broken.xlsx"), ""},
        {Path("missing.xlsx"), "Error loading spreadsheet(1139 '" + Path("missing.xlsx") + "')"},
    };
    for (const Case& test : cases) {
        const auto boss = NewProvider({{"file", test.file}});
        PMString error;
        EXPECT_EQ(ReadInto(boss, &error), ProviderResult::LoadFailed) << test.file;
        EXPECT_FALSE(error.empty()) << test.file;
        if (!test.expected.empty())
            EXPECT_EQ(error.ToUTF8(), test.expected);
        else
            EXPECT_EQ(error.ToUTF8().find("Error loading spreadsheet"), std::string::npos) << error.ToUTF8();
        // The reason is also kept by the provider, so a caller that passed no error argument can
        // still fetch it.
        EXPECT_EQ(InterfacePtr<IQVDataProvider>(boss)->GetErrorString(), error);
    }
}

TEST_F(ExcelRead, ADialogOpensAPreviewAndKeepsTheOptionsOfAnExistingSource) {
    Python("wb = openpyxl.Workbook(); ws = wb.active; ws.title = 'Data'\n"
           "ws.append(['Id', 'Name'])\n"
           "for i in range(25): ws.append([i, 'n%d' % i])\n"
           "wb.save('stock.xlsx')\n");
    const auto dialog = NewProvider({{"file", Path("stock.xlsx")}});
    const InterfacePtr<IQVExcelDataProviderProcessor> processor(dialog);
    ASSERT_EQ(processor->OpenExcelSource(), ExcelOpenResult::Opened);
    EXPECT_EQ(InterfacePtr<IQVExcelDataProviderData>(dialog)->GetName().ToUTF8(), "stock.xlsx");
    // The dialog holds a preview of ten of the 25 rows. Index 9 is thus the last record, "n9".
    EXPECT_EQ(processor->GetRecordCount(), 10);
    EXPECT_EQ(PMString(processor->GetRecord(9)->GetFieldText(1)).ToUTF8(), "n9");

    // Plays the existing data source whose field options the dialog must take over.
    const auto source = NewProvider({{"file", Path("stock.xlsx")}});
    ASSERT_EQ(ReadInto(source), ProviderResult::Done);
    IQVFieldDefinition* id = InterfacePtr<IQVFieldList>(source)->GetFieldDefinition(0);
    id->SetKeyFlag(true);
    id->SetDateOutputFormat(PMString("%Y"));
    // A flag set in the dialog alone, on a field that the source leaves unflagged. It must be gone
    // after reopening, which shows that the source's options replace the dialog's and are not
    // merged with them.
    InterfacePtr<IQVFieldList>(dialog)->GetFieldDefinition(1)->SetKeyFlag(true);
    ASSERT_EQ(processor->ReopenExcelSource(*source), ExcelOpenResult::Opened);
    const InterfacePtr<IQVFieldList> fields(dialog);
    EXPECT_TRUE(fields->GetFieldDefinition(0)->GetKeyFlag());
    EXPECT_EQ(fields->GetFieldDefinition(0)->GetDateOutputFormat().ToUTF8(), "%Y");
    // The options are carried over while the field stays tied to its column in the book.
    EXPECT_EQ(fields->GetFieldDefinition(0)->GetColumnIndex(), 0);
    EXPECT_FALSE(fields->GetFieldDefinition(1)->GetKeyFlag());

    // The provider already holds a loaded book, so this checks that a changed path is really
    // opened again.
    InterfacePtr<IQVExcelDataProviderData>(dialog)->SetFile(PMString(Path("gone.xlsx")));
    EXPECT_EQ(processor->OpenExcelSource(), ExcelOpenResult::NotLoaded);
    // Exactly one alert means that the successful openings above raised none.
    ASSERT_EQ(environment_.alerts.size(), 1U);
    EXPECT_NE(environment_.alerts[0].find("gone.xlsx"), std::string::npos);
}

TEST_F(ExcelRead, SettingsTravelAsOptionsAndThePathCarriesTheSheet) {
    // The book need not exist, as nothing here reads it. Keys are accepted in any case, as "Range"
    // here and "TEMPLATE" below show, and "yes" is stored as a truth value that reads back as
    // "true".
    const auto boss = NewProvider({{"file", "/books/a.xlsx"}, {"Range", "Block"}, {"template", "yes"}});
    const InterfacePtr<IQVDataProvider> provider(boss);
    WideString value;
    ASSERT_TRUE(provider->GetOption(PMString("TEMPLATE"), value));
    EXPECT_EQ(value.ToUTF8(), "true");
    // An option that was never set still answers, with its default.
    ASSERT_TRUE(provider->GetOption(PMString("ingoresinglecellrows"), value));
    EXPECT_EQ(value.ToUTF8(), "false");
    // An unknown key is refused by the return value, which is what NewProvider checks for each
    // option it applies.
    EXPECT_FALSE(provider->ApplyOption(PMString("colour"), PMString("red")));
    EXPECT_EQ(provider->GetProviderID(), "Excel");

    provider->SetSourcePath(PMString("/books/b.xlsx SHEET=Data"));
    const InterfacePtr<IQVExcelDataProviderData> settings(boss);
    // The path is cut exactly where "SHEET=" starts, so the space before it stays part of the file
    // name.
    EXPECT_EQ(settings->GetFile().ToUTF8(), "/books/b.xlsx ");
    EXPECT_EQ(settings->GetSheet().ToUTF8(), "Data");
    // With nothing before "SHEET=" there would be no file left, so the text is not split and
    // counts as the file name as a whole.
    provider->SetSourcePath(PMString("SHEET=x.xlsx"));
    EXPECT_EQ(settings->GetFile().ToUTF8(), "SHEET=x.xlsx");
    EXPECT_EQ(provider->GetSourceDescription().ToUTF8(), "SHEET=x.xlsx");
}

} // namespace
} // namespace excel_test
