// Writing records back as workbooks, exporting tables and importing ranges with their look.
#include "BiffBuilder.h"
#include "ExcelFixture.h"
#include "core/api/IQVDataUtils.h"
#include "core/api/IQVUtilities.h"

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

/// A record of the source's fields, inserted as a script inserts one.
void Insert(const InterfacePtr<IPMUnknown>& boss, const std::vector<std::u16string>& texts) {
    // The boss carries the field list as well as the record set, so the new record always matches
    // the fields that were read.
    const InterfacePtr<IQVFieldList> fields(boss);
    InterfacePtr<IQVRecord> record = QueryUtils<IQVDataUtils>()->NewRecord(fields->GetCount());
    std::vector<IQVFieldDefinition*> definitions;
    for (int32 index = 0; index < fields->GetCount(); ++index) {
        // Fields without a text get an empty one, and texts past the last field are ignored:
        // {"Stool", "9"} on Name, Price and Total leaves Total empty.
        record->AppendField(static_cast<size_t>(index) < texts.size() ? texts[static_cast<size_t>(index)]
                                                                      : std::u16string());
        definitions.push_back(fields->GetFieldDefinition(index));
    }
    // Definitions are matched to values by position, so both are collected in the same loop.
    record->BindDefinitions(definitions);
    // The state tells a write-back that this record has no row in the book yet and needs a new
    // one.
    record->SetState(RecordState::Inserted);
    // The set takes the record over and puts it last; NewRecordsGoAfterTheRangeWhileItHasRoom
    // relies on that to remove the one it added last.
    InterfacePtr<IQVRecordSet>(boss)->AddRecord(std::move(record));
}

// Provider and record set are two interfaces of one boss, so the provider is handed the very
// records that ReadInto filled and the test then changed.
ProviderResult WriteBack(const InterfacePtr<IPMUnknown>& boss) {
    return InterfacePtr<IQVDataProvider>(boss)->WriteBackRecords(*InterfacePtr<IQVRecordSet>(boss),
                                                                 WriteOptions::Data);
}

/// Every cell of every sheet as openpyxl reads it (formulas as their text), with the kind and number
/// format of each number, then the book's other parts that a write-back must keep.
const char* kWholeBook =
    "wb = openpyxl.load_workbook(BOOK)\n"
    "for ws in wb.worksheets:\n"
    "    print(ws.title, ws.sheet_state, sorted(str(m) for m in ws.merged_cells.ranges))\n"
    "    for row in ws.iter_rows():\n"
    "        print(' ', ' | '.join('' if c.value is None else '%s:%s%s' % (type(c.value).__name__, c.value,\n"
    "              '' if c.number_format == 'General' else ' [' + c.number_format + ']') for c in row))\n"
    "print('names', [(n.name, n.attr_text) for n in wb.defined_names.definedName])\n"
    "p = wb['Products']\n"
    "print('width', p.column_dimensions['A'].width, 'bold', p['A1'].font.b, 'title', wb.properties.title)\n";

