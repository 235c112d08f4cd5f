/*
 * Writes books with BookWriter in the binary, XML and macro-enabled formats and reads them back.
 * SampleBook fills a writer and ExpectSample checks the same contents after loading, so a change
 * to one needs a change to the other. Where Python is present, xlrd or openpyxl then reads the
 * same file, which catches mistakes that our writer and reader would share. The last two tests
 * cover input that the writer refuses and saves that fail.
 */
#include "TestFiles.h"
#include "workbook/api/Book.h"
#include "workbook/api/BookWriter.h"

#include <gtest/gtest.h>

namespace workbook::test {
namespace {

// Three characters 3000 times give 9000, the length that the Python checks expect. That is 18000
// bytes in UTF-16 and still under the limit of 32767 characters a cell.
const std::string kLongText = [] {
    std::string text;
    for (int i = 0; i < 3000; ++i)
        text += "中文-";
    return text;
}();

// Two sheets with texts that need care: markup characters, spaces at the ends, characters beyond
// the first plane, what reads as an escape in the XML format, control characters, a text longer than
// one record of the binary format, and many distinct texts.
BookWriter SampleBook(WriteFormat format) {
    // The checks in here are EXPECT and not ASSERT, because a fatal assertion can only return from
    // a function without a result.
    BookWriter writer(format);
    SheetIndex names = 0, other = 0;
    EXPECT_TRUE(writer.AddSheet("Names", names));
    EXPECT_TRUE(writer.AddSheet("Ünïcode 中", other));
    FormatSpec yellow;
    yellow.fillPattern = FillPattern::Solid;
    // Entry 13 of the default palette is yellow: our reader sees FFFF00, and xlrd sees the index
    // 13 itself.
    yellow.fillForeground = DefaultPaletteColour(PaletteIndex{13});
    yellow.border = BorderStyle::Thin;
    const FormatIndex highlight = writer.AddFormat(yellow);
    // Adding an equal format again must give the first index, not a second entry.
    EXPECT_EQ(writer.AddFormat(yellow), highlight);
    EXPECT_TRUE(writer.WriteText(names, 0, 0, "Name"));
    EXPECT_TRUE(writer.WriteText(names, 0, 1, "Price"));
    EXPECT_TRUE(writer.WriteText(names, 1, 0, "<Tea & \"Rice\">"));
    EXPECT_TRUE(writer.WriteText(names, 1, 1, "3.50", highlight));
    EXPECT_TRUE(writer.WriteText(names, 2, 0, "  padded  "));
    EXPECT_TRUE(writer.WriteText(names, 2, 1, "overwritten"));
    // The second write to a cell replaces the first.
    EXPECT_TRUE(writer.WriteText(names, 2, 1, "🎉 party"));
    // In the XML format _x0041_ reads as an escape for the letter A, and the character 1 is not
    // allowed as such, so both come back unchanged only if the writer escapes them.
    EXPECT_TRUE(writer.WriteText(names, 3, 0, "kept _x0041_ as written, \x01 and tab\t"));
    EXPECT_TRUE(writer.WriteText(other, 0, 0, kLongText));
    for (uint32_t row = 1; row <= 3000; ++row)
        EXPECT_TRUE(writer.WriteText(other, row, 2, "text " + std::to_string(row)));
    return writer;
}

// A failed ASSERT leaves only this function; the calling test goes on with its Python part.
void ExpectSample(const Book& book) {
    ASSERT_EQ(book.SheetCount(), 2u);
    const Sheet& names = book.GetSheet(0);
    EXPECT_EQ(names.Name(), "Names");
    EXPECT_EQ(names.StringAt(1, 0), "<Tea & \"Rice\">");
    EXPECT_EQ(names.StringAt(2, 0), "  padded  ");
    EXPECT_EQ(names.StringAt(2, 1), "🎉 party");
    EXPECT_EQ(names.StringAt(3, 0), "kept _x0041_ as written, \x01 and tab\t");
    const CellFormat* highlight = names.FormatAt(1, 1);
    ASSERT_TRUE(highlight);
    EXPECT_EQ(highlight->fillPattern, FillPattern::Solid);
    EXPECT_EQ(highlight->fillForeground, Rgb::FromHex(0xFFFF00));
    EXPECT_EQ(highlight->left.style, BorderStyle::Thin);
    // The fill must stay with the cell it was given to and not leak into the default format.
    EXPECT_FALSE(names.FormatAt(0, 0)->fillForeground);
    const Sheet& other = book.GetSheet(1);
    EXPECT_EQ(other.Name(), "Ünïcode 中");
    EXPECT_EQ(other.StringAt(0, 0), kLongText);
    EXPECT_EQ(other.StringAt(3000, 2), "text 3000");
    // RowEnd is one past the last row used: the texts fill rows 1 to 3000.
    EXPECT_EQ(other.RowEnd(), 3001u);
}

class WriteTest : public ::testing::Test {
protected:
    ScratchFolder folder;
};

TEST_F(WriteTest, XmlBooksReadBackHereAndInOpenpyxl) {
    const auto path = folder / "out.xlsx";
    ASSERT_TRUE(SampleBook(WriteFormat::Xml).Save(path));
    const auto book = MustOpen(path);
    ASSERT_TRUE(book);
    ExpectSample(*book);
    if (!HavePython())
        GTEST_SKIP() << "needs python3 with openpyxl";
    const std::string shown = RunPython(R"(
import sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
names, other = book.worksheets
print(book.sheetnames)
print(repr(names["A2"].value), repr(names["A3"].value), repr(names["B3"].value))
print(names["B2"].fill.fill_type, names["B2"].fill.fgColor.rgb, names["B2"].border.left.style)
print(len(other["A1"].value), other["C3001"].value)
)",
                                        {path.string()});
    // openpyxl puts the opacity in front of the colour, so FFFF00 shows as FFFFFF00. A3 and B3 are
    // row 2 here, since its references count from 1.
    EXPECT_EQ(shown, "['Names', 'Ünïcode 中']\n'<Tea & \"Rice\">' '  padded  ' '🎉 party'\n"
                     "solid FFFFFF00 thin\n9000 text 3000\n");
}

TEST_F(WriteTest, MacroEnabledBooksHaveTheirContentType) {
    const auto path = folder / "out.xlsm";
    ASSERT_TRUE(SampleBook(WriteFormat::XmlMacroEnabled).Save(path));
    const auto book = MustOpen(path);
    ASSERT_TRUE(book);
    ExpectSample(*book);
    if (!HavePython())
        GTEST_SKIP() << "needs python3 with openpyxl";
    const std::string shown = RunPython(R"(
import sys, zipfile, openpyxl
types = zipfile.ZipFile(sys.argv[1]).read("[Content_Types].xml").decode()
print("application/vnd.ms-excel.sheet.macroEnabled.main+xml" in types, "sheet.main+xml" in types)
print(openpyxl.load_workbook(sys.argv[1], keep_vba=True).worksheets[0]["A1"].value)
)",
                                        {path.string()});
    // The second answer must be False: a book that also declared the plain sheet type would
    // contradict its macro-enabled one. The macro type does not contain the shorter text, so the
    // two searches do not overlap.
    EXPECT_EQ(shown, "True False\nName\n");
}

