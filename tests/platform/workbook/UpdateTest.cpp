// Changes of cells written into binary books in place, read back by xlrd and by our reader.
#include "BiffBuilder.h"
#include "TestFiles.h"
#include "workbook/api/Book.h"
#include "workbook/api/BookUpdate.h"
#include "workbook/api/BookWriter.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-utils.h>
#include <gtest/gtest.h>
#include <map>

namespace workbook::test {
namespace {

// The sizes lie on both sides of 4096 bytes, the limit below which a compound document keeps a
// stream in its small sectors.
const std::vector<uint8_t> kProperties(600, 0x5A);
const std::vector<uint8_t> kMacros(5000, 0xA5);

/// A stream of the compound document, at a path of storage and stream names.
std::vector<uint8_t> StreamOf(const std::filesystem::path& path, std::vector<const char*> names) {
    // The list of names must end in a null pointer for libgsf; it is taken by value so that the
    // caller's list stays as it was.
    names.push_back(nullptr);
    gsf_init();
    GsfInput* file = gsf_input_stdio_new(path.c_str(), nullptr);
    GsfInfile* compound = file ? gsf_infile_msole_new(file, nullptr) : nullptr;
    GsfInput* stream = compound ? gsf_infile_child_by_aname(compound, names.data()) : nullptr;
    // Stays empty when the file, the compound document or the stream cannot be opened, so a
    // comparison with the expected bytes fails instead of crashing.
    std::vector<uint8_t> bytes;
    if (stream) {
        bytes.resize(static_cast<size_t>(gsf_input_size(stream)));
        gsf_input_read(stream, bytes.size(), bytes.data());
        g_object_unref(stream);
    }
    if (compound)
        g_object_unref(compound);
    if (file)
        g_object_unref(file);
    return bytes;
}

/// Every cell of every sheet as xlrd reads it: kind, value and number format.
const char* kXlrdDump = R"(
import sys, xlrd
book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
for sheet in book.sheets():
    print(sheet.name)
    for r in range(sheet.nrows):
        cells = []
        for c in range(sheet.ncols):
            cell = sheet.cell(r, c)
            shown = '%d:%s' % (cell.ctype, cell.value)
            code = book.format_map[book.xf_list[cell.xf_index].format_key].format_str
            cells.append(shown + ('' if code == 'General' else ' [' + code + ']'))
        print('  ' + ' | '.join(cells))
)";

// GoogleTest builds a new fixture for each test, so tests may use the same file names without
// meeting each other's books.
class UpdateTest : public ::testing::Test {
protected:
    ScratchFolder folder;
};

// Covers a changed number, a number over a formula, a text among numbers, deleted cells and a new
// row in one update, then checks that the neighbours, the second sheet and the foreign streams
// came through.
TEST_F(UpdateTest, BinaryBooksChangeOnlyTheirChangedCells) {
    const auto path = folder / "book.xls";
    WriteProductsBook(path, {{"\x05SummaryInformation", kProperties}, {"_VBA_PROJECT_CUR/VBA", kMacros}});
    CellChange price{1, 1, false, "13.75", 13.75, {}};
    CellChange overFormula{1, 2, false, "7", 7, {}};
    CellChange text{2, 1, false, "eighty", std::nullopt, {}}; // inside the row of several numbers
    CellChange deletedName{3, 0, true, {}, {}, {}};
    CellChange deletedPrice{3, 1, true, {}, {}, {}};
    CellChange newName{4, 0, false, "Stool 🪑", std::nullopt, 1};
    CellChange newPrice{4, 1, false, "9", 9, 1};
    // The changes are out of order on purpose of the check: row 4 comes first and last, so the
    // result must not depend on the order of the list.
    ASSERT_TRUE(UpdateBook(
        path, {{"Products", {newPrice, price, overFormula, text, deletedName, deletedPrice, newName}}}));

    const auto book = MustOpen(path);
    ASSERT_TRUE(book);
    const Sheet& products = book->GetSheet(0);
    EXPECT_EQ(products.NumberAt(1, 1), 13.75);
    EXPECT_EQ(products.NumberAt(1, 2), 7);
    // The new value has to replace the formula itself, not just its stored result, or a
    // recalculation would bring the old total back.
    EXPECT_FALSE(products.Find(1, 2)->fromFormula);
    EXPECT_EQ(products.StringAt(2, 1), "eighty");
    // This number shared its row record with the cell that became text, so it survives only if
    // that record is split correctly.
    EXPECT_EQ(products.NumberAt(2, 2), 160);
    // A deleted cell stays as a blank one and keeps its format, which the dump below shows as kind
    // 6 with [0.00].
    EXPECT_EQ(products.TypeAt(3, 0), CellType::Blank);
    EXPECT_EQ(products.StringAt(4, 0), "Stool 🪑");
    EXPECT_EQ(products.NumberAt(4, 1), 9);
    EXPECT_EQ(book->GetSheet(1).StringAt(1, 0), "Acme");
    EXPECT_EQ(StreamOf(path, {"\x05SummaryInformation"}), kProperties);
    EXPECT_EQ(StreamOf(path, {"_VBA_PROJECT_CUR", "VBA"}), kMacros);

    if (!HavePython())
        GTEST_SKIP() << "needs python3 with xlrd";
    // Kinds are 0 for empty, 1 for text, 2 for number and 6 for blank. The two new cells, whose
    // changes end in 1, show the formats that their columns have in row 1: none for the name, 0.00
    // for the price.
    EXPECT_EQ(RunPython(kXlrdDump, {path.string()}), "Products\n"
                                                     "  1:Name | 1:Price | 1:Total\n"
                                                     "  1:Chair | 2:13.75 [0.00] | 2:7.0\n"
                                                     "  1:Table | 1:eighty [0.00] | 2:160.0\n"
                                                     "  6: | 6: [0.00] | 0:\n"
                                                     "  1:Stool 🪑 | 2:9.0 [0.00] | 0:\n"
                                                     "Suppliers\n"
                                                     "  1:Supplier\n"
                                                     "  1:Acme\n");
}

TEST_F(UpdateTest, LongTextsNeverSplitACharacterBetweenTwoRecords) {
    // Texts of characters beyond the first plane after one or two accented letters put the end of a
    // record between the halves of a pair in one of them, wherever they start.
    std::string emoji;
    for (int i = 0; i < 5000; ++i)
        emoji += "🎉";
    // Each emoji takes two UTF-16 units, so pairs start at odd units in the first text and at even
    // units in the second. A cut after unit 4, for example, splits the pair at units 3 and 4 of
    // the first text but falls between two pairs of the second.
    const std::vector<std::string> texts = {"é" + emoji, "éè" + emoji};
    BookWriter writer(WriteFormat::Binary);
    SheetIndex sheet = 0;
    ASSERT_TRUE(writer.AddSheet("Long", sheet));
    // These 3000 distinct texts share the string table with the long ones; reading the last of
    // them back below shows that the references into the table still match.
    for (uint32_t row = 0; row < 3000; ++row)
        ASSERT_TRUE(writer.WriteText(sheet, row, 0, "row " + std::to_string(row)));
    for (uint16_t column = 0; column < texts.size(); ++column)
        ASSERT_TRUE(writer.WriteText(sheet, 0, static_cast<uint16_t>(column + 1), texts[column]));
    const auto path = folder / "long.xls";
    ASSERT_TRUE(writer.Save(path));
    // The string table grows the same way when a change brings new texts.
    ASSERT_TRUE(UpdateBook(
        path,
        {{"Long", {{1, 1, false, texts[1], std::nullopt, {}}, {1, 2, false, texts[0], std::nullopt, {}}}}}));
    const auto book = MustOpen(path);
    ASSERT_TRUE(book);
    // One long text from the first save and one from the update are compared, in swapped columns,
    // so that a mix-up of the two would show.
    EXPECT_EQ(book->GetSheet(0).StringAt(0, 2), texts[1]);
    EXPECT_EQ(book->GetSheet(0).StringAt(1, 2), texts[0]);
    if (!HavePython())
        GTEST_SKIP() << "needs python3 with xlrd";
    // Python counts whole characters, not UTF-16 units: 1 + 5000 and 2 + 5000. The update wrote
    // the texts in the opposite order, hence 5001, 5002 and then 5002, 5001.
    EXPECT_EQ(RunPython(R"(
import sys, xlrd
sheet = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)
print(sheet.nrows, [len(sheet.cell_value(r, c)) for r in (0, 1) for c in (1, 2)], sheet.cell_value(2999, 0))
)",
                        {path.string()}),
              "3000 [5001, 5002, 5002, 5001] row 2999\n");
}

