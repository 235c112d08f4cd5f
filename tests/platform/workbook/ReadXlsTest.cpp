/*
 * Builds binary workbooks record by record in memory, writes them to a scratch folder and checks
 * what the reader makes of them. Each test fills a BiffBook with the book's global records and
 * then those of its sheets, turns it into one byte stream, wraps that in a compound file as the
 * stream "Workbook", opens it with MustOpen and compares cells, formats, names or merges with
 * known values. The numbers given to Fields are the file format's own layout, so lengths, counts
 * and the order of fields must agree with the bytes that follow. Rows, columns and sheets count
 * from 0 in the expectations.
 */
#include "BiffBuilder.h"
#include "TestFiles.h"
#include "workbook/api/Book.h"

#include <fstream>
#include <gtest/gtest.h>
#include <stdexcept>

namespace workbook::test {
namespace {

// A BIFF8 book that holds one of each record that the reader takes.
BiffBook RecordsBook() {
    // Records refer to one another by position: cells name an XF by its index, 0 to 2, string
    // cells an entry of the shared strings, and the formulas of names an entry of record 0x0017. A
    // record put in between shifts what the later numbers mean.
    BiffBook book;
    // Record 0x0809 opens a run of records and 0x000A closes it. Its argument tells the kind:
    // 0x0005 for the book's globals, 0x0010 for a sheet, 0x0020 for a chart.
    book.Global(0x0809, Beginning(0x0005));
    book.Global(0x0022, Fields().U16(1)); // 1904 dates
    book.Global(0x041E, Fields().U16(164).String("dd/mm/yyyy"));
    // XF 0: default; 1: the custom date format; 2: a red fill from a changed palette, borders, alignment.
    book.Global(0x00E0,
                Fields().U16(0).U16(0).U16(0xFFF5).U8(0x20).U8(0).U8(0).U8(0).U32(0).U32(0).U16(0x20C0));
    book.Global(0x00E0, Fields().U16(0).U16(164).U16(1).U8(0x20).U8(0).U8(0).U8(0).U32(0).U32(0).U16(0x20C0));
    // Bits 0 to 3 hold the left style, bits 12 to 15 the bottom style and bits 16 to 22 the left
    // colour.
    const uint32_t lines = 1 | 6 << 12 | 12u << 16; // thin left in colour 12, double bottom
    // The visible colour of a solid fill is not here but in the low seven bits of the XF's last
    // field, where 10 stands.
    const uint32_t fill = 0x40u << 7 | 1u << 26;    // solid; bottom colour automatic
    book.Global(0x00E0, Fields()
                            .U16(0)
                            .U16(0)
                            .U16(1)
                            .U8(0x02 | 0x00 << 4)
                            .U8(0)
                            .U8(0)
                            .U8(0)
                            .U32(lines)
                            .U32(fill)
                            .U16(10 | 0x41 << 7));
    // The third entry is colour 10, the one that XF 2 fills with, so that cell has to read as
    // 0x123456.
    Fields palette;
    palette.U16(3); // changes colours 8 to 10, keeping the default ones from 11 on
    for (int i = 0; i < 3; ++i)
        palette.U8(i == 2 ? 0x12 : 0).U8(i == 2 ? 0x34 : 0).U8(i == 2 ? 0x56 : 0).U8(0);
    book.Global(0x0092, palette);
    book.Global(0x0085, Fields().U32(0).U8(0).U8(0).U8(7).U8(0).Narrow("Visible"));
    // After four bytes of position come the visibility, where 1 hides the sheet, the sheet's type,
    // the length of the name in characters and a flag that is 1 for two-byte characters.
    book.Global(0x0085, Fields().U32(0).U8(1).U8(0).U8(6).U8(1).Wide(u"Hidden"));
    // 0x0401 stands for this book itself, and the record after it lists two references into the
    // book: entry 0 is sheet 0 and entry 1 is sheet 1. The names below use these entry numbers.
    book.Global(0x01AE, Fields().U16(2).U16(0x0401));
    book.Global(0x0017, Fields().U16(2).U16(0).U16(0).U16(0).U16(0).U16(1).U16(1));
    // A name of rows 2 to 4, columns A and B of the first sheet; a built-in one of a cell of the second.
    book.Global(0x0018, Fields()
                            .U16(0)
                            .U8(0)
                            .U8(5)
                            .U16(11)
                            .U16(0)
                            .U16(0)
                            .U32(0)
                            .U8(0)
                            .Narrow("Range")
                            .U8(0x3B)
                            .U16(0)
                            .U16(1)
                            .U16(3)
                            .U16(0xC000)
                            .U16(0xC001));
    // The formula takes 7 bytes: token 0x3A, reference entry 1, row 4 and column 2. Flag 0x0020
    // marks a built-in name, whose single character 6 means Print_Area. The sheet number 2 counts
    // from 1, so the scope reads as 1.
    book.Global(
        0x0018,
        Fields().U16(0x0020).U8(0).U8(1).U16(7).U16(0).U16(2).U32(0).U8(0).U8(6).U8(0x3A).U16(1).U16(4).U16(
            2));
    // A name of two areas is no range.
    book.Global(0x0018, Fields()
                            .U16(0)
                            .U8(0)
                            .U8(3)
                            .U16(23)
                            .U16(0)
                            .U16(0)
                            .U32(0)
                            .U8(0)
                            .Narrow("Two")
                            .U8(0x3B)
                            .U16(0)
                            .U16(1)
                            .U16(3)
                            .U16(0)
                            .U16(1)
                            .U8(0x3B)
                            .U16(0)
                            .U16(1)
                            .U16(3)
                            .U16(0)
                            .U16(1)
                            .U8(0x10));
    // The string table runs on into a CONTINUE record in the middle of a string, which there turns wide.
    book.Global(0x00FC, Fields().U32(9).U32(4).String("alpha").U16(7).U8(0).Narrow("Gr\xFC\xDF"
                                                                                   "e"));
    // A CONTINUE record that goes on with a string's characters starts with a new width flag, here
    // 1. Five narrow characters came before and two wide ones follow, which makes the 7 announced.
    // The formatting run behind "after" takes 4 bytes, and so does the extension behind "ext"; a
    // reader has to pass over both to find what comes next.
    book.Global(0x003C, Fields()
                            .U8(1)
                            .Wide(u"中文")
                            .U16(5)
                            .U8(0x08)
                            .U16(1)
                            .Narrow("after")
                            .U32(0)
                            .U16(3)
                            .U8(0x04)
                            .U32(4)
                            .Narrow("ext")
                            .U32(0));
    book.Global(0x000A);

    book.NewSheet();
    book.Sheet(0x0809, Beginning(0x0010));
    // A 0x00FD cell holds row, column, XF index and the index of a shared string, so this row
    // shows the whole table in its order.
    book.Sheet(0x00FD, Fields().U16(0).U16(0).U16(0).U32(0));
    book.Sheet(0x00FD, Fields().U16(0).U16(1).U16(0).U32(1));
    book.Sheet(0x00FD, Fields().U16(0).U16(2).U16(0).U32(2));
    book.Sheet(0x00FD, Fields().U16(0).U16(3).U16(0).U32(3));
    // The low two bits of a packed number are flags: 2 means an integer in the upper 30 bits, and
    // 1 means that the value is to be divided by 100.
    book.Sheet(0x027E, Fields().U16(1).U16(0).U16(0).U32(42u << 2 | 2));
    book.Sheet(0x027E, Fields().U16(1).U16(1).U16(0).U32(350u << 2 | 3)); // 3.5, stored as 350 / 100
    // Row and first column come first, then an XF index and a packed number for each cell, then
    // the last column. In the third cell flag 2 is off, so 0x3FF00000 is the top half of the
    // double 1.0, and flag 1 divides that by 100.
    book.Sheet(0x00BD, Fields()
                           .U16(2)
                           .U16(0)
                           .U16(0)
                           .U32(1u << 2 | 2)
                           .U16(0)
                           .U32(2u << 2 | 2)
                           .U16(0)
                           .U32(0x3FF00000 | 1)
                           .U16(2));                                // 1, 2 and 0.01 as a double's top bits
    book.Sheet(0x0203, Fields().U16(3).U16(0).U16(1).F64(43860.5)); // 31 January 2024, noon, from 1904
    // Where the last two of the eight result bytes are 0xFFFF, the result is no number and the
    // first byte gives its kind: 0 text, 1 boolean, 2 error. The third byte holds the boolean or
    // the error code. Text stands in a 0x0207 record, which has to come after its formula.
    book.Sheet(
        0x0006,
        Fields().U16(4).U16(0).U16(0).U8(0).U8(0).U8(0).U8(0).U8(0).U8(0).U16(0xFFFF).U16(0).U32(0).U16(0));
    book.Sheet(0x0207, Fields().String("formula text"));
    book.Sheet(
        0x0006,
        Fields().U16(4).U16(1).U16(0).U8(1).U8(0).U8(1).U8(0).U8(0).U8(0).U16(0xFFFF).U16(0).U32(0).U16(0));
    book.Sheet(
        0x0006,
        Fields().U16(4).U16(2).U16(0).U8(2).U8(0).U8(0x07).U8(0).U8(0).U8(0).U16(0xFFFF).U16(0).U32(0).U16(
            0));
    book.Sheet(0x0006, Fields().U16(4).U16(3).U16(0).F64(6).U16(0).U32(0).U16(0));
    book.Sheet(0x0205, Fields().U16(5).U16(0).U16(0).U8(1).U8(0));
    // The last byte tells the two kinds apart: 1 makes 0x2A the error #N/A, while 0 made the value
    // of the record before a boolean.
    book.Sheet(0x0205, Fields().U16(5).U16(1).U16(0).U8(0x2A).U8(1));
    book.Sheet(0x0201, Fields().U16(6).U16(0).U16(2));
    book.Sheet(0x00BE, Fields().U16(6).U16(1).U16(2).U16(2).U16(2));
    book.Sheet(0x0204, Fields().U16(7).U16(0).U16(0).String("label text"));
    // A chart inside the sheet: its records are not the sheet's.
    book.Sheet(0x0809, Beginning(0x0020));
    // String 0 exists, so a reader that took this record for the sheet's own would put "alpha" in
    // row 7, column 5.
    book.Sheet(0x00FD, Fields().U16(7).U16(5).U16(0).U32(0));
    // This closes the chart alone; the sheet's records go on after it with a merged area of rows 8
    // to 9 and columns 0 to 1.
    book.Sheet(0x000A);
    book.Sheet(0x00E5, Fields().U16(1).U16(8).U16(9).U16(0).U16(1));
    book.Sheet(0x000A);

    book.NewSheet();
    book.Sheet(0x0809, Beginning(0x0010));
    book.Sheet(0x00FD, Fields().U16(0).U16(0).U16(0).U32(1));
    book.Sheet(0x000A);
    return book;
}

// Each expected value has its source in a record of RecordsBook, so the two have to change
// together.
TEST(ReadXlsTest, ReadsTheRecordsOfBiff8) {
    ScratchFolder folder;
    WriteCompound(folder / "records.xls", {{"Workbook", RecordsBook().Stream()}});
    const auto book = MustOpen(folder / "records.xls");
    ASSERT_TRUE(book);
    EXPECT_EQ(book->Format(), BookFormat::Binary);
    ASSERT_EQ(book->SheetCount(), 2u);
    EXPECT_EQ(book->GetSheet(0).Name(), "Visible");
    EXPECT_EQ(book->GetSheet(1).Name(), "Hidden");
    EXPECT_EQ(book->GetSheet(1).Visibility(), SheetVisibility::Hidden);
    EXPECT_EQ(book->GetSheet(1).StringAt(0, 0), "Grüße中文");

    const Sheet& sheet = book->GetSheet(0);
    EXPECT_EQ(sheet.StringAt(0, 0), "alpha");
    EXPECT_EQ(sheet.StringAt(0, 1), "Grüße中文");
    EXPECT_EQ(sheet.StringAt(0, 2), "after");
    EXPECT_EQ(sheet.StringAt(0, 3), "ext");
    EXPECT_DOUBLE_EQ(sheet.NumberAt(1, 0), 42);
    EXPECT_DOUBLE_EQ(sheet.NumberAt(1, 1), 3.5);
    EXPECT_DOUBLE_EQ(sheet.NumberAt(2, 1), 2);
    EXPECT_DOUBLE_EQ(sheet.NumberAt(2, 2), 0.01);
    // The row's record ends at column 2, so there is no cell here at all. That is Empty, unlike
    // the Blank cells of row 6, which exist and carry a format.
    EXPECT_EQ(sheet.TypeAt(2, 3), CellType::Empty);

    EXPECT_EQ(book->Dates(), DateSystem::From1904);
    EXPECT_TRUE(sheet.IsDate(3, 0));
    EXPECT_FALSE(sheet.IsDate(1, 0));
    EXPECT_EQ(book->UnpackDate(sheet.NumberAt(3, 0)), (DateTimeParts{2024, 1, 31, 12, 0, 0}));

    EXPECT_EQ(sheet.StringAt(4, 0), "formula text");
    EXPECT_TRUE(sheet.Find(4, 0)->fromFormula);
    EXPECT_TRUE(sheet.BooleanAt(4, 1));
    EXPECT_EQ(sheet.ErrorAt(4, 2), CellError::DivisionByZero);
    EXPECT_DOUBLE_EQ(sheet.NumberAt(4, 3), 6);
    EXPECT_TRUE(sheet.BooleanAt(5, 0));
    EXPECT_EQ(sheet.ErrorAt(5, 1), CellError::NotAvailable);
    EXPECT_EQ(sheet.TypeAt(6, 0), CellType::Blank);
    EXPECT_EQ(sheet.TypeAt(6, 2), CellType::Blank);
    EXPECT_EQ(sheet.StringAt(7, 0), "label text");
    EXPECT_EQ(sheet.TypeAt(7, 5), CellType::Empty);
    EXPECT_EQ(*sheet.MergeAt(9, 1), (CellArea{8, 9, 0, 1}));
    // Both ends are one past the last cell, which is in row 7 and column 3. The merged area down
    // to row 9 and the chart's cell in column 5 do not count.
    EXPECT_EQ(sheet.RowEnd(), 8u);
    EXPECT_EQ(sheet.ColumnEnd(), 4u);

    const CellFormat* format = sheet.FormatAt(6, 0);
    ASSERT_TRUE(format);
    EXPECT_EQ(format->fillPattern, FillPattern::Solid);
    EXPECT_EQ(format->fillForeground, Rgb::FromHex(0x123456)); // the book's own palette
    // Colour 12 lies past the three entries that the palette changes, so it keeps its default
    // blue.
    EXPECT_EQ(format->left, (Border{BorderStyle::Thin, Rgb::FromHex(0x0000FF)}));
    EXPECT_EQ(format->bottom, (Border{BorderStyle::Double, std::nullopt}));
    EXPECT_EQ(format->horizontal, HorizontalAlignment::Centre);
    EXPECT_EQ(format->vertical, VerticalAlignment::Top);
    EXPECT_FALSE(sheet.FormatAt(0, 0)->fillForeground);

    const auto names = sheet.NamedRanges();
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].name, "Range");
    // The columns were stored as 0xC000 and 0xC001. The top two bits only mark relative
    // references, and without them 0 and 1 remain.
    EXPECT_EQ(names[0].area, (CellArea{1, 3, 0, 1}));
    const auto builtIn = book->GetSheet(1).NamedRanges();
    ASSERT_EQ(builtIn.size(), 1u);
    EXPECT_EQ(builtIn[0].name, "_xlnm.Print_Area");
    EXPECT_EQ(builtIn[0].scope, 1u);
    EXPECT_EQ(builtIn[0].area, (CellArea{4, 4, 2, 2}));
}

} // namespace
} // namespace workbook::test

