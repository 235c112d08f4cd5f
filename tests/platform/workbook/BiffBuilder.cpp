/*
 * Builds binary workbook streams record by record and wraps them into compound files with libgsf.
 * Fields packs a record body, BiffBook collects the bodies with their types, and Stream() lays
 * them out and fills in where each sheet starts; WriteCompound then stores such bytes under a
 * stream name. WriteProductsBook goes through all of these steps for one fixed book. Record order
 * and contents are not checked, so a caller can also build broken books.
 */
#include "BiffBuilder.h"

#include <bit>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-utils.h>
#include <stdexcept>

namespace workbook::test {

// Keeps the low eight bits only. The wider methods rely on that: U16(0x1234) appends 34 12.
Fields& Fields::U8(uint32_t value) {
    bytes_.push_back(static_cast<uint8_t>(value));
    return *this;
}
Fields& Fields::U16(uint32_t value) {
    return U8(value).U8(value >> 8);
}
Fields& Fields::U32(uint32_t value) {
    return U16(value).U16(value >> 16);
}
Fields& Fields::F64(double value) {
    // The bit pattern goes out low half first: 12.5 is 0x4029000000000000 and ends in the bytes 29
    // 40.
    const auto bits = std::bit_cast<uint64_t>(value);
    return U32(static_cast<uint32_t>(bits)).U32(static_cast<uint32_t>(bits >> 32));
}
Fields& Fields::Narrow(const std::string& text) {
    for (const char c : text)
        U8(static_cast<unsigned char>(c));
    return *this;
}
Fields& Fields::Wide(const std::u16string& text) {
    for (const char16_t c : text)
        U16(c);
    return *this;
}
// "Chair" becomes 05 00, a zero flags byte and five letters. The count has 16 bits, so the text
// must not exceed 65535 bytes.
Fields& Fields::String(const std::string& text) {
    return U16(static_cast<uint32_t>(text.size())).U8(0).Narrow(text);
}

void BiffBook::Global(uint16_t type, const Fields& fields) {
    globals_.emplace_back(type, fields.Bytes());
}
void BiffBook::Global(uint16_t type, const std::vector<uint8_t>& bytes) {
    globals_.emplace_back(type, bytes);
}
void BiffBook::NewSheet() {
    sheets_.emplace_back();
}
// Adds to the latest sheet, so NewSheet must have been called before.
void BiffBook::Sheet(uint16_t type, const Fields& fields) {
    sheets_.back().emplace_back(type, fields.Bytes());
}

std::vector<uint8_t> BiffBook::Stream() const {
    std::vector<uint8_t> out;
    std::vector<size_t> places;
    auto put = [&](uint16_t type, const std::vector<uint8_t>& body) {
        // A BOUNDSHEET body begins with the sheet's offset. The record header takes four bytes, so
        // that field lies at out.size() + 4, noted here before anything is appended.
        if (type == 0x0085)
            places.push_back(out.size() + 4);
        out.push_back(static_cast<uint8_t>(type));
        out.push_back(static_cast<uint8_t>(type >> 8));
        // The length field has 16 bits, so a body must stay below 65536 bytes.
        out.push_back(static_cast<uint8_t>(body.size()));
        out.push_back(static_cast<uint8_t>(body.size() >> 8));
        out.insert(out.end(), body.begin(), body.end());
    };
    for (const auto& [type, body] : globals_)
        put(type, body);
    for (size_t i = 0; i < sheets_.size(); ++i) {
        // out.size() is the offset of the sheet's first record only until that record is appended,
        // so the patch comes first. A BOUNDSHEET without a sheet keeps the offset it was given,
        // and a sheet without a BOUNDSHEET is written but not pointed to.
        if (i < places.size())
            for (size_t b = 0; b < 4; ++b)
                out[places[i] + b] = static_cast<uint8_t>(out.size() >> (8 * b));
        for (const auto& [type, body] : sheets_[i])
            put(type, body);
    }
    return out;
}

// The version comes before the kind in the record, the reverse of the parameters. The body is 16
// bytes long.
Fields Beginning(uint16_t kind, uint16_t version) {
    return Fields().U16(version).U16(kind).U16(0x0DBB).U16(0x07CC).U32(0).U32(0x06);
}

void WriteCompound(const std::filesystem::path& path,
                   const std::vector<std::pair<std::string, std::vector<uint8_t>>>& streams) {
    gsf_init();
    GsfOutput* file = gsf_output_stdio_new(path.c_str(), nullptr);
    GsfOutfile* compound = file ? gsf_outfile_msole_new(file) : nullptr;
    if (!compound)
        throw std::runtime_error("cannot create " + path.string());
    for (const auto& [name, bytes] : streams) {
        // "storage/stream" puts the stream into a storage of its own.
        const size_t slash = name.find('/');
        GsfOutput* storage = slash == std::string::npos
                                 ? nullptr
                                 : gsf_outfile_new_child(compound, name.substr(0, slash).c_str(), TRUE);
        GsfOutfile* parent = storage ? GSF_OUTFILE(storage) : compound;
        // Without a slash, npos + 1 wraps to 0 and substr yields the whole name.
        GsfOutput* stream = gsf_outfile_new_child(parent, name.substr(slash + 1).c_str(), FALSE);
        gsf_output_write(stream, bytes.size(), bytes.data());
        // Closing goes from the inside out: stream, storage, then the compound, which writes its
        // own tables on closing.
        gsf_output_close(stream);
        g_object_unref(stream);
        if (storage) {
            gsf_output_close(storage);
            g_object_unref(storage);
        }
    }
    gsf_output_close(GSF_OUTPUT(compound));
    g_object_unref(compound);
    g_object_unref(file);
}

namespace {
// The 20-byte body of an XF record, for a style or for a cell.
Fields Format(uint16_t numberFormat, bool style) {
    return Fields()
        .U16(0)
        .U16(numberFormat)
        .U16(style ? 0xFFF5 : 0x0001)
        .U8(0x20)
        .U8(0)
        .U8(0)
        .U8(style ? 0xF4 : 0)
        .U32(0)
        .U32(0)
        .U16(0x20C0);
}

// The string is an index into the shared string table. Format 15 is the first cell format, after
// the fifteen style formats 0 to 14.
Fields Label(uint16_t row, uint16_t column, uint32_t string, uint16_t format = 15) {
    return Fields().U16(row).U16(column).U16(format).U32(string);
}

constexpr uint16_t kNumberFormat = 16; // "0.00"

} // namespace

void WriteProductsBook(const std::filesystem::path& path,
                       const std::vector<std::pair<std::string, std::vector<uint8_t>>>& otherStreams) {
    BiffBook book;
    book.Global(0x0809, Beginning(0x0005));
    book.Global(0x0042, Fields().U16(1200));
    book.Global(
        0x0031,
        Fields().U16(200).U16(0).U16(0x7FFF).U16(400).U16(0).U8(0).U8(2).U8(0).U8(0).U8(5).U8(0).Narrow(
            "Arial"));
    // Cells name formats by position: these take 0 to 14, the next two become 15 and
    // kNumberFormat. Another count here would shift both.
    for (int i = 0; i < 15; ++i)
        book.Global(0x00E0, Format(0, true));
    book.Global(0x00E0, Format(0, false));
    book.Global(0x00E0, Format(2, false));
    // The offset stays zero until Stream() fills it in. The 8 is the length of "Products" and must
    // change with the name.
    book.Global(0x0085, Fields().U32(0).U8(0).U8(0).U8(8).U8(0).Narrow("Products"));
    book.Global(0x0085, Fields().U32(0).U8(0).U8(0).U8(9).U8(0).Narrow("Suppliers"));
    Fields strings;
    // Total and distinct strings; both must match the list below, whose positions the Label calls
    // use, such as 3 for "Chair".
    strings.U32(8).U32(8);
    for (const char* text : {"Name", "Price", "Total", "Chair", "Table", "Lamp", "Supplier", "Acme"})
        strings.String(text);
    book.Global(0x00FC, strings);
    book.Global(0x000A);

    book.NewSheet();
    book.Sheet(0x0809, Beginning(0x0010));
    // The ends are exclusive: rows 0 to 3 and columns 0 to 2.
    book.Sheet(0x0200, Fields().U32(0).U32(4).U16(0).U16(3).U16(0));
    for (uint16_t column = 0; column < 3; ++column)
        book.Sheet(0x00FD, Label(0, column, column));
    book.Sheet(0x00FD, Label(1, 0, 3));
    book.Sheet(0x0203, Fields().U16(1).U16(1).U16(kNumberFormat).F64(12.5));
    // The formula itself is empty; only its cached result, 25, is there to be read.
    book.Sheet(0x0006, Fields().U16(1).U16(2).U16(15).F64(25).U16(0).U32(0).U16(0));
    book.Sheet(0x00FD, Label(2, 0, 4));
    // Two packed numbers in columns 1 and 2. Bit 1 marks an integer held in the upper 30 bits, so
    // 80 is stored as 80 << 2 | 2 = 322. The final 2 is the last column.
    book.Sheet(0x00BD,
               Fields().U16(2).U16(1).U16(kNumberFormat).U32(80 << 2 | 2).U16(15).U32(160 << 2 | 2).U16(2));
    book.Sheet(0x00FD, Label(3, 0, 5));
    book.Sheet(0x0203, Fields().U16(3).U16(1).U16(kNumberFormat).F64(25));
    book.Sheet(0x023E, Fields().U16(0x06B6).U16(0).U16(0).U16(0x40).U16(0).U16(0).U16(0).U32(0));
    book.Sheet(0x000A);

    book.NewSheet();
    book.Sheet(0x0809, Beginning(0x0010));
    book.Sheet(0x0200, Fields().U32(0).U32(2).U16(0).U16(1).U16(0));
    book.Sheet(0x00FD, Label(0, 0, 6));
    book.Sheet(0x00FD, Label(1, 0, 7));
    book.Sheet(0x000A);
    std::vector<std::pair<std::string, std::vector<uint8_t>>> streams{{"Workbook", book.Stream()}};
    streams.insert(streams.end(), otherStreams.begin(), otherStreams.end());
    WriteCompound(path, streams);
}

} // namespace workbook::test