TEST_F(ExcelWrite, AWriteBackChangesOnlyTheCellsOfItsChangedRecords) {
    // A7 holds a formula below the table with a blank row between, which moves the last used row
    // to 7. The binary part with every byte value stands for content that the plug-in has to carry
    // over untouched, and made.xlsx stays behind as the reference for the comparison of parts.
    Python(
        "import zipfile, shutil\nfrom openpyxl.styles import Font\n"
        "wb = openpyxl.Workbook(); p = wb.active; p.title = 'Products'\n"
        "p.append(['Name', 'Price', 'Total'])\n"
        "for i, (n, v) in enumerate([('Chair', 12.5), ('Table', 80), ('Lamp', 25), ('Desk', 140)], 2):\n"
        "    p.append([n, v, '=B%d*2' % i]); p['B%d' % i].number_format = '0.00'\n"
        "p['A7'] = '=C2+C5'\n"
        "p.column_dimensions['A'].width = 30\n"
        "p['A1'].font = Font(b=True)\n"
        "s = wb.create_sheet('Suppliers'); s.append(['Supplier', 'City']); s.append(['Acme', 'Oslo'])\n"
        "h = wb.create_sheet('Hidden'); h['A1'] = 'kept'; h.merge_cells('A1:B1'); h.sheet_state = 'hidden'\n"
        "wb.defined_names.append(DefinedName('Prices', attr_text='Products!$B$2:$B$5'))\n"
        "wb.properties.title = 'Catalogue'\n"
        "wb.save('made.xlsx')\n"
        "with zipfile.ZipFile('made.xlsx', 'a') as z: z.writestr('xl/vbaProject.bin', bytes(range(256)))\n"
        "shutil.copy('made.xlsx', 'book.xlsm')\n");
    // Only the copy is edited.
    const std::string path = Path("book.xlsm");
    const auto products = NewProvider({{"file", path}, {"sheet", "Products"}});
    ASSERT_EQ(ReadInto(products), ProviderResult::Done);
    ASSERT_EQ(Names(products), (std::vector<std::string>{"Name", "Price", "Total"}));
    // Without a change the book is not written at all.
    const std::string unchanged = Read(path);
    ASSERT_EQ(WriteBack(products), ProviderResult::Done);
    // The whole file is compared byte by byte, so even a rewrite with equal content would most
    // likely show.
    EXPECT_EQ(Read(path), unchanged);
    // Records and fields count from 0, while row 1 of the sheet is the header: record 0, field 1
    // is cell B2, and record 3, field 2 is C5.
    const InterfacePtr<IQVRecordSet> records(products);
    records->GetRecord(0)->SetFieldText(1, u"13.75", FieldChange::Edit);     // a number stays one
    records->GetRecord(1)->SetFieldText(0, u"Big table", FieldChange::Edit); // a text
    records->GetRecord(1)->SetFieldText(1, u"eighty", FieldChange::Edit);    // a number becomes a text
    records->GetRecord(2)->SetState(RecordState::Deleted);                   // its row is emptied
    records->GetRecord(3)->SetFieldText(2, u"7", FieldChange::Edit);         // over a formula
    Insert(products, {u"Stool", u"9"});                                      // after the last row
    // Lamp's row 4 is emptied and not taken out. If the rows below moved up, the formula in A7,
    // =C2+C5, would no longer point at Desk's total. Stool lands in row 8, because A7 makes row 7
    // the last one in use.
    ASSERT_EQ(WriteBack(products), ProviderResult::Done);
    // A write that succeeded leaves no backup beside the book.
    EXPECT_FALSE(std::filesystem::exists(path + ".bak"));

    // A second data source on the other sheet keeps the first one's work.
    const auto suppliers = NewProvider({{"file", path}, {"sheet", "Suppliers"}});
    ASSERT_EQ(ReadInto(suppliers), ProviderResult::Done);
    // Record 0 of Suppliers is Acme, and field 1 is its City, Oslo until now.
    InterfacePtr<IQVRecordSet>(suppliers)->GetRecord(0)->SetFieldText(1, u"Bergen", FieldChange::Edit);
    ASSERT_EQ(WriteBack(suppliers), ProviderResult::Done);

    // The rows follow the sheet: row 4 is the deleted Lamp, row 6 was blank from the start, row 7
    // holds the formula and row 8 is Stool. B3 keeps its number format although it now holds a
    // text, and B8 takes over the format of its column. An empty cell prints nothing, so a format
    // left on it is not visible here.
    EXPECT_EQ(Python("BOOK = 'book.xlsm'\n" + std::string(kWholeBook)),
              "Products visible []\n"
              "  str:Name | str:Price | str:Total\n"
              "  str:Chair | float:13.75 [0.00] | str:=B2*2\n"
              "  str:Big table | str:eighty [0.00] | str:=B3*2\n"
              "   |  | \n"
              "  str:Desk | int:140 [0.00] | int:7\n"
              "   |  | \n"
              "  str:=C2+C5 |  | \n"
              "  str:Stool | int:9 [0.00] | \n"
              "Suppliers visible []\n  str:Supplier | str:City\n  str:Acme | str:Bergen\n"
              "Hidden hidden ['A1:B1']\n  str:kept | \n"
              "names [('Prices', 'Products!$B$2:$B$5')]\n"
              "width 30.0 bold True title Catalogue\n");
    // Every part but the two sheets is as it was (this book already asks to be calculated when opened).
    EXPECT_EQ(Python("import zipfile\na, b = zipfile.ZipFile('made.xlsx'), zipfile.ZipFile('book.xlsm')\n"
                     "print(sorted(n for n in a.namelist() if a.read(n) != b.read(n)), "
                     "sorted(a.namelist()) == sorted(b.namelist()))\n"),
              "['xl/worksheets/sheet1.xml', 'xl/worksheets/sheet2.xml'] True\n");

    // Our own reader reads the same records back.
    const auto again = NewProvider({{"file", path}, {"sheet", "Products"}});
    ASSERT_EQ(ReadInto(again), ProviderResult::Done);
    // Chair and Big table have an empty Total because openpyxl saves formulas without results.
    // Desk's 7 is a value that the write put there. The emptied row, the blank row and the row
    // with only an unresolved formula give no records.
    EXPECT_EQ(
        Cells(again),
        (Table{
            {"Chair", "13.75", ""}, {"Big table", "eighty", ""}, {"Desk", "140", "7"}, {"Stool", "9", ""}}));
}

