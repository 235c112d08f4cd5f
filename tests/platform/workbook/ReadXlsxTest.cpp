/*
 * Opens workbooks from the folder that PythonBooks() gives, some ordinary and some written in
 * unusual ways, and checks the sheets, cells, formats, names and merges that the reader finds in
 * them. Every test runs on the fixture ReadXlsxTest and is skipped where Python or openpyxl is not
 * there. Each opens its file with MustOpen and asserts the result before using it, since the lines
 * after that go through the pointer. Several tests share openpyxl.xlsx or handmade.xlsx, so a
 * change to one of those books can touch more than one test.
 */
#include "TestFiles.h"
#include "workbook/api/Book.h"
#include "workbook/api/NumberFormat.h"

#include <gtest/gtest.h>
#include <limits>
#include <utility>
#include <vector>

namespace workbook::test {
namespace {

class ReadXlsxTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test's body from running, so no test asks for the books
        // without Python.
        if (!HavePython())
            GTEST_SKIP() << "needs python3 with openpyxl";
    }
};

TEST_F(ReadXlsxTest, ReadsSheetsAndValuesThatOpenpyxlWrites) {
    const auto book = MustOpen(PythonBooks() / "openpyxl.xlsx");
    ASSERT_TRUE(book);
    EXPECT_EQ(book->Format(), BookFormat::Xml);
    ASSERT_EQ(book->SheetCount(), 4u);
    EXPECT_EQ(book->GetSheet(0).Name(), "Data");
    EXPECT_EQ(book->GetSheet(1).Visibility(), SheetVisibility::Hidden);
    EXPECT_EQ(book->GetSheet(2).Visibility(), SheetVisibility::VeryHidden);
    EXPECT_EQ(book->GetSheet(3).Name(), "It's here");
    EXPECT_EQ(book->GetSheet(1).StringAt(1, 1), "hidden text");

    const Sheet& data = book->GetSheet(0);
    EXPECT_EQ(data.StringAt(0, 0), "Name");
    EXPECT_EQ(data.StringAt(2, 0), "Rice & \"Beans\" <1kg>");
    EXPECT_EQ(data.StringAt(1, 4), "Grüße 中文 🎉");
    EXPECT_EQ(data.TypeAt(1, 1), CellType::Number);
    EXPECT_DOUBLE_EQ(data.NumberAt(1, 1), 3.5);
    EXPECT_EQ(data.TypeAt(1, 2), CellType::Boolean);
    EXPECT_TRUE(data.BooleanAt(1, 2));
    // Row 5 and column 5 lie within the sheet's bounds, so Empty here means that no cell is stored
    // at that place, not that the place is outside.
    EXPECT_EQ(data.TypeAt(5, 5), CellType::Empty);
    EXPECT_EQ(data.FirstRow(), 0u);
    EXPECT_EQ(data.RowEnd(), 10u); // openpyxl writes only the first cell of a merged area
    EXPECT_EQ(data.ColumnEnd(), 6u);

    // Number formats: built-in ones by identifier, custom ones by their code.
    EXPECT_EQ(data.FormatAt(1, 1)->numberFormat, NumberFormatId{2});
    // Identifiers 2 and 10 are the built-in formats 0.00 and 0.00%.
    EXPECT_EQ(data.FormatAt(2, 1)->numberFormat, NumberFormatId{10});
    EXPECT_FALSE(data.IsDate(1, 3)); // 0.0 "kg"
    EXPECT_TRUE(data.IsDate(2, 2));
    EXPECT_TRUE(data.IsDate(2, 3)); // [h]:mm:ss
    EXPECT_EQ(book->UnpackDate(data.NumberAt(2, 2)), (DateTimeParts{2024, 1, 31, 13, 5, 9}));
    // A time of less than a day, here about 0.545, has no calendar date, so year, month and day
    // are 0.
    EXPECT_EQ(book->UnpackDate(data.NumberAt(2, 3)), (DateTimeParts{0, 0, 0, 13, 5, 9}));

    // The far corner of the merged area has no cell of its own and still finds the area; the row
    // right below it finds none.
    ASSERT_TRUE(data.MergeAt(10, 2));
    EXPECT_EQ(*data.MergeAt(10, 2), (CellArea{9, 10, 0, 2}));
    EXPECT_FALSE(data.MergeAt(11, 0));
}

