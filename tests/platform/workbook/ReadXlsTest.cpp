#include "BiffBuilder.h"
#include "TestFiles.h"
#include "workbook/api/Book.h"

#include <gtest/gtest.h>

namespace workbook::test {
namespace {

// A BIFF8 book that holds one of each record that the reader takes.
BiffBook RecordsBook() {
    BiffBook book;
    book.Global(0x0809, Beginning(0x0005));
    book.Global(0x0022, Fields().U16(1)); // 1904 dates
    book.Global(0x041E, Fields().U16(164).String("dd/mm/yyyy"));
    // XF 0: default; 1: the custom date format; 2: a red fill from a changed palette, borders, alignment.
    book.Global(0x00E0,
                Fields().U16(0).U16(0).U16(0xFFF5).U8(0x20).U8(0).U8(0).U8(0).U32(0).U32(0).U16(0x20C0));
    book.Global(0x00E0, Fields().U16(0).U16(164).U16(1).U8(0x20).U8(0).U8(0).U8(0).U32(0).U32(0).U16(0x20C0));
    const uint32_t lines = 1 | 6 << 12 | 12u << 16; // thin left in colour 12, double bottom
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
    Fields palette;
    palette.U16(3); // changes colours 8 to 10, keeping the default ones from 11 on
    for (int i = 0; i < 3; ++i)
        palette.U8(i == 2 ? 0x12 : 0).U8(i == 2 ? 0x34 : 0).U8(i == 2 ? 0x56 : 0).U8(0);
    book.Global(0x0092, palette);
    book.Global(0x0085, Fields().U32(0).U8(0).U8(0).U8(7).U8(0).Narrow("Visible"));
    book.Global(0x0085, Fields().U32(0).U8(1).U8(0).U8(6).U8(1).Wide(u"Hidden"));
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
    book.Sheet(0x00FD, Fields().U16(0).U16(0).U16(0).U32(0));
    book.Sheet(0x00FD, Fields().U16(0).U16(1).U16(0).U32(1));
    book.Sheet(0x00FD, Fields().U16(0).U16(2).U16(0).U32(2));
    book.Sheet(0x00FD, Fields().U16(0).U16(3).U16(0).U32(3));
    book.Sheet(0x027E, Fields().U16(1).U16(0).U16(0).U32(42u << 2 | 2));
    book.Sheet(0x027E, Fields().U16(1).U16(1).U16(0).U32(350u << 2 | 3)); // 3.5, stored as 350 / 100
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
    book.Sheet(0x0205, Fields().U16(5).U16(1).U16(0).U8(0x2A).U8(1));
    book.Sheet(0x0201, Fields().U16(6).U16(0).U16(2));
    book.Sheet(0x00BE, Fields().U16(6).U16(1).U16(2).U16(2).U16(2));
    book.Sheet(0x0204, Fields().U16(7).U16(0).U16(0).String("label text"));
    // A chart inside the sheet: its records are not the sheet's.
    book.Sheet(0x0809, Beginning(0x0020));
    book.Sheet(0x00FD, Fields().U16(7).U16(5).U16(0).U32(0));
    book.Sheet(0x000A);
    book.Sheet(0x00E5, Fields().U16(1).U16(8).U16(9).U16(0).U16(1));
    book.Sheet(0x000A);

    book.NewSheet();
    book.Sheet(0x0809, Beginning(0x0010));
    book.Sheet(0x00FD, Fields().U16(0).U16(0).U16(0).U32(1));
    book.Sheet(0x000A);
    return book;
}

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
    EXPECT_EQ(sheet.RowEnd(), 8u);
    EXPECT_EQ(sheet.ColumnEnd(), 4u);

    const CellFormat* format = sheet.FormatAt(6, 0);
    ASSERT_TRUE(format);
    EXPECT_EQ(format->fillPattern, FillPattern::Solid);
    EXPECT_EQ(format->fillForeground, Rgb::FromHex(0x123456)); // the book's own palette
    EXPECT_EQ(format->left, (Border{BorderStyle::Thin, Rgb::FromHex(0x0000FF)}));
    EXPECT_EQ(format->bottom, (Border{BorderStyle::Double, std::nullopt}));
    EXPECT_EQ(format->horizontal, HorizontalAlignment::Centre);
    EXPECT_EQ(format->vertical, VerticalAlignment::Top);
    EXPECT_FALSE(sheet.FormatAt(0, 0)->fillForeground);

    const auto names = sheet.NamedRanges();
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].name, "Range");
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

// Characters that run on into CONTINUE records: a surrogate pair split between two, a high surrogate
// whose string goes on narrow, a lone low one, and narrow Latin-1 beside ASCII.
TEST(ReadXlsTest, JoinsTheCharactersOfAStringAcrossItsRecords) {
    BiffBook book;
    book.Global(0x0809, Beginning(0x0005));
    book.Global(0x0085, Fields().U32(0).U8(0).U8(0).U8(1).U8(0).Narrow("S"));
    book.Global(0x00FC, Fields().U32(4).U32(4).U16(3).U8(1).Wide(u"a\xD83D"));
    book.Global(0x003C, Fields().U8(1).Wide(u"\xDE00").U16(3).U8(1).Wide(u"b\xD83D"));
    book.Global(0x003C,
                Fields().U8(0).Narrow("c").U16(2).U8(1).Wide(u"\xDC00\x64").U16(4).U8(0).Narrow("x\xE9y!"));
    book.Global(0x000A);
    book.NewSheet();
    book.Sheet(0x0809, Beginning(0x0010));
    for (uint32_t index = 0; index < 4; ++index)
        book.Sheet(0x00FD, Fields().U16(index).U16(0).U16(0).U32(index));
    book.Sheet(0x000A);
    ScratchFolder folder;
    WriteCompound(folder / "continued.xls", {{"Workbook", book.Stream()}});
    const auto loaded = MustOpen(folder / "continued.xls");
    ASSERT_TRUE(loaded);
    const Sheet& sheet = loaded->GetSheet(0);
    EXPECT_EQ(sheet.StringAt(0, 0), "a\xF0\x9F\x98\x80");
    EXPECT_EQ(sheet.StringAt(1, 0), "b\xEF\xBF\xBD"
                                    "c");
    EXPECT_EQ(sheet.StringAt(2, 0), "\xEF\xBF\xBD"
                                    "d");
    EXPECT_EQ(sheet.StringAt(3, 0), "x\xC3\xA9y!");
}

// Merges of every shape, with one tall area that spans the rows of all the others, answer as a search
// through every area would.
TEST(ReadXlsTest, FindsTheMergedAreaOfEveryCell) {
    std::vector<CellArea> areas{{0, 4999, 0, 0}, {0, 0, 1, 200}, {3000, 3000, 1, 255}};
    for (uint32_t row = 10; row < 2000; row += 3)
        for (uint16_t column = 2; column < 10; column += 3)
            areas.push_back({row, row + 1, column, static_cast<uint16_t>(column + 1)});
    BiffBook book = OneSheetBook();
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
    std::vector<uint32_t> rows;
    for (uint32_t row = 0; row < 5010;
         row += row < 40 || (row > 1990 && row < 2010) || (row > 2995 && row < 3005) || row > 4995 ? 1 : 7)
        rows.push_back(row);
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