TEST_F(ExcelWrite, ABinaryWorkbookKeepsItsNumbersFormatsAndOtherSheet) {
    const std::string path = Path("book.xls");
    // The book comes from the test's own builder, since openpyxl does not write the binary format.
    workbook::test::WriteProductsBook(path);
    const auto products = NewProvider({{"file", path}, {"sheet", "Products"}});
    ASSERT_EQ(ReadInto(products), ProviderResult::Done);
    // Unlike the openpyxl books, this one stores the results of its formulas, so the totals read
    // as 25 and 160.
    ASSERT_EQ(Cells(products), (Table{{"Chair", "12.5", "25"}, {"Table", "80", "160"}, {"Lamp", "25", ""}}));
    const InterfacePtr<IQVRecordSet> records(products);
    records->GetRecord(0)->SetFieldText(1, u"13.75", FieldChange::Edit);
    records->GetRecord(0)->SetFieldText(2, u"7", FieldChange::Edit); // over a formula
    records->GetRecord(1)->SetFieldText(1, u"eighty", FieldChange::Edit);
    records->GetRecord(2)->SetState(RecordState::Deleted);
    Insert(products, {u"Stool", u"9"});
    ASSERT_EQ(WriteBack(products), ProviderResult::Done);
    const auto suppliers = NewProvider({{"file", path}, {"sheet", "Suppliers"}});
    ASSERT_EQ(ReadInto(suppliers), ProviderResult::Done);
    // The mountain lies outside the Basic Multilingual Plane and takes two UTF-16 units, so a text
    // cut or counted by characters would show here.
    InterfacePtr<IQVRecordSet>(suppliers)->GetRecord(0)->SetFieldText(0, u"Bergen 🏔", FieldChange::Edit);
    ASSERT_EQ(WriteBack(suppliers), ProviderResult::Done);

    // The number before each colon is xlrd's cell type: 0 is no cell, 1 a text, 2 a number, 6 a
    // blank cell that still has a format. Lamp's deleted Name and Price are therefore blank cells
    // that remain, with 0.00 still on the price, while its Total never had a cell. formatting_info
    // is needed for xlrd to report blanks and formats.
    EXPECT_EQ(Python("import xlrd\nbook = xlrd.open_workbook('book.xls', formatting_info=True)\n"
                     "for sheet in book.sheets():\n"
                     "    print(sheet.name)\n"
                     "    for r in range(sheet.nrows):\n"
                     "        cells = []\n"
                     "        for c in range(sheet.ncols):\n"
                     "            cell = sheet.cell(r, c)\n"
                     "            code = book.format_map[book.xf_list[cell.xf_index].format_key].format_str\n"
                     "            cells.append('%d:%s' % (cell.ctype, cell.value) + ('' if code == 'General' "
                     "else ' [' + code + ']'))\n"
                     "        print('  ' + ' | '.join(cells))\n"),
              "Products\n"
              "  1:Name | 1:Price | 1:Total\n"
              "  1:Chair | 2:13.75 [0.00] | 2:7.0\n"
              "  1:Table | 1:eighty [0.00] | 2:160.0\n"
              "  6: | 6: [0.00] | 0:\n"
              "  1:Stool | 2:9.0 [0.00] | 0:\n"
              "Suppliers\n"
              "  1:Supplier\n"
              "  1:Bergen 🏔\n");
    const auto again = NewProvider({{"file", path}, {"sheet", "Products"}});
    ASSERT_EQ(ReadInto(again), ProviderResult::Done);
    // Table's total is still the stored 160: the write changed its price but not the result kept
    // with the formula.
    EXPECT_EQ(Cells(again), (Table{{"Chair", "13.75", "7"}, {"Table", "eighty", "160"}, {"Stool", "9", ""}}));
}