TEST_F(ReadXlsxTest, ReadsFillsBordersAlignmentAndColours) {
    const auto book = MustOpen(PythonBooks() / "openpyxl.xlsx");
    ASSERT_TRUE(book);
    const Sheet& data = book->GetSheet(0);
    const CellFormat* red = data.FormatAt(0, 5);
    ASSERT_TRUE(red);
    EXPECT_EQ(red->fillPattern, FillPattern::Solid);
    EXPECT_EQ(red->fillForeground, Rgb::FromHex(0xFF0000));
    EXPECT_EQ(red->left, (Border{BorderStyle::Thin, Rgb::FromHex(0x00FF00)}));
    EXPECT_EQ(red->right.style, BorderStyle::Double);
    EXPECT_EQ(red->top.style, BorderStyle::DashDot);
    EXPECT_EQ(red->bottom, (Border{BorderStyle::Hair, std::nullopt})); // the system colour

    // The theme's colour 4F81BD has a lightness of about 0.525. Going 40 % of the way to white
    // gives 0.6 * 0.525 + 0.4 = 0.715, and with hue and saturation kept that is 95B3D7.
    const CellFormat* themed = data.FormatAt(1, 5);
    ASSERT_TRUE(themed);
    // Accent 1 of the standard theme, lightened by 40 %.
    EXPECT_EQ(themed->fillForeground, Rgb::FromHex(0x95B3D7));
    EXPECT_EQ(themed->horizontal, HorizontalAlignment::Centre);
    EXPECT_EQ(themed->vertical, VerticalAlignment::Top);

    const CellFormat* indexed = data.FormatAt(2, 5);
    ASSERT_TRUE(indexed);
    EXPECT_EQ(indexed->fillForeground, Rgb::FromHex(0xFFFF00));
    EXPECT_EQ(indexed->horizontal, HorizontalAlignment::Right);
    EXPECT_EQ(indexed->vertical, VerticalAlignment::Centre);

    // A cell without a fill has no colour at all, which differs from a black one.
    EXPECT_FALSE(data.FormatAt(0, 0)->fillForeground);
    EXPECT_EQ(data.FormatAt(0, 0)->left.style, BorderStyle::None);
}

TEST_F(ReadXlsxTest, ReadsNamedRangesOfOneArea) {
    const auto book = MustOpen(PythonBooks() / "openpyxl.xlsx");
    ASSERT_TRUE(book);
    const auto names = book->GetSheet(0).NamedRanges();
    ASSERT_EQ(names.size(), 2u); // "Two" has two areas and "Constant" none
    EXPECT_EQ(names[0].name, "Prices");
    EXPECT_EQ(names[0].area, (CellArea{0, 2, 0, 1}));
    // No scope means that the name holds for the whole book; a local name carries the index of its
    // sheet, 0 for the one below.
    EXPECT_FALSE(names[0].scope);
    EXPECT_EQ(names[1].name, "Local");
    EXPECT_EQ(names[1].scope, 0u);
    // An apostrophe in a sheet's name is doubled inside the quotes of a reference, as in 'It''s
    // here'!A1, and has to be single again to match the sheet.
    const auto quoted = book->GetSheet(3).NamedRanges();
    ASSERT_EQ(quoted.size(), 1u);
    EXPECT_EQ(quoted[0].area, (CellArea{0, 0, 0, 0}));
}

TEST_F(ReadXlsxTest, Reads1904Dates) {
    const auto book = MustOpen(PythonBooks() / "mac1904.xlsx");
    ASSERT_TRUE(book);
    EXPECT_EQ(book->Dates(), DateSystem::From1904);
    const Sheet& sheet = book->GetSheet(0);
    EXPECT_TRUE(sheet.IsDate(0, 0));
    // The day is number 43860 counted from 1904 and 45322 counted from 1900. Read with the wrong
    // start, 43860 would be 30 January 2020.
    EXPECT_EQ(book->UnpackDate(sheet.NumberAt(0, 0)), (DateTimeParts{2024, 1, 31, 0, 0, 0}));
}

TEST_F(ReadXlsxTest, ReadsWhatOtherProgramsWrite) {
    const auto book = MustOpen(PythonBooks() / "handmade.xlsx");
    ASSERT_TRUE(book);
    ASSERT_EQ(book->SheetCount(), 2u);
    const Sheet& first = book->GetSheet(0);
    EXPECT_EQ(first.Name(), "First");
    // Shared, rich (phonetic runs left out) and escaped strings, in cells without references.
    EXPECT_EQ(first.StringAt(0, 0), "plain");
    EXPECT_EQ(first.StringAt(0, 1), "rich text");
    // _xHHHH_ stands for a character in this format, so text that only looks like it has its first
    // underscore escaped as _x005F_. The result must keep _x0041_ and not turn it into A.
    EXPECT_EQ(first.StringAt(0, 2), "tab\tand_x0041_ and 🎉");
    // A row without a number follows the one before.
    EXPECT_DOUBLE_EQ(first.NumberAt(1, 0), 1500);
    EXPECT_EQ(first.StringAt(1, 1), "inline");
    EXPECT_TRUE(first.IsDate(1, 2)); // a custom code with a locale and escapes
    // Blank is a cell that is stored without a value, where Empty would mean no cell.
    EXPECT_EQ(first.TypeAt(1, 3), CellType::Blank);
    EXPECT_TRUE(first.IsDate(1, 3) == false);
    // Cached results of formulas.
    EXPECT_EQ(first.StringAt(3, 0), "ab");
    EXPECT_EQ(first.ErrorAt(3, 1), CellError::DivisionByZero);
    EXPECT_TRUE(first.BooleanAt(3, 2));
    EXPECT_DOUBLE_EQ(first.NumberAt(3, 3), 6);
    EXPECT_TRUE(first.Find(3, 3)->fromFormula);
    EXPECT_EQ(first.StringAt(3, 4), "inline rich");
    EXPECT_EQ(book->UnpackDate(first.NumberAt(3, 5)), (DateTimeParts{2024, 1, 31, 13, 5, 9})); // an ISO date
    EXPECT_EQ(*first.MergeAt(2, 2), (CellArea{1, 2, 1, 2}));
    // A number beyond a double's range is the nearest one, not a blank; one that is no number is blank.
    constexpr double kLargest = std::numeric_limits<double>::max();
    const std::vector<std::pair<CellType, double>> outOfRange = {
        {CellType::Number, kLargest}, {CellType::Number, -kLargest}, {CellType::Number, kLargest},
        {CellType::Number, 0.0},      {CellType::Number, 0.0},       {CellType::Blank, 0.0}};
    for (uint16_t column = 0; column < outOfRange.size(); ++column) {
        // NumberAt gives 0.0 for the blank cell in column 5 just as for the zeros in columns 3 and
        // 4, so only the type tells them apart.
        EXPECT_EQ(first.TypeAt(4, column), outOfRange[column].first) << "column " << column;
        EXPECT_EQ(first.NumberAt(4, column), outOfRange[column].second) << "column " << column;
    }

    const auto names = first.NamedRanges();
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].name, "_xlnm.Print_Area");
    EXPECT_TRUE(names[0].builtIn);
    const auto whole = book->GetSheet(1).NamedRanges();
    ASSERT_EQ(whole.size(), 1u);
    // The name covers whole columns, 1 to 2, so its rows run over the full height. Last rows are
    // inclusive, hence kMaxRows - 1.
    EXPECT_EQ(whole[0].area, (CellArea{0, kMaxRows - 1, 1, 2}));
}

