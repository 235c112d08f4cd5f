#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace workbook::test {

/// Little-endian fields of a record body.
class Fields {
public:
    Fields& U8(uint32_t value);
    Fields& U16(uint32_t value);
    Fields& U32(uint32_t value);
    Fields& F64(double value);
    /// Characters as single bytes (ASCII text) or as UTF-16 units.
    Fields& Narrow(const std::string& text);
    Fields& Wide(const std::u16string& text);
    /// A string with a 16-bit count and flags byte, narrow.
    Fields& String(const std::string& text);
    const std::vector<uint8_t>& Bytes() const { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};

/// The records of a workbook stream: the globals, then each sheet, with the sheets' places written into
/// the BOUNDSHEET records in order.
class BiffBook {
public:
    void Global(uint16_t type, const Fields& fields = {});
    void Global(uint16_t type, const std::vector<uint8_t>& bytes);
    /// Starts the records of the next sheet (its BOUNDSHEET must be among the globals).
    void NewSheet();
    void Sheet(uint16_t type, const Fields& fields = {});
    std::vector<uint8_t> Stream() const;

private:
    std::vector<std::pair<uint16_t, std::vector<uint8_t>>> globals_;
    std::vector<std::vector<std::pair<uint16_t, std::vector<uint8_t>>>> sheets_;
};

/// The BOF of BIFF8 globals (kind 0x0005) or of a worksheet (0x0010).
Fields Beginning(uint16_t kind, uint16_t version = 0x0600);

/// Writes a compound document of named streams; a name "storage/stream" puts one into a storage.
void WriteCompound(const std::filesystem::path& path,
                   const std::vector<std::pair<std::string, std::vector<uint8_t>>>& streams);

/// A binary book of two sheets: Products (Name, Price, Total; the prices in the number format "0.00",
/// a formula's cached result in C2, a record of several numbers in row 3) and Suppliers, with other
/// streams beside the workbook stream.
void WriteProductsBook(const std::filesystem::path& path,
                       const std::vector<std::pair<std::string, std::vector<uint8_t>>>& otherStreams = {});

} // namespace workbook::test