// B2 carries the formula text for B2:B4, while B3 and B4 hold only the shared index 0. Overwriting
// B2 takes away the text that the other two depend on.
TEST_F(ExcelWrite, AFormulaSharedWithOtherCellsLivesOnInThem) {
    // A book as spreadsheet programs write it: a formula filled down is stored once and shared, and the
    // order of calculation is kept in a part of its own.
    Python("import zipfile\n"
           "M = 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'\n"
           "R = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships'\n"
           "P = 'http://schemas.openxmlformats.org/package/2006/relationships'\n"
           "T = 'application/vnd.openxmlformats-officedocument.spreadsheetml.'\n"
           "rows = '<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Price</t></is></c>'"
           " '<c r=\"B1\" t=\"inlineStr\"><is><t>Twice</t></is></c></row>'\n"
           "for r in (2, 3, 4):\n"
           "    f = '<f t=\"shared\" ref=\"B2:B4\" si=\"0\">A2*2+$A$2+SUM(A2:A4)</f>' if r == 2 else "
           "'<f t=\"shared\" si=\"0\"/>'\n"
           "    rows += '<row r=\"%d\"><c r=\"A%d\"><v>%d</v></c><c r=\"B%d\">%s<v>0</v></c></row>' % (r, r, "
           "r, r, f)\n"
           "with zipfile.ZipFile('shared.xlsx', 'w') as z:\n"
           "    z.writestr('[Content_Types].xml', '<Types "
           "xmlns=\"http://schemas.openxmlformats.org/package/2006/"
           "content-types\"><Default Extension=\"xml\" ContentType=\"application/xml\"/><Default "
           "Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>'"
           " '<Override PartName=\"/xl/workbook.xml\" ContentType=\"' + T + 'sheet.main+xml\"/>'"
           " '<Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"' + T + 'worksheet+xml\"/>'"
           " '<Override PartName=\"/xl/calcChain.xml\" ContentType=\"' + T + 'calcChain+xml\"/></Types>')\n"
           "    z.writestr('_rels/.rels', '<Relationships xmlns=\"%s\"><Relationship Id=\"r1\" Type=\"%s/"
           "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>' % (P, R))\n"
           "    z.writestr('xl/workbook.xml', '<workbook xmlns=\"%s\" xmlns:r=\"%s\"><sheets><sheet "
           "name=\"S\" sheetId=\"1\" r:id=\"s\"/></sheets></workbook>' % (M, R))\n"
           "    z.writestr('xl/_rels/workbook.xml.rels', '<Relationships xmlns=\"%s\"><Relationship Id=\"s\" "
           "Type=\"%s/worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"c\" "
           "Type=\"%s/calcChain\" Target=\"calcChain.xml\"/></Relationships>' % (P, R, R))\n"
           "    z.writestr('xl/worksheets/sheet1.xml', '<worksheet xmlns=\"%s\"><sheetData>%s</sheetData>"
           "</worksheet>' % (M, rows))\n"
           "    z.writestr('xl/calcChain.xml', '<calcChain xmlns=\"%s\"><c r=\"B2\" i=\"1\"/><c r=\"B3\"/>"
           "<c r=\"B4\"/></calcChain>' % M)\n");
    // No sheet is set; the book has just one.
    const auto boss = NewProvider({{"file", Path("shared.xlsx")}});
    ASSERT_EQ(ReadInto(boss), ProviderResult::Done);
    // Record 0, field 1 is B2, the cell that owns the shared formula.
    InterfacePtr<IQVRecordSet>(boss)->GetRecord(0)->SetFieldText(1, u"7", FieldChange::Edit);
    ASSERT_EQ(WriteBack(boss), ProviderResult::Done);
    // B3 and B4 must now have texts of their own, with relative references moved by their distance
    // from B2 and absolute ones left alone: one row down, A2*2+$A$2+SUM(A2:A4) becomes
    // A3*2+$A$2+SUM(A3:A5). The calculation chain still listed B2, so the part goes together with
    // its content type and its relationship; a leftover mention would point at nothing.
    // fullCalcOnLoad has the results worked out again on opening.
    EXPECT_EQ(
        Python("import zipfile\nws = openpyxl.load_workbook('shared.xlsx').active\n"
               "print([ws.cell(r, 2).value for r in (2, 3, 4)])\n"
               "z = zipfile.ZipFile('shared.xlsx')\n"
               "print('xl/calcChain.xml' in z.namelist(), b'calcChain' in z.read('[Content_Types].xml'), "
               "b'calcChain' in z.read('xl/_rels/workbook.xml.rels'), "
               "b'fullCalcOnLoad=\"1\"' in z.read('xl/workbook.xml'))\n"),
        "[7, '=A3*2+$A$2+SUM(A3:A5)', '=A4*2+$A$2+SUM(A4:A6)']\nFalse False False True\n");
}