// Both refusals are held against the bytes of the whole file, so even a rewrite with the same
// cells would count as a change.
TEST_F(UpdateTest, WhatCannotBeWrittenLeavesTheBookAsItWas) {
    const auto path = folder / "book.xls";
    WriteProductsBook(path, {{"\x05SummaryInformation", kProperties}});
    const auto before = ReadFile(path);
    const WriteStatus status = UpdateBook(path, {{"Missing", {{0, 0, false, "x", std::nullopt, {}}}}});
    EXPECT_FALSE(status);
    EXPECT_NE(status.error.find("Missing"), std::string::npos) << status.error;
    EXPECT_EQ(ReadFile(path), before);

    // The first cell of a formula that others share.
    BiffBook shared;
    shared.Global(0x0809, Beginning(0x0005));
    shared.Global(0x0085, Fields().U32(0).U8(0).U8(0).U8(1).U8(0).Narrow("S"));
    shared.Global(0x000A);
    shared.NewSheet();
    shared.Sheet(0x0809, Beginning(0x0010));
    shared.Sheet(0x0006, Fields().U16(0).U16(0).U16(0).F64(2).U16(0).U32(0).U16(0));
    // The shared formula covers rows 0 to 1 of column 0. Replacing cell 0, 0 would take away the
    // formula that the cell below depends on, so the update has to be refused.
    shared.Sheet(0x04BC, Fields().U16(0).U16(1).U8(0).U8(0).U16(0).U16(0));
    shared.Sheet(0x000A);
    const auto sharedPath = folder / "shared.xls";
    WriteCompound(sharedPath, {{"Workbook", shared.Stream()}});
    const auto sharedBefore = ReadFile(sharedPath);
    const WriteStatus refused = UpdateBook(sharedPath, {{"S", {{0, 0, false, "7", 7, {}}}}});
    EXPECT_NE(refused.error.find("other cells share"), std::string::npos) << refused.error;
    EXPECT_EQ(ReadFile(sharedPath), sharedBefore);
}

