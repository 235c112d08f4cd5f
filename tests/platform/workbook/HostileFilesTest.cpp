/*
 * Gives the workbook reader damaged, mislabelled and unsupported books and expects a usable book
 * or an error text. The inputs are Python-made books, BookWriter files that are copied under
 * another ending or altered, and hand-built record streams from BiffBook. ExpectRefused checks one
 * file for a phrase in its message. ExpectDamageHandled changes random bytes many times over and
 * reads through whatever still loads.
 */
#include "BiffBuilder.h"
#include "TestFiles.h"
#include "workbook/api/Book.h"
#include "workbook/api/BookWriter.h"

#include <cstring>
#include <gtest/gtest.h>
#include <random>

namespace workbook::test {
namespace {

// Wants both no book and a message that contains the phrase. The checks are EXPECTs, so the files
// after a failing one are still tried.
void ExpectRefused(const std::filesystem::path& path, std::string_view message) {
    const LoadResult result = OpenBook(path);
    EXPECT_FALSE(result.book) << path;
    EXPECT_NE(result.error.find(message), std::string::npos) << path << ": " << result.error;
}

TEST(HostileFilesTest, XmlBooksThatCannotBeReadGetAMessage) {
    // The skip leaves the test at once, so it has to come before PythonBooks() is used.
    if (!HavePython())
        GTEST_SKIP() << "needs python3";
    const auto& books = PythonBooks();
    ExpectRefused(books / "bomb.xlsx", "unreasonable size");
    ExpectRefused(books / "entities.xlsx", "document type declaration");
    ExpectRefused(books / "malformed.xlsx", "not well-formed");
    ExpectRefused(books / "truncated.xlsx", "damaged");
    ExpectRefused(books / "garbage.xlsx", "damaged");
}

TEST(HostileFilesTest, BooksOfTheWrongKindGetAMessage) {
    ScratchFolder folder;
    ExpectRefused(folder / "missing.xlsx", "Cannot open");
    WriteFile(folder / "empty.xls", {});
    ExpectRefused(folder / "empty.xls", "empty");
    WriteFile(folder / "text.xls", {std::byte{'a'}, std::byte{'b'}, std::byte{'c'}});
    ExpectRefused(folder / "text.xls", "not an xls workbook");

    BookWriter writer(WriteFormat::Xml);
    SheetIndex sheet = 0;
    ASSERT_TRUE(writer.AddSheet("S", sheet));
    ASSERT_TRUE(writer.Save(folder / "xml.xlsx"));
    // The content stays xlsx and only the ending lies, so the message has to name the format found
    // inside. The binary book below is the reverse case.
    std::filesystem::copy_file(folder / "xml.xlsx", folder / "xml.xls");
    ExpectRefused(folder / "xml.xls", "it is in the xlsx format");
    BookWriter binary(WriteFormat::Binary);
    ASSERT_TRUE(binary.AddSheet("S", sheet));
    ASSERT_TRUE(binary.Save(folder / "binary.xls"));
    std::filesystem::copy_file(folder / "binary.xls", folder / "binary.xlsx");
    ExpectRefused(folder / "binary.xlsx", "binary xls format");

    // The two stream names are those of an encrypted xlsx package. Their bodies are a few
    // arbitrary bytes, so the refusal has to come without any decryption.
    WriteCompound(folder / "encrypted.xlsx",
                  {{"EncryptionInfo", {1, 2, 3, 4}}, {"EncryptedPackage", {5, 6}}});
    ExpectRefused(folder / "encrypted.xlsx", "encrypted");
}

// Globals of a binary book with a first record after BOF, and one sheet.
std::vector<uint8_t> BinaryStream(const std::vector<std::pair<uint16_t, Fields>>& extra,
                                  uint16_t version = 0x0600) {
    BiffBook book;
    // The extra records follow the BOF directly, so the reader meets them before the sheet list.
    book.Global(0x0809, Beginning(0x0005, version));
    for (const auto& [type, fields] : extra)
        book.Global(type, fields);
    book.Global(0x0085, Fields().U32(0).U8(0).U8(0).U8(1).U8(0).Narrow("S"));
    book.Global(0x000A);
    book.NewSheet();
    book.Sheet(0x0809, Beginning(0x0010, version));
    // The number 1 in cell A1, which the test of the oversized string count reads back.
    book.Sheet(0x0203, Fields().U16(0).U16(0).U16(0).F64(1));
    book.Sheet(0x000A);
    return book.Stream();
}

TEST(HostileFilesTest, BinaryBooksThatCannotBeReadGetAMessage) {
    ScratchFolder folder;
    // Record 0x002F is FILEPASS, whose presence marks the stream as encrypted; the rest of this
    // stream is plain.
    WriteCompound(folder / "encrypted.xls", {{"Workbook", BinaryStream({{0x002F, Fields().U16(1).U32(0)}})}});
    ExpectRefused(folder / "encrypted.xls", "encrypted");
    WriteCompound(folder / "old.xls", {{"Workbook", BinaryStream({}, 0x0500)}});
    ExpectRefused(folder / "old.xls", "older binary format");
    // Books of this older version normally name their stream "Book", so both names must lead to
    // the same message.
    WriteCompound(folder / "older.xls", {{"Book", BinaryStream({}, 0x0500)}});
    ExpectRefused(folder / "older.xls", "older binary format");
    // No compound file at all: the bytes start straight with a record header, type 0x0409 and
    // length 6.
    WriteFile(folder / "biff4.xls", {std::byte{0x09}, std::byte{0x04}, std::byte{6}, std::byte{0},
                                     std::byte{0}, std::byte{0}, std::byte{0x10}, std::byte{0}});
    ExpectRefused(folder / "biff4.xls", "older binary format");

    // A string table that promises four billion strings holds what it holds.
    WriteCompound(
        folder / "promises.xls",
        {{"Workbook", BinaryStream({{0x00FC, Fields().U32(0xFFFFFFFF).U32(0xFFFFFFFF).String("one")}})}});
    const auto promises = MustOpen(folder / "promises.xls");
    // An ASSERT, since the next line dereferences the book.
    ASSERT_TRUE(promises);
    EXPECT_DOUBLE_EQ(promises->GetSheet(0).NumberAt(0, 0), 1);

    // A string whose characters run past its record, a record past the stream, a sheet past the stream.
    WriteCompound(
        folder / "short.xls",
        {{"Workbook", BinaryStream({{0x00FC, Fields().U32(1).U32(1).U16(60000).U8(1).Narrow("ab")}})}});
    ExpectRefused(folder / "short.xls", "truncated or damaged");
    std::vector<uint8_t> cut = BinaryStream({});
    // The stream ends with an empty record of four header bytes; cutting three leaves a single
    // byte of that header.
    cut.resize(cut.size() - 3);
    WriteCompound(folder / "cut.xls", {{"Workbook", cut}});
    ExpectRefused(folder / "cut.xls", "truncated or damaged");
    BiffBook astray;
    astray.Global(0x0809, Beginning(0x0005));
    // No sheet is added, so Stream() has nothing to patch and the offset 0x7FFFFFFF reaches the
    // reader, far past the end.
    astray.Global(0x0085, Fields().U32(0x7FFFFFFF).U8(0).U8(0).U8(1).U8(0).Narrow("S"));
    astray.Global(0x000A);
    WriteCompound(folder / "astray.xls", {{"Workbook", astray.Stream()}});
    ExpectRefused(folder / "astray.xls", "damaged");
}

TEST(HostileFilesTest, ALoopingSectorChainIsRefused) {
    ScratchFolder folder;
    BookWriter writer(WriteFormat::Binary);
    SheetIndex sheet = 0;
    ASSERT_TRUE(writer.AddSheet("S", sheet));
    // So many distinct texts make the stream much longer than one sector, and the reader has to
    // follow the sector chain to get it all.
    for (uint32_t row = 0; row < 2000; ++row)
        ASSERT_TRUE(writer.WriteText(sheet, row, 0, "row " + std::to_string(row)));
    ASSERT_TRUE(writer.Save(folder / "book.xls"));
    std::vector<std::byte> bytes = ReadFile(folder / "book.xls");
    // Every entry of the first FAT sector points back to sector 0.
    uint32_t fatSector = 0;
    // The compound file header lists its FAT sectors from offset 0x4C; the first entry is the
    // number of the first one.
    std::memcpy(&fatSector, bytes.data() + 0x4C, 4);
    // The header fills 512 bytes and sectors of 512 follow, so sector 0 starts at 512 and sector 3
    // at 2048.
    const size_t fat = 512 + size_t{fatSector} * 512;
    ASSERT_LE(fat + 512, bytes.size());
    // 128 entries of four bytes fill the sector. Sector 0 now follows itself, so a chain that gets
    // there never meets an end mark.
    for (size_t i = 0; i < 128; ++i)
        std::memset(bytes.data() + fat + i * 4, 0, 4);
    WriteFile(folder / "loop.xls", bytes);
    ExpectRefused(folder / "loop.xls", "damaged");
}

} // namespace
} // namespace workbook::test