TEST_F(ExcelWrite, NewRecordsGoAfterTheRangeWhileItHasRoom) {
    // Full ends at row 3 with the last item, so it has no free row. Roomy starts at the same cell
    // but runs to row 5, which leaves rows 4 and 5. D1 lies outside both ranges and must survive.
    Python("wb = openpyxl.Workbook(); ws = wb.active; ws.title = 'Stock'\n"
           "for row in (['Item', 'Count'], ['Bolt', 4], ['Nut', 9]): ws.append(row)\n"
           "ws['D1'] = 'beside'\n"
           "wb.defined_names.append(DefinedName('Full', attr_text='Stock!$A$1:$B$3'))\n"
           "wb.defined_names.append(DefinedName('Roomy', attr_text='Stock!$A$1:$B$5'))\n"
           "o = wb.create_sheet('Other'); o.append(['Item', 'Count']); o.append(['Cog', 1])\n"
           "wb.save('stock.xlsx')\n");
    const std::string path = Path("stock.xlsx");
    const auto full = NewProvider({{"file", path}, {"sheet", "Stock"}, {"range", "Full"}});
    ASSERT_EQ(ReadInto(full), ProviderResult::Done);
    Insert(full, {u"Washer", u"2"});
    // Taken after the read and before the refused write, to show that a refusal leaves the file
    // alone.
    const std::string before = Read(path);
    EXPECT_EQ(WriteBack(full), ProviderResult::NoSettings);
    // The message has to name the range, since that is what the user must enlarge.
    EXPECT_NE(InterfacePtr<IQVDataProvider>(full)->GetErrorString().ToUTF8().find("'Full' has no room"),
              std::string::npos)
        << InterfacePtr<IQVDataProvider>(full)->GetErrorString().ToUTF8();
    EXPECT_EQ(Read(path), before);

    // A new provider reads the book afresh, so the Washer that Full refused is not among its
    // records.
    const auto roomy = NewProvider({{"file", path}, {"sheet", "Stock"}, {"range", "Roomy"}});
    ASSERT_EQ(ReadInto(roomy), ProviderResult::Done);
    // It goes to row 4, the first free row inside A1:B5.
    Insert(roomy, {u"Washer", u"2"});
    ASSERT_EQ(WriteBack(roomy), ProviderResult::Done);

    // In all sheets a new record goes to the sheet that it names.
    const auto all = NewProvider({{"file", path}, {"sheet", textfeed::kExcelAllSheetsKey}});
    ASSERT_EQ(ReadInto(all), ProviderResult::Done);
    // The fields of all sheets are merged by name in the order they are met: Item and Count occur
    // in both sheets but are listed once, the blank C1 gives no field, and the field for the
    // sheet's name comes last.
    ASSERT_EQ(Names(all), (std::vector<std::string>{"Item", "Count", "beside", "Sheet Name"}));
    // The fourth text fills Sheet Name and so picks the target sheet; the empty third one belongs
    // to beside, which Other does not have.
    Insert(all, {u"Gear", u"3", u"", u"Other"});
    Insert(all, {u"Pin", u"5", u"", u"Nowhere"});
    // One record that names an unknown sheet refuses the write. Gear must not have been written by
    // this attempt either, or the final dump could show it twice.
    EXPECT_EQ(WriteBack(all), ProviderResult::NoSettings);
    // Pin was added last. Removing it takes it out of the set altogether, whereas the Deleted
    // state would ask for a row to be emptied. Gear is still marked as inserted, so the next write
    // picks it up.
    InterfacePtr<IQVRecordSet>(all)->RemoveRecord(InterfacePtr<IQVRecordSet>(all)->GetCount() - 1);
    ASSERT_EQ(WriteBack(all), ProviderResult::Done);
    // The two commas after Count are the blank C1, which keeps beside in column D.
    EXPECT_EQ(
        Python(std::string("BOOK = 'stock.xlsx'\n") + kDump),
        "Stock: Item,Count,,beside | Bolt,4,, | Nut,9,, | Washer,2,,\nOther: Item,Count | Cog,1 | Gear,3\n");
}