/// Where each record of the sheet that starts at offset lies, by type (the last of a type).
std::map<uint16_t, size_t> RecordPlaces(const std::vector<uint8_t>& stream, size_t offset) {
    // Looking up a type that did not occur through operator[] gives 0, so callers ask only for
    // records they know to be there.
    std::map<uint16_t, size_t> places;
    for (size_t at = offset; at + 4 <= stream.size();) {
        const auto type = static_cast<uint16_t>(stream[at] | stream[at + 1] << 8);
        places[type] = at;
        // The end record closes this part of the stream; going on would let records of the next
        // sheet overwrite the places found.
        if (type == 0x000A)
            break;
        // A record is a type and a length of two bytes each, low byte first, then the data. A
        // number cell with 14 bytes of data thus moves on by 18.
        at += 4 + static_cast<size_t>(stream[at + 2] | stream[at + 3] << 8);
    }
    return places;
}

// The top byte is widened to unsigned before its shift, since a value from 0x80 up would reach the
// sign bit of an int. The caller makes sure that four bytes are there.
uint32_t U32At(const std::vector<uint8_t>& bytes, size_t at) {
    return static_cast<uint32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16) |
           static_cast<uint32_t>(bytes[at + 3]) << 24;
}

// The index record of sheet B holds an absolute place in the stream. A longer text in sheet A
// makes the string table ahead of both sheets grow, so sheet B moves and its index must move by
// the same distance.
TEST_F(UpdateTest, TheIndexOfAnUnchangedSheetFollowsItWhenTheBookGrows) {
    BiffBook book;
    book.Global(0x0809, Beginning(0x0005));
    book.Global(0x0085, Fields().U32(0).U8(0).U8(0).U8(1).U8(0).Narrow("A"));
    book.Global(0x0085, Fields().U32(0).U8(0).U8(0).U8(1).U8(0).Narrow("B"));
    book.Global(0x00FC, Fields().U32(1).U32(1).String("text"));
    book.Global(0x000A);
    book.NewSheet();
    book.Sheet(0x0809, Beginning(0x0010));
    book.Sheet(0x00FD, Fields().U16(0).U16(0).U16(0).U32(0));
    book.Sheet(0x000A);
    book.NewSheet();
    book.Sheet(0x0809, Beginning(0x0010));
    book.Sheet(0x020B, Fields().U32(0).U32(0).U32(1).U32(0).U32(0)); // the place of its one DBCELL, below
    book.Sheet(0x0208, Fields().U16(0).U16(0).U16(1).U16(0xFF).U16(0).U16(0).U32(0x000F0100));
    book.Sheet(0x0203, Fields().U16(0).U16(0).U16(0).F64(5));
    book.Sheet(0x00D7, Fields().U32(20).U16(0));
    book.Sheet(0x000A);
    std::vector<uint8_t> stream = book.Stream();
    // RecordPlaces keeps the last record of a type, which is the one for sheet B; the 4 skips the
    // record header.
    const size_t sheetB = RecordPlaces(stream, 0)[0x0085] + 4; // the last BOUNDSHEET's offset field
    auto places = RecordPlaces(stream, U32At(stream, sheetB));
    const size_t dbCell = places[0x00D7];
    // The place can be filled in only now that the stream is laid out. It is the fifth 32-bit
    // field, 16 bytes into the data after the 4-byte header, and is stored low byte first.
    for (size_t i = 0; i < 4; ++i)
        stream[places[0x020B] + 4 + 16 + i] = static_cast<uint8_t>(dbCell >> (8 * i));
    const auto path = folder / "index.xls";
    WriteCompound(path, {{"Workbook", stream}});

    ASSERT_TRUE(UpdateBook(path, {{"A", {{0, 0, false, "a longer new text", std::nullopt, {}}}}}));
    const std::vector<uint8_t> written = StreamOf(path, {"Workbook"});
    const uint32_t moved = U32At(written, RecordPlaces(written, 0)[0x0085] + 4);
    places = RecordPlaces(written, moved);
    // Without this growth the index would still be right if nobody had touched it, and the next
    // check would prove nothing.
    EXPECT_GT(moved, U32At(stream, sheetB));
    EXPECT_EQ(U32At(written, places[0x020B] + 4 + 16), places[0x00D7]);
    const auto loaded = MustOpen(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetSheet(0).StringAt(0, 0), "a longer new text");
    EXPECT_EQ(loaded->GetSheet(1).NumberAt(0, 0), 5);
}