TEST_F(WriteTest, BinaryBooksReadBackHereAndInXlrd) {
    const auto path = folder / "out.xls";
    ASSERT_TRUE(SampleBook(WriteFormat::Binary).Save(path));
    const auto book = MustOpen(path);
    ASSERT_TRUE(book);
    ExpectSample(*book);
    if (!HavePython())
        GTEST_SKIP() << "needs python3 with xlrd";
    const std::string shown = RunPython(R"(
import sys, xlrd
book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
names, other = book.sheets()
print(book.sheet_names())
print(repr(names.cell_value(1, 0)), repr(names.cell_value(2, 0)), repr(names.cell_value(2, 1)))
xf = book.xf_list[names.cell_xf_index(1, 1)]
print(xf.background.fill_pattern, xf.background.pattern_colour_index, xf.border.left_line_style)
print(len(other.cell_value(0, 0)), other.cell_value(3000, 2), other.nrows)
)",
                                        {path.string()});
    EXPECT_EQ(shown, "['Names', 'Ünïcode 中']\n'<Tea & \"Rice\">' '  padded  ' '🎉 party'\n"
                     "1 13 1\n9000 text 3000 3001\n");
}

TEST_F(WriteTest, RefusesWhatTheFormatCannotHold) {
    BookWriter binary(WriteFormat::Binary);
    BookWriter xml(WriteFormat::Xml);
    SheetIndex sheet = 0;
    for (BookWriter* writer : {&binary, &xml}) {
        // The names are empty, hold a forbidden character, have quotes at the ends, are 32
        // characters long where 31 are allowed, or are not valid UTF-8.
        for (const std::string_view name :
             {"", "a[b", "what?", "a/b", "'quoted'", "thirty-two characters long name!", "\xFF\xFE"})
            EXPECT_FALSE(writer->AddSheet(name, sheet)) << name;
        ASSERT_TRUE(writer->AddSheet("Sheet1", sheet));
        // Sheet names are compared without regard to case. The refused call gets the same
        // variable, and the writes below need it to still name the first sheet.
        const WriteStatus twice = writer->AddSheet("SHEET1", sheet);
        EXPECT_NE(twice.error.find("already used"), std::string::npos) << twice.error;
        // One character over the limit is refused and the limit itself accepted, which pins the
        // boundary from both sides.
        EXPECT_FALSE(writer->WriteText(sheet, 0, 0, std::string(32768, 'x')));
        EXPECT_TRUE(writer->WriteText(sheet, 0, 0, std::string(32767, 'x')));
        // The byte C3 opens a character of two bytes, but a bracket cannot be its second one.
        EXPECT_FALSE(writer->WriteText(sheet, 0, 0, "bad \xC3("));
        EXPECT_FALSE(writer->WriteText(7, 0, 0, "no such sheet"));
        // No format was added to either writer, so index 3 refers to nothing.
        EXPECT_FALSE(writer->WriteText(sheet, 0, 0, "no such format", FormatIndex{3}));
        EXPECT_FALSE(writer->WriteText(sheet, kMaxRows, 0, "beyond"));
        // This is the last cell of the binary format, with 65536 rows and 256 columns. The XML
        // format goes further, so the writes beyond it are tried on each writer by itself after
        // the loop.
        EXPECT_TRUE(writer->WriteText(sheet, 65535, 255, "corner"));
    }
    const WriteStatus row = binary.WriteText(sheet, 65536, 0, "beyond");
    EXPECT_NE(row.error.find("outside the sheet"), std::string::npos) << row.error;
    EXPECT_FALSE(binary.WriteText(sheet, 0, 256, "beyond"));
    EXPECT_TRUE(xml.WriteText(sheet, kMaxRows - 1, kMaxColumns - 1, "corner"));
    // The length of 10 is given because a string built from the pointer alone would end at the
    // zero character.
    EXPECT_FALSE(xml.WriteText(sheet, 0, 0, std::string("nul\0inside", 10)));

    // A book without sheets cannot be saved, and the attempt must not leave an empty file behind.
    const WriteStatus empty = BookWriter(WriteFormat::Xml).Save(folder / "empty.xlsx");
    EXPECT_FALSE(empty);
    EXPECT_FALSE(std::filesystem::exists(folder / "empty.xlsx"));
}