TEST_F(ExcelWrite, AllSheetsGoToTheSheetsTheirRecordsName) {
    // Sheet B has a column that is itself called Sheet Name, with x for b1, so it meets the field
    // that all-sheets reading adds. The sheets are stored as B, then A.
    Python("wb = openpyxl.Workbook(); b = wb.active; b.title = 'B'\n"
           "b.append(['Item', 'Sheet Name']); b.append(['b1', 'x']); b.append(['b2'])\n"
           "a = wb.create_sheet('A'); a.append(['Item']); a.append(['a1'])\n"
           "wb.save('in.xlsx')\n");
    const auto boss = NewProvider({{"file", Path("in.xlsx")}, {"sheet", textfeed::kExcelAllSheetsKey}});
    ASSERT_EQ(ReadInto(boss), ProviderResult::Done);
    const InterfacePtr<IQVRecordSet> records(boss);
    const InterfacePtr<IQVExcelDataProviderProcessor> processor(boss);
    PMString error;
    // This builds a new book from the records, unlike a write-back, which edits the file that was
    // read.
    ASSERT_EQ(processor->WriteWorkbook(IDFile(Path("out.xlsm")), *records, WriteOptions::Data, &error),
              ExcelWriteResult::Written)
        << error.ToUTF8();
    // Field 1 only decides where a record goes and is not written as a column. Item b1 lands in B
    // and not in a sheet x, so the real sheet name won over the cell's text. The sheets come out
    // as A, B although they were read as B, A.
    EXPECT_EQ(Python(std::string("BOOK = 'out.xlsm'\n") + kDump), "A: Item | a1\nB: Item | b1 | b2\n");
    // The extension xlsm calls for the macro-enabled content type, even though this book holds no
    // macros.
    EXPECT_NE(
        Python("import zipfile\nprint(zipfile.ZipFile('out.xlsm').read('[Content_Types].xml').decode())")
            .find("application/vnd.ms-excel.sheet.macroEnabled.main+xml"),
        std::string::npos);

    // A sheet name that the format refuses fails the write and leaves the old file.
    records->GetRecord(0)->SetFieldText(1, u"a/b", FieldChange::Edit);
    const std::string before = Read(Path("out.xlsm"));
    // A slash is not allowed in a sheet name. The target exists from the first write, so this also
    // covers the replacement of an existing file.
    EXPECT_EQ(processor->WriteWorkbook(IDFile(Path("out.xlsm")), *records, WriteOptions::Data, &error),
              ExcelWriteResult::Failed);
    EXPECT_NE(error.ToUTF8().find("a/b"), std::string::npos) << error.ToUTF8();
    EXPECT_EQ(Read(Path("out.xlsm")), before);

    // A file that cannot be made is told in the plug-in's words.
    records->GetRecord(0)->SetFieldText(1, u"x", FieldChange::Edit);
    // The name is valid again, so the missing folder is the only reason left for a failure.
    EXPECT_EQ(
        processor->WriteWorkbook(IDFile(Path("missing/out.xlsx")), *records, WriteOptions::Data, &error),
        ExcelWriteResult::Failed);
    EXPECT_EQ(error.ToUTF8(), "The workbook could not be opened for writing.");
}

