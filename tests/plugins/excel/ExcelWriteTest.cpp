// Writing records back as workbooks, exporting tables and importing ranges with their look.
#include "ExcelFixture.h"

namespace excel_test {
namespace {

using ExcelWrite = ExcelTest;

/// The sheets of a book as openpyxl reads them: "name: row | row" per sheet, cells joined by ",".
const char* kDump = "import sys\n"
                    "wb = openpyxl.load_workbook(sys.argv[1] if len(sys.argv) > 1 else BOOK)\n"
                    "for ws in wb.worksheets:\n"
                    "    rows = [','.join('' if v is None else str(v) for v in row) for row in "
                    "ws.iter_rows(values_only=True)]\n"
                    "    print(ws.title + ': ' + ' | '.join(rows))\n";

// Reads three records, changes one, deletes one and writes the set back over its own file. The
// rows left are Chair with the new price and Lamp, which moves up into the place of Table.
TEST_F(ExcelWrite, AWriteBackKeepsTheOldBookAndWritesTheRecordsAsText) {
    Python("wb = openpyxl.Workbook(); ws = wb.active; ws.title = 'Prices'\n"
           "ws.append(['Name', 'Price']); ws.append(['Chair', 12]); ws.append(['Table', 80]); "
           "ws.append(['Lamp', 25])\n"
           "wb.save('prices.xlsx')\n");
    const std::string path = Path("prices.xlsx");
    // Taken before anything is written, since the write-back replaces this file and the backup has
    // to match these bytes.
    const std::string before = Read(path);
    const auto boss = NewProvider({{"file", path}, {"sheet", "Prices"}});
    ASSERT_EQ(ReadInto(boss), ProviderResult::Done);
    // The record set is asked from the boss that ReadInto has just filled, so edits here are edits
    // to what will be written.
    const InterfacePtr<IQVRecordSet> records(boss);
    records->GetRecord(0)->SetFieldText(1, u"13", FieldChange::Edit);
    // The record is marked and not taken out of the set here; leaving its row out is up to the
    // write.
    records->GetRecord(1)->SetState(RecordState::Deleted);
    ASSERT_EQ(InterfacePtr<IQVDataProvider>(boss)->WriteBackRecords(*records, WriteOptions::Data),
              ProviderResult::Done);
    EXPECT_EQ(Python(std::string("BOOK = 'prices.xlsx'\n") + kDump),
              "Prices: Name,Price | Chair,13 | Lamp,25\n");
    // The backup keeps the full name and adds to it: prices.xlsx.bak.
    EXPECT_EQ(Read(path + ".bak"), before);
}

// Reads every sheet into one record set and writes it out again, one sheet per sheet name in the
// records. Field 0 is Item and field 1 the name of the sheet a record came from, which is the
// field the edits below change.
TEST_F(ExcelWrite, AllSheetsGoToTheSheetsTheirRecordsName) {
    // Sheet B has a column of its own called Sheet Name, holding x for b1. That column must not
    // steer the write: b1 is expected back on sheet B, and no sheet x appears.
    Python("wb = openpyxl.Workbook(); b = wb.active; b.title = 'B'\n"
           "b.append(['Item', 'Sheet Name']); b.append(['b1', 'x']); b.append(['b2'])\n"
           "a = wb.create_sheet('A'); a.append(['Item']); a.append(['a1'])\n"
           "wb.save('in.xlsx')\n");
    const auto boss = NewProvider({{"file", Path("in.xlsx")}, {"sheet", textfeed::kExcelAllSheetsKey}});
    ASSERT_EQ(ReadInto(boss), ProviderResult::Done);
    const InterfacePtr<IQVRecordSet> records(boss);
    const InterfacePtr<IQVExcelDataProviderProcessor> processor(boss);
    PMString error;
    ASSERT_EQ(processor->WriteWorkbook(IDFile(Path("out.xlsm")), *records, WriteOptions::Data, &error),
              ExcelWriteResult::Written)
        << error.ToUTF8();
    // A comes first although the book read has B first, and the column Sheet Name is not among the
    // headers written.
    EXPECT_EQ(Python(std::string("BOOK = 'out.xlsm'\n") + kDump), "A: Item | a1\nB: Item | b1 | b2\n");
    // Excel refuses a book whose extension and content type disagree, so the name out.xlsm has to
    // bring the macro-enabled type with it.
    EXPECT_NE(
        Python("import zipfile\nprint(zipfile.ZipFile('out.xlsm').read('[Content_Types].xml').decode())")
            .find("application/vnd.ms-excel.sheet.macroEnabled.main+xml"),
        std::string::npos);

    // A sheet name that the format refuses fails the write and leaves the old file.
    records->GetRecord(0)->SetFieldText(1, u"a/b", FieldChange::Edit);
    // The file from the successful write above serves as the old file; its bytes must outlive the
    // failed write.
    const std::string before = Read(Path("out.xlsm"));
    EXPECT_EQ(processor->WriteWorkbook(IDFile(Path("out.xlsm")), *records, WriteOptions::Data, &error),
              ExcelWriteResult::Failed);
    EXPECT_NE(error.ToUTF8().find("a/b"), std::string::npos) << error.ToUTF8();
    EXPECT_EQ(Read(Path("out.xlsm")), before);

    // A file that cannot be made is told in the plug-in's words.
    records->GetRecord(0)->SetFieldText(1, u"x", FieldChange::Edit);
    // Record 0 has a valid sheet name again, so the folder that does not exist is the one reason
    // left for this write to fail.
    EXPECT_EQ(
        processor->WriteWorkbook(IDFile(Path("missing/out.xlsx")), *records, WriteOptions::Data, &error),
        ExcelWriteResult::Failed);
    EXPECT_EQ(error.ToUTF8(), "The workbook could not be opened for writing.");
}

// Writes one set three ways: without custom fields, with them, and with no records. The order
// matters, because Clear empties the set and the first two writes need the record in it.
TEST_F(ExcelWrite, NoRecordsGiveTheHeaderRowAndCustomFieldsNeedAsking) {
    Python("wb = openpyxl.Workbook(); ws = wb.active; ws.title = 'Data'\n"
           "ws.append(['Name', 'Price', 'Note']); ws.append(['Chair', 12, 'n'])\n"
           "wb.save('in.xlsx')\n");
    const auto boss = NewProvider({{"file", Path("in.xlsx")}});
    ASSERT_EQ(ReadInto(boss), ProviderResult::Done);
    // Field 2 is Note. Flagged as custom, it is missing from the two files written with Data and
    // present in all.xlsx.
    InterfacePtr<IQVFieldList>(boss)->GetFieldDefinition(2)->SetCustomFlag(true);
    const InterfacePtr<IQVRecordSet> records(boss);
    const InterfacePtr<IQVExcelDataProviderProcessor> processor(boss);
    // The file's name chooses the format, not the folder it is in.
    std::filesystem::create_directories(folder_ / "out.xlsx.d");
    // The folder's name holds ".xlsx" and the file ends in ".xls", so a search of the whole path
    // for the extension would choose the wrong format.
    ASSERT_EQ(processor->WriteWorkbook(IDFile(Path("out.xlsx.d/data.xls")), *records, WriteOptions::Data),
              ExcelWriteResult::Written);
    ASSERT_EQ(processor->WriteWorkbook(IDFile(Path("all.xlsx")), *records, WriteOptions::IncludeCustomFields),
              ExcelWriteResult::Written);
    // The fields stay when the records go, which is why the header can still be written.
    records->Clear();
    ASSERT_EQ(processor->WriteWorkbook(IDFile(Path("empty.xlsx")), *records, WriteOptions::Data),
              ExcelWriteResult::Written);
    // xlrd reads the old binary format, which openpyxl does not. Printing the row as a list shows
    // '12' in quotes, so the price was written as text; a number would appear as 12.0.
    EXPECT_EQ(Python("import xlrd\nws = xlrd.open_workbook('out.xlsx.d/data.xls').sheet_by_index(0)\n"
                     "print(ws.name, [ws.row_values(r) for r in range(ws.nrows)])"),
              "Data [['Name', 'Price'], ['Chair', '12']]\n");
    EXPECT_EQ(Python(std::string("BOOK = 'all.xlsx'\n") + kDump), "Data: Name,Price,Note | Chair,12,n\n");
    EXPECT_EQ(Python(std::string("BOOK = 'empty.xlsx'\n") + kDump), "Data: Name,Price\n");
}

// Exports a table built by hand, without a file or a data source behind the provider, and then
// checks the two ways it can fail.
TEST_F(ExcelWrite, ATableIsExportedWithItsHighlights) {
    QVTable table;
    table.CellAt(0, 0).text = PMString("Name");
    table.CellAt(0, 1).text = PMString("Price");
    table.CellAt(1, 0).text = PMString("Chair");
    QVTableCell& price = table.CellAt(1, 1);
    price.text = PMString("12");
    // The look is empty until it is given a value, so it has to be set before the highlight inside
    // it. The other cells stay without one.
    price.look = QVTableCellAttributes{};
    price.look->highlight = 5;
    const auto boss = NewProvider({});
    const InterfacePtr<IQVDataProvider> provider(boss);
    PMString error;
    ASSERT_TRUE(provider->ExportToExcel(IDFile(Path("export.xlsx")), &table, error)) << error.ToUTF8();
    // Highlight 5 comes out as a solid fill in opaque yellow, FFFFFF00, with a thin border. A1 has
    // no look and shows openpyxl's defaults for a plain cell.
    EXPECT_EQ(
        Python("ws = openpyxl.load_workbook('export.xlsx').active\n"
               "for c in ('A1', 'B2'):\n"
               "    cell = ws[c]; print(ws.title, cell.value, cell.fill.fill_type, cell.fill.fgColor.rgb, "
               "cell.border.left.style)\n"),
        "Sheet1 Name None 00000000 None\nSheet1 12 solid FFFFFF00 thin\n");
    // A missing table is reported before any file matters; the path given here could be written.
    EXPECT_FALSE(provider->ExportToExcel(IDFile(Path("none.xlsx")), nullptr, error));
    EXPECT_EQ(error.ToUTF8(), "Export to Excel failed, no data");
    EXPECT_FALSE(provider->ExportToExcel(IDFile(Path("missing/export.xlsx")), &table, error));
    EXPECT_EQ(error.ToUTF8(), "Export to Excel failed, failed to create file");
}

// Imports a sheet by its name, then a named range, then a file that is gone. Cells are addressed
// by row and column from zero, so B2 is (1, 1) and E4 is (3, 4).
TEST_F(ExcelWrite, ARangeIsImportedWithItsLookAndSpans) {
    Python("from openpyxl.styles import PatternFill, Border, Side, Alignment\n"
           "wb = openpyxl.Workbook(); ws = wb.active; ws.title = 'Look'\n"
           "ws['A1'] = 'red'; ws['A1'].fill = PatternFill('solid', fgColor='FF0000')\n"
           "ws['A1'].border = Border(left=Side('thin'), right=Side('double'), top=Side('dashDot'),"
           " bottom=Side('thick', color='00FF00'))\n"
           "ws['A1'].alignment = Alignment(horizontal='right', vertical='top')\n"
           "ws['B2'] = 'merged'; ws.merge_cells('B2:D3')\n"
           "ws['E4'] = 'corner'\n"
           "ws['A6'] = 'wide'; ws.merge_cells('A6:EA6')\n"
           "wb.defined_names.append(DefinedName('Corner', attr_text=\"Look!$A$1:$E$4\"))\n"
           "wb.save('look.xlsx')\n");
    const auto boss = NewProvider({{"file", Path("look.xlsx")}});
    const InterfacePtr<IQVDataProvider> provider(boss);
    const InterfacePtr<IQVExcelDataProviderProcessor> processor(boss);
    PMString error;
    const PMString sheet("Look");
    const auto whole = provider->ImportExcelTable(error, &sheet);
    ASSERT_TRUE(whole) << error.ToUTF8();
    const QVTableCell* red = whole->GetCell(0, 0);
    ASSERT_TRUE(red && red->look);
    EXPECT_EQ(red->text.ToUTF8(), "red");
    EXPECT_EQ(red->look->fillColour.ToUTF8(), "#ff0000");
    // The borders are indexed left, right, top, bottom. From the styles set above, thin gives 0.5,
    // double 4, dashDot 0 and thick 2.
    EXPECT_EQ(red->look->borderWeight[0], 0.5);
    EXPECT_EQ(red->look->borderWeight[1], 4);
    EXPECT_EQ(red->look->borderWeight[2], 0);
    EXPECT_EQ(red->look->borderWeight[3], 2);
    EXPECT_EQ(red->look->borderColour[3].ToUTF8(), "#00ff00");
    EXPECT_EQ(red->look->horizontal, 2);
    EXPECT_EQ(red->look->vertical, 0);
    const QVTableCell* merged = whole->GetCell(1, 1);
    ASSERT_TRUE(merged);
    // B2:D3 covers columns B, C, D and rows 2 and 3, hence spans of 3 and 2.
    EXPECT_EQ(merged->columnSpan, 3);
    EXPECT_EQ(merged->rowSpan, 2);
    ASSERT_TRUE(whole->GetCell(2, 3));
    // D3, the last cell under the merge, repeats the text but keeps a span of 1, so the spans
    // belong to the top left cell.
    EXPECT_EQ(whole->GetCell(2, 3)->text.ToUTF8(), "merged");
    EXPECT_EQ(whole->GetCell(2, 3)->columnSpan, 1);
    // Column EA is number 5 * 26 + 1 = 131, so the merge from A6 to EA6 spans 131 columns.
    EXPECT_EQ(whole->GetCell(5, 0)->columnSpan, 131);

    // Corner names A1:E4. Its last cell, E4, must be in the table, while A6 lies two rows below
    // the range and must not be.
    InterfacePtr<IQVExcelDataProviderData>(boss)->SetRange(PMString("Corner"));
    const auto corner = processor->ImportTable(error);
    ASSERT_TRUE(corner);
    ASSERT_TRUE(corner->GetCell(3, 4)) << "the range holds its last row and column";
    EXPECT_EQ(corner->GetCell(3, 4)->text.ToUTF8(), "corner");
    EXPECT_FALSE(corner->GetCell(5, 0));

    // The range is still set, but the file is looked for first: no table comes back and the error
    // says something.
    InterfacePtr<IQVExcelDataProviderData>(boss)->SetFile(PMString(Path("gone.xlsx")));
    EXPECT_FALSE(processor->ImportTable(error));
    EXPECT_FALSE(error.empty());
}

} // namespace
} // namespace excel_test