// Both formats run in the same folder, so each round has to clean up for the count of the next one
// to hold.
TEST_F(WriteTest, AFailedSaveLeavesTheOldFileAndNoTemporaryOne) {
    for (const WriteFormat format : {WriteFormat::Binary, WriteFormat::Xml}) {
        BookWriter writer(format);
        SheetIndex sheet = 0;
        ASSERT_TRUE(writer.AddSheet("Sheet1", sheet));
        ASSERT_TRUE(writer.WriteText(sheet, 0, 0, "new"));

        // A folder in the way cannot be replaced by a file.
        const auto blocked = folder / "blocked";
        std::filesystem::create_directories(blocked / "inside");
        const WriteStatus failed = writer.Save(blocked);
        EXPECT_FALSE(failed);
        EXPECT_NE(failed.error.find("blocked"), std::string::npos) << failed.error;
        EXPECT_TRUE(std::filesystem::is_directory(blocked / "inside"));
        // The missing parent folder is not created either, or the count below would be 3.
        EXPECT_FALSE(writer.Save(folder / "missing" / "book.xls"));

        // A save over an existing file replaces it.
        const auto target = folder / "book";
        WriteFile(target, {std::byte{'o'}, std::byte{'l'}, std::byte{'d'}});
        // The same writer has failed twice by now, so this also shows that a failed save leaves
        // its contents intact.
        ASSERT_TRUE(writer.Save(target));
        // The name has no extension to tell the format by, so the bytes are loaded with the format
        // stated.
        LoadResult loaded =
            LoadBook(ReadFile(target), format == WriteFormat::Binary ? BookFormat::Binary : BookFormat::Xml);
        ASSERT_TRUE(loaded.book) << loaded.error;
        EXPECT_EQ(loaded.book->GetSheet(0).StringAt(0, 0), "new");

        size_t files = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            ++files;
        EXPECT_EQ(files, 2u); // blocked and book: no temporary file is left behind
        std::filesystem::remove_all(blocked);
        std::filesystem::remove(target);
    }
}

} // namespace
} // namespace workbook::test