TEST_F(ExcelWrite, NoRecordsGiveTheHeaderRowAndCustomFieldsNeedAsking) {
    Python("wb = openpyxl.Workbook(); ws = wb.active; ws.title = 'Data'\n"
           "ws.append(['Name', 'Price', 'Note']); ws.append(['Chair', 12, 'n'])\n"
           "wb.save('in.xlsx')\n");
    const auto boss = NewProvider({{"file", Path("in.xlsx")}});
    ASSERT_EQ(ReadInto(boss), ProviderResult::Done);
    // Field 2 is Note. WriteOptions::Data leaves custom fields out, IncludeCustomFields writes
    // them.
    InterfacePtr<IQVFieldList>(boss)->GetFieldDefinition(2)->SetCustomFlag(true);
    const InterfacePtr<IQVRecordSet> records(boss);
    const InterfacePtr<IQVExcelDataProviderProcessor> processor(boss);
    // The file's name chooses the format, not the folder it is in.
    std::filesystem::create_directories(folder_ / "out.xlsx.d");
    ASSERT_EQ(processor->WriteWorkbook(IDFile(Path("out.xlsx.d/data.xls")), *records, WriteOptions::Data),
              ExcelWriteResult::Written);
    ASSERT_EQ(processor->WriteWorkbook(IDFile(Path("all.xlsx")), *records, WriteOptions::IncludeCustomFields),
              ExcelWriteResult::Written);
    // The records go but the field list stays with the boss, so there is still a header to write.
    records->Clear();
    ASSERT_EQ(processor->WriteWorkbook(IDFile(Path("empty.xlsx")), *records, WriteOptions::Data),
              ExcelWriteResult::Written);
    // The price is the text '12', not a number: a new workbook gets the field texts as they are,
    // whereas a write-back into an existing column of numbers stores a number. The sheet's name is
    // that of the sheet that was read.
    EXPECT_EQ(Python("import xlrd\nws = xlrd.open_workbook('out.xlsx.d/data.xls').sheet_by_index(0)\n"
                     "print(ws.name, [ws.row_values(r) for r in range(ws.nrows)])"),
              "Data [['Name', 'Price'], ['Chair', '12']]\n");
    // kDump turns values into text, so this line cannot tell a number from a text; the check with
    // xlrd above does.
    EXPECT_EQ(Python(std::string("BOOK = 'all.xlsx'\n") + kDump), "Data: Name,Price,Note | Chair,12,n\n");
    EXPECT_EQ(Python(std::string("BOOK = 'empty.xlsx'\n") + kDump), "Data: Name,Price\n");
}

TEST_F(ExcelWrite, ATableIsExportedWithItsHighlights) {
    QVTable table;
    table.CellAt(0, 0).text = PMString("Name");
    table.CellAt(0, 1).text = PMString("Price");
    table.CellAt(1, 0).text = PMString("Chair");
    // No other cell is requested while this reference is in use, so it holds even if the table
    // moves its cells as it grows.
    QVTableCell& price = table.CellAt(1, 1);
    price.text = PMString("12");
    // The look is optional and has to exist before its members are set; the other cells stay
    // without one.
    price.look = QVTableCellAttributes{};
    price.look->highlight = 5;
    // No options are needed, because the data comes from the table and not from a file.
    const auto boss = NewProvider({});
    const InterfacePtr<IQVDataProvider> provider(boss);
    PMString error;
    ASSERT_TRUE(provider->ExportToExcel(IDFile(Path("export.xlsx")), &table, error)) << error.ToUTF8();
    // Highlight 5 comes out as a solid FFFFFF00 fill with thin borders. A1 has no look and gets
    // neither, which shows that the style is set per cell.
    EXPECT_EQ(
        Python("ws = openpyxl.load_workbook('export.xlsx').active\n"
               "for c in ('A1', 'B2'):\n"
               "    cell = ws[c]; print(ws.title, cell.value, cell.fill.fill_type, cell.fill.fgColor.rgb, "
               "cell.border.left.style)\n"),
        "Sheet1 Name None 00000000 None\nSheet1 12 solid FFFFFF00 thin\n");
    // A null table is an ordinary failure with a message of its own, apart from that of a file
    // that cannot be created.
    EXPECT_FALSE(provider->ExportToExcel(IDFile(Path("none.xlsx")), nullptr, error));
    EXPECT_EQ(error.ToUTF8(), "Export to Excel failed, no data");
    EXPECT_FALSE(provider->ExportToExcel(IDFile(Path("missing/export.xlsx")), &table, error));
    EXPECT_EQ(error.ToUTF8(), "Export to Excel failed, failed to create file");
}