namespace workbook::test {
namespace {

/// A book of one sheet "S", its records begun.
BiffBook OneSheetBook() {
    // The sheet is left open: the caller adds its records and then the closing 0x000A before it
    // takes the stream.
    BiffBook book;
    book.Global(0x0809, Beginning(0x0005));
    book.Global(0x0085, Fields().U32(0).U8(0).U8(0).U8(1).U8(0).Narrow("S"));
    book.Global(0x000A);
    book.NewSheet();
    book.Sheet(0x0809, Beginning(0x0010));
    return book;
}

TEST(ReadXlsTest, ReadsFormulasOfTheOlderRecordTypesByTheirResults) {
    BiffBook book = OneSheetBook();
    // After the eight result bytes these older layouts lack the four bytes that record 0x0006 has
    // between its last two fields. The result itself stands in the same place, so the 0xFFFF in
    // the next record again announces text.
    book.Sheet(0x0406, Fields().U16(0).U16(0).U16(0).F64(12).U16(0).U16(0));
    book.Sheet(0x0206, Fields().U16(1).U16(1).U16(0).U32(0).U16(0).U16(0xFFFF).U16(0).U16(0));
    book.Sheet(0x0207, Fields().String("older"));
    book.Sheet(0x000A);
    ScratchFolder folder;
    WriteCompound(folder / "older.xls", {{"Workbook", book.Stream()}});
    const auto loaded = MustOpen(folder / "older.xls");
    ASSERT_TRUE(loaded);
    const Sheet& sheet = loaded->GetSheet(0);
    EXPECT_DOUBLE_EQ(sheet.NumberAt(0, 0), 12);
    EXPECT_TRUE(sheet.Find(0, 0)->fromFormula);
    EXPECT_EQ(sheet.StringAt(1, 1), "older");
}

/// A book of one sheet whose first column holds the strings of a shared-string table, one a row: the
/// table's record and the CONTINUE records after it.
std::unique_ptr<Book> ReadStringTable(const ScratchFolder& folder, const std::vector<Fields>& records,
                                      uint32_t count) {
    // The first of the records must begin with the table's two 32-bit counts, the second of which
    // is the number of strings. A later record begins with a width flag if it goes on with a
    // string's characters.
    BiffBook book;
    book.Global(0x0809, Beginning(0x0005));
    book.Global(0x0085, Fields().U32(0).U8(0).U8(0).U8(1).U8(0).Narrow("S"));
    for (size_t index = 0; index < records.size(); ++index)
        book.Global(index == 0 ? 0x00FC : 0x003C, records[index]);
    book.Global(0x000A);
    book.NewSheet();
    book.Sheet(0x0809, Beginning(0x0010));
    // Row i refers to string i, so a string whose end is misjudged shows up in its own row or in
    // those after it.
    for (uint32_t index = 0; index < count; ++index)
        book.Sheet(0x00FD, Fields().U16(index).U16(0).U16(0).U32(index));
    book.Sheet(0x000A);
    WriteCompound(folder / "strings.xls", {{"Workbook", book.Stream()}});
    return MustOpen(folder / "strings.xls");
}

// Characters that run on into CONTINUE records: a surrogate pair split between two, a high surrogate
// whose string goes on narrow, a lone low one, and narrow Latin-1 beside ASCII.
TEST(ReadXlsTest, JoinsTheCharactersOfAStringAcrossItsRecords) {
    ScratchFolder folder;
    // Lengths count 16-bit units. String 0 announces 3: a, then D83D at the end of the first
    // record and DE00 at the start of the second, which join to U+1F600. String 1 takes its third
    // unit, c, from the third record, so its D83D finds no partner.
    const auto loaded = ReadStringTable(
        folder,
        {Fields().U32(4).U32(4).U16(3).U8(1).Wide(u"a\xD83D"),
         Fields().U8(1).Wide(u"\xDE00").U16(3).U8(1).Wide(u"b\xD83D"),
         Fields().U8(0).Narrow("c").U16(2).U8(1).Wide(u"\xDC00\x64").U16(4).U8(0).Narrow("x\xE9y!")},
        4);
    ASSERT_TRUE(loaded);
    const Sheet& sheet = loaded->GetSheet(0);
    EXPECT_EQ(sheet.StringAt(0, 0), "a\xF0\x9F\x98\x80");
    // A surrogate without its partner becomes U+FFFD, the bytes EF BF BD. The literal is split
    // because \xBD would otherwise take the c as one more hex digit.
    EXPECT_EQ(sheet.StringAt(1, 0), "b\xEF\xBF\xBD"
                                    "c");
    EXPECT_EQ(sheet.StringAt(2, 0), "\xEF\xBF\xBD"
                                    "d");
    EXPECT_EQ(sheet.StringAt(3, 0), "x\xC3\xA9y!");
}

// Shared strings of every length up to past two groups of eight bytes, ASCII and with one Latin-1 byte
// at their first or last place, beside strings with runs and an extension to pass over and one whose
// characters run on into a CONTINUE record right after its header.
TEST(ReadXlsTest, ReadsSharedStringsOfEveryLengthAndKind) {
    std::vector<std::string> stored, expected;
    for (size_t length = 0; length <= 20; ++length) {
        std::string ascii;
        for (size_t index = 0; index < length; ++index)
            ascii += static_cast<char>('a' + index);
        stored.push_back(ascii);
        expected.push_back(ascii);
        if (length == 0)
            continue;
        // For length 1 the first and last place are the same, so that string goes in twice. This
        // makes 1 + 20 * 3 = 61 strings, and 64 with the three added below.
        for (const size_t at : {size_t{0}, length - 1}) {
            std::string latin = ascii, utf8 = ascii;
            latin[at] = '\xE9';
            // The single byte E9 takes two bytes in UTF-8, so the expected text is one byte longer
            // than the stored one.
            utf8.replace(at, 1, "\xC3\xA9");
            stored.push_back(latin);
            expected.push_back(utf8);
        }
    }
    Fields table;
    table.U32(0).U32(static_cast<uint32_t>(stored.size() + 3));
    for (const std::string& text : stored)
        table.String(text);
    table.U16(5).U8(0x08).U16(1).Narrow("runs!").U16(0).U16(0);                     // one formatting run
    // 0x0D joins the flags 1 for wide, 4 for an extension and 8 for runs. The run count comes
    // before the extension's size, and behind the characters the run's 4 bytes come before the
    // extension's 2.
    table.U16(3).U8(0x0D).U16(1).U32(2).Wide(u"\x20ACxy").U32(0).U8(0xAA).U8(0xBB); // wide, both
    // The table's record ends right behind this header, so all nine characters come from the next
    // record, after its width flag.
    table.U16(9).U8(0);
    expected.insert(expected.end(), {"runs!", "\xE2\x82\xACxy", "continued"});
    ScratchFolder folder;
    const auto loaded = ReadStringTable(folder, {table, Fields().U8(0).Narrow("continued")},
                                        static_cast<uint32_t>(expected.size()));
    ASSERT_TRUE(loaded);
    for (uint32_t row = 0; row < expected.size(); ++row)
        EXPECT_EQ(loaded->GetSheet(0).StringAt(row, 0), expected[row]) << row;
}

/// A compound document of one stream, "Workbook", whose sectors lie in the file in the reverse of their
/// order in the stream: the sector table, then the directory, then the stream's sectors from last to
/// first. Room for 126 sectors of 512 bytes.
std::string ScatteredCompound(const std::vector<uint8_t>& stream) {
    constexpr uint32_t kEnd = 0xFFFFFFFE, kFree = 0xFFFFFFFF, kNone = 0xFFFFFFFF;
    const auto sectors = static_cast<uint32_t>((stream.size() + 511) / 512);
    // The one table sector has 512 / 4 = 128 entries, and the table itself and the directory take
    // two of them.
    if (sectors > 126)
        throw std::runtime_error("too long a stream for one sector table");
    // With 4 sectors, index 0 goes to place 5 and index 3 to place 2.
    const auto placeOf = [sectors](uint32_t index) { return 2 + sectors - 1 - index; };
    Fields header;
    header.U32(0xE011CFD0).U32(0xE11AB1A1).U32(0).U32(0).U32(0).U32(0);
    header.U16(0x003E).U16(0x0003).U16(0xFFFE).U16(9).U16(6).U16(0).U32(0);
    // A stream shorter than the 4096 given here belongs in an area of small sectors. None is
    // written, so the stream passed in has to be at least that long.
    header.U32(0).U32(1).U32(1).U32(0).U32(4096).U32(kEnd).U32(0).U32(kEnd).U32(0);
    header.U32(0); // the one sector table is sector 0
    // The header has room for 109 table sectors. The free entries have to be written too, as they
    // bring it to exactly 512 bytes.
    for (int i = 1; i < 109; ++i)
        header.U32(kFree);
    Fields table;
    table.U32(0xFFFFFFFD).U32(kEnd); // the table itself, the directory
    std::vector<uint32_t> next(128, kFree);
    // With 3 sectors the chain runs from place 4 to 3 to 2 and ends there. Entries 0 and 1 were
    // already written to the table above.
    for (uint32_t index = 0; index < sectors; ++index)
        next[placeOf(index)] = index + 1 < sectors ? placeOf(index + 1) : kEnd;
    for (size_t place = 2; place < 128; ++place)
        table.U32(next[place]);
    // Writes one directory entry of 128 bytes, so the four below fill one sector. The links are
    // entry numbers: the root's child 1 is the entry "Workbook".
    const auto entry = [](Fields& out, const std::u16string& name, uint8_t type, uint32_t child,
                          uint32_t start, uint32_t size) {
        Fields named;
        named.Wide(name);
        std::vector<uint8_t> bytes = named.Bytes();
        bytes.resize(64, 0);
        for (const uint8_t byte : bytes)
            out.U8(byte);
        // The name's size is in bytes and takes in a closing zero: "Workbook" has 8 characters,
        // which gives 2 * 9 = 18.
        out.U16(name.empty() ? 0 : static_cast<uint32_t>(2 * (name.size() + 1))).U8(type).U8(1);
        out.U32(kNone).U32(kNone).U32(child);
        for (int i = 0; i < 9; ++i) // class, state bits, two times
            out.U32(0);
        out.U32(start).U32(size).U32(0);
    };
    Fields directory;
    entry(directory, u"Root Entry", 5, 1, kEnd, 0);
    entry(directory, u"Workbook", 2, kNone, placeOf(0), static_cast<uint32_t>(stream.size()));
    entry(directory, u"", 0, kNone, 0, 0);
    entry(directory, u"", 0, kNone, 0, 0);
    std::string file;
    // Each of these parts is exactly 512 bytes long, which puts sector n at byte 512 * (n + 1) of
    // the file.
    for (const Fields* part : {&header, &table, &directory})
        file.append(part->Bytes().begin(), part->Bytes().end());
    for (uint32_t place = 2; place < 2 + sectors; ++place) {
        // This undoes placeOf: place 2 gets the stream's last sector. For 5000 bytes that is
        // sector 9, from byte 4608 on, with 392 bytes of data and 120 zeros after them; the size
        // in the directory tells where the data ends.
        const size_t at = size_t{sectors - 1 - (place - 2)} * 512;
        std::string sector(stream.begin() + static_cast<std::ptrdiff_t>(at),
                           stream.begin() + static_cast<std::ptrdiff_t>(std::min(at + 512, stream.size())));
        sector.resize(512, '\0');
        file += sector;
    }
    return file;
}

// A workbook stream whose sectors do not follow one another reads as one whose sectors do.
TEST(ReadXlsTest, AWorkbookStreamInScatteredSectorsReadsWhole) {
    BiffBook book = OneSheetBook();
    constexpr uint32_t kRows = 2000;
    // Each number takes 18 bytes with its record header, about 36,000 in all. That fits the 126
    // sectors, and since 512 is no multiple of 18, many records cross from one sector into
    // another.
    for (uint32_t row = 0; row < kRows; ++row)
        book.Sheet(0x0203, Fields().U16(row).U16(0).U16(0).F64(row * 1.5));
    book.Sheet(0x000A);
    ScratchFolder folder;
    const std::filesystem::path path = folder / "scattered.xls";
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is opened.
    std::ofstream(path, std::ios::binary) << ScatteredCompound(book.Stream());
    const auto loaded = MustOpen(path);
    ASSERT_TRUE(loaded);
    const Sheet& sheet = loaded->GetSheet(0);
    ASSERT_EQ(sheet.CellCount(), kRows);
    for (uint32_t row = 0; row < kRows; ++row)
        ASSERT_DOUBLE_EQ(sheet.NumberAt(row, 0), row * 1.5) << row;
}

// Merges of every shape, with one tall area that spans the rows of all the others, answer as a search
// through every area would.
TEST(ReadXlsTest, FindsTheMergedAreaOfEveryCell) {
    // The loop adds blocks of two rows by two columns with one row and one column free between
    // them: 664 starting rows times 3 columns, 1995 areas with these three. No two overlap, so a
    // cell has one answer at most.
    std::vector<CellArea> areas{{0, 4999, 0, 0}, {0, 0, 1, 200}, {3000, 3000, 1, 255}};
    for (uint32_t row = 10; row < 2000; row += 3)
        for (uint16_t column = 2; column < 10; column += 3)
            areas.push_back({row, row + 1, column, static_cast<uint16_t>(column + 1)});
    BiffBook book = OneSheetBook();
    // The 1995 areas go into two records, of 1000 and 995, so the reader has to gather them from
    // both.
    for (size_t at = 0; at < areas.size(); at += 1000) { // MERGECELLS holds at most 1026 areas
        Fields merges;
        const size_t count = std::min<size_t>(1000, areas.size() - at);
        merges.U16(static_cast<uint32_t>(count));
        for (size_t i = at; i < at + count; ++i)
            merges.U16(areas[i].firstRow)
                .U16(areas[i].lastRow)
                .U16(areas[i].firstColumn)
                .U16(areas[i].lastColumn);
        book.Sheet(0x00E5, merges);
    }
    book.Sheet(0x000A);
    ScratchFolder folder;
    WriteCompound(folder / "merges.xls", {{"Workbook", book.Stream()}});
    const auto loaded = MustOpen(folder / "merges.xls");
    ASSERT_TRUE(loaded);
    const Sheet& sheet = loaded->GetSheet(0);
    EXPECT_EQ(sheet.Merges().size(), areas.size());
    // Rows are tried one by one at the start, around 2000 and 3000 and from 5000 on, where areas
    // begin or end. Between these the step is 7, which is no multiple of the blocks' spacing of 3
    // and so meets merged and free rows alike.
    std::vector<uint32_t> rows;
    for (uint32_t row = 0; row < 5010;
         row += row < 40 || (row > 1990 && row < 2010) || (row > 2995 && row < 3005) || row > 4995 ? 1 : 7)
        rows.push_back(row);
    // Columns 200 and 201 lie on both sides of the end of row 0's area, and 255 is the last column
    // of row 3000's.
    for (const uint32_t row : rows)
        for (const uint16_t column :
             std::initializer_list<uint16_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 200, 201, 255}) {
            std::optional<CellArea> expected;
            for (const CellArea& area : areas)
                if (area.Contains(row, column))
                    expected = area;
            ASSERT_EQ(sheet.MergeAt(row, column), expected) << row << ", " << column;
        }
}

} // namespace
} // namespace workbook::test