namespace workbook::test {
namespace {

// The original must not be empty, since positions are taken modulo its size.
void ExpectDamageHandled(const std::vector<std::byte>& original, BookFormat kind) {
    // The fixed seed gives the same damage on every run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        std::vector<std::byte> bytes = original;
        // One to eight bytes change per round: round 0 changes one, round 7 eight, round 8 one
        // again.
        const int flips = 1 + round % 8;
        for (int i = 0; i < flips; ++i)
            bytes[random() % bytes.size()] = static_cast<std::byte>(random());
        // Every tenth round also cuts the file at a random length, which may be zero.
        if (round % 10 == 0)
            bytes.resize(random() % bytes.size());
        const LoadResult result = LoadBook(bytes, kind);
        if (!result.book) {
            EXPECT_FALSE(result.error.empty());
            continue;
        }
        // A book that loads may still carry bad indices that only show on access, so each cell's
        // text, format and merge are read. The values are discarded; only getting through them
        // counts.
        for (size_t s = 0; s < result.book->SheetCount(); ++s) {
            const Sheet& read = result.book->GetSheet(s);
            for (const StoredCell& cell : read.Cells()) {
                (void)read.Text(cell);
                (void)read.FormatAt(cell.row, cell.column);
                (void)read.MergeAt(cell.row, cell.column);
            }
            (void)read.NamedRanges();
        }
    }
}

// Damage anywhere in a book gives a book or a message, never a crash (the tests run with sanitizers).
TEST(HostileFilesTest, RandomDamageNeverCrashes) {
    // Without python3 only this part is left out; the books made by BookWriter are still tried.
    if (HavePython())
        ExpectDamageHandled(ReadFile(PythonBooks() / "stored.xlsx"), BookFormat::Xml);
    ScratchFolder folder;
    for (const WriteFormat format : {WriteFormat::Binary, WriteFormat::Xml}) {
        BookWriter writer(format);
        SheetIndex sheet = 0;
        ASSERT_TRUE(writer.AddSheet("S", sheet));
        FormatSpec look;
        look.fillPattern = FillPattern::Solid;
        look.fillForeground = Rgb::FromHex(0xFF0000);
        const FormatIndex filled = writer.AddFormat(look);
        // The rows spread over seven columns and every third one, starting with row 0, is filled,
        // so the damage can also hit format records.
        for (uint32_t row = 0; row < 300; ++row)
            ASSERT_TRUE(writer.WriteText(sheet, row, static_cast<uint16_t>(row % 7),
                                         "text " + std::to_string(row),
                                         row % 3 ? std::nullopt : std::optional(filled)));
        // Both rounds write to the same name, which has no ending. That works because the kind is
        // passed along explicitly.
        const auto path = folder / "book";
        ASSERT_TRUE(writer.Save(path));
        ExpectDamageHandled(ReadFile(path),
                            format == WriteFormat::Binary ? BookFormat::Binary : BookFormat::Xml);
    }
}

} // namespace
} // namespace workbook::test