TEST_F(ExcelWrite, ARangeIsImportedWithItsLookAndSpans) {
    // A1 has a different line on each side, so swapped sides would show. The merge A6:EA6 is wider
    // than any small counter allows for: column EA is 5 * 26 + 1 = 131.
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
    // The sheet is passed as an argument, since the provider was given only the file. No range is
    // set yet, so the whole sheet is imported.
    const auto whole = provider->ImportExcelTable(error, &sheet);
    ASSERT_TRUE(whole) << error.ToUTF8();
    // Table cells count from 0, so A1 is (0, 0), B2 is (1, 1) and E4 is (3, 4).
    const QVTableCell* red = whole->GetCell(0, 0);
    ASSERT_TRUE(red && red->look);
    EXPECT_EQ(red->text.ToUTF8(), "red");
    // Colours arrive as a hash and lower-case digits, whatever case the book uses.
    EXPECT_EQ(red->look->fillColour.ToUTF8(), "#ff0000");
    // The sides are in the order left, right, top, bottom. Thin gives 0.5, double 4 and thick 2,
    // while dashDot is imported with weight 0.
    EXPECT_EQ(red->look->borderWeight[0], 0.5);
    EXPECT_EQ(red->look->borderWeight[1], 4);
    EXPECT_EQ(red->look->borderWeight[2], 0);
    EXPECT_EQ(red->look->borderWeight[3], 2);
    // Index 3 is the bottom side, the one that was given a colour.
    EXPECT_EQ(red->look->borderColour[3].ToUTF8(), "#00ff00");
    EXPECT_EQ(red->look->horizontal, 2);
    EXPECT_EQ(red->look->vertical, 0);
    const QVTableCell* merged = whole->GetCell(1, 1);
    ASSERT_TRUE(merged);
    // B2:D3 covers columns B to D and rows 2 to 3, and the first cell carries both spans.
    EXPECT_EQ(merged->columnSpan, 3);
    EXPECT_EQ(merged->rowSpan, 2);
    ASSERT_TRUE(whole->GetCell(2, 3));
    // D3 is covered by the merge but still exists in the table: it repeats the text and has a span
    // of 1, so only the first cell describes the merge.
    EXPECT_EQ(whole->GetCell(2, 3)->text.ToUTF8(), "merged");
    EXPECT_EQ(whole->GetCell(2, 3)->columnSpan, 1);
    EXPECT_EQ(whole->GetCell(5, 0)->columnSpan, 131);

    // The range is changed on the same boss, and the next import has to follow it.
    InterfacePtr<IQVExcelDataProviderData>(boss)->SetRange(PMString("Corner"));
    const auto corner = processor->ImportTable(error);
    ASSERT_TRUE(corner);
    ASSERT_TRUE(corner->GetCell(3, 4)) << "the range holds its last row and column";
    EXPECT_EQ(corner->GetCell(3, 4)->text.ToUTF8(), "corner");
    // Row 6 lies below Corner, so the cell is absent and not merely empty.
    EXPECT_FALSE(corner->GetCell(5, 0));

    InterfacePtr<IQVExcelDataProviderData>(boss)->SetFile(PMString(Path("gone.xlsx")));
    // Each import opens the file again, so a path to a missing file fails here and does not give
    // back the table of the earlier call.
    EXPECT_FALSE(processor->ImportTable(error));
    EXPECT_FALSE(error.empty());
}

} // namespace
} // namespace excel_test