TEST_F(UpdateTest, XmlBooksOfOtherProgramsChangeWhereTheirCellsStand) {
    // The skip comes first here, because the input itself is made by Python.
    if (!HavePython())
        GTEST_SKIP() << "needs the books that python3 writes";
    // Every element prefixed, rows and cells without references, parts in unusual places (a book that
    // openpyxl does not read, before or after).
    const auto path = folder / "book.xlsx";
    // PythonBooks is shared by the whole run, so the update works on a copy.
    std::filesystem::copy_file(PythonBooks() / "handmade.xlsx", path);
    // The changed text holds an ampersand and angle brackets, which must be escaped in the XML to
    // read back the same. Column 1 is again listed before column 0.
    ASSERT_TRUE(UpdateBook(path, {{"First",
                                   {{1, 1, false, "changed & <kept>", std::nullopt, {}},
                                    {1, 0, false, "2500", 2500, {}},
                                    {3, 3, true, {}, {}, {}},
                                    {5, 1, false, "new", std::nullopt, 1}}}}));
    const auto book = MustOpen(path);
    ASSERT_TRUE(book);
    const Sheet& first = book->GetSheet(0);
    EXPECT_EQ(first.StringAt(0, 1), "rich text");
    EXPECT_DOUBLE_EQ(first.NumberAt(1, 0), 2500);
    EXPECT_EQ(first.StringAt(1, 1), "changed & <kept>");
    EXPECT_TRUE(first.IsDate(1, 2)); // the cell after the changed one keeps its place and format
    // Here a deleted cell is gone, unlike in the binary book above, where it stays as a blank.
    EXPECT_EQ(first.TypeAt(3, 3), CellType::Empty);
    // A cell without a reference gets its column from the cells before it, so the removal of
    // column 3 must not pull this one to the left.
    EXPECT_EQ(first.StringAt(3, 4), "inline rich");
    EXPECT_EQ(first.StringAt(5, 1), "new");
    // The last possible cell of the other sheet shows that the update left that sheet readable.
    EXPECT_EQ(book->GetSheet(1).StringAt(kMaxRows - 1, kMaxColumns - 1), "far");
}

} // namespace
} // namespace workbook::test