TEST_F(ReadXlsxTest, FindsStringsAndStylesWithoutTheirRelationships) {
    const auto book = MustOpen(PythonBooks() / "unrelated.xlsx");
    ASSERT_TRUE(book);
    // The text comes from the shared strings and the date below from the styles, so the two checks
    // cover one part each.
    EXPECT_EQ(book->GetSheet(0).StringAt(0, 0), "Name");
    EXPECT_TRUE(book->GetSheet(0).IsDate(2, 2));
}

TEST_F(ReadXlsxTest, FindsPartsNamedWithBackslashes) {
    const auto book = MustOpen(PythonBooks() / "backslashes.xlsx");
    ASSERT_TRUE(book);
    ASSERT_EQ(book->SheetCount(), 2u);
    EXPECT_EQ(book->GetSheet(0).StringAt(0, 1), "rich text");
}

TEST_F(ReadXlsxTest, ASheetWhosePartIsMissingIsLeftOut) {
    const auto book = MustOpen(PythonBooks() / "missing-sheet.xlsx");
    ASSERT_TRUE(book);
    ASSERT_EQ(book->SheetCount(), 2u);
    EXPECT_EQ(book->GetSheet(0).StringAt(0, 0), "plain");
    const Sheet& second = book->GetSheet(1);
    EXPECT_EQ(second.Name(), "Second");
    // Names keep their sheets; a name local to a missing sheet goes with it.
    std::vector<std::string> names;
    // A name for the whole book is listed alone, a local one with @ and its scope. The scope is
    // the same index that GetSheet takes, so "Own" of the sheet at 1 shows as "Own@1".
    for (const NamedRange& range : second.NamedRanges())
        names.push_back(range.name + (range.scope ? "@" + std::to_string(*range.scope) : ""));
    EXPECT_EQ(names, (std::vector<std::string>{"Whole", "Own@1"}));
}

TEST_F(ReadXlsxTest, AFarCellKeepsTheSheetSparse) {
    const auto book = MustOpen(PythonBooks() / "handmade.xlsx");
    ASSERT_TRUE(book);
    const Sheet& far = book->GetSheet(1);
    EXPECT_EQ(far.CellCount(), 2u);
    // One cell in the last row and column stretches the bounds over the whole grid while only two
    // cells are stored. A loop from FirstRow to RowEnd therefore passes many rows without cells,
    // and Row answers those with an empty range.
    EXPECT_EQ(far.RowEnd(), kMaxRows);
    EXPECT_EQ(far.ColumnEnd(), kMaxColumns);
    EXPECT_EQ(far.StringAt(kMaxRows - 1, kMaxColumns - 1), "far");
    EXPECT_TRUE(far.Row(500000).empty());
}

TEST_F(ReadXlsxTest, ReadsPartsInOtherEncodings) {
    const auto book = MustOpen(PythonBooks() / "encoded.xlsx");
    ASSERT_TRUE(book);
    // The é is one byte in ISO-8859-1 and two in the UTF-8 text that the reader returns.
    EXPECT_EQ(book->GetSheet(0).StringAt(0, 0), "caf\u00e9"); // ISO-8859-1
    EXPECT_EQ(book->GetSheet(0).StringAt(0, 1), "rich text");
    EXPECT_EQ(book->GetSheet(1).StringAt(kMaxRows - 1, kMaxColumns - 1), "far"); // UTF-16
}

} // namespace
} // namespace workbook::test
