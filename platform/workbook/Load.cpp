#include "container/CompoundFile.h"
#include "model/ReadError.h"
#include "workbook/api/Book.h"
#include "xls/XlsReader.h"
#include "xlsx/XlsxReader.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <new>

namespace workbook {

namespace {
constexpr std::array<uint8_t, 8> kCompoundSignature{0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

bool StartsWith(std::span<const std::byte> bytes, std::span<const uint8_t> prefix) {
    return bytes.size() >= prefix.size() && std::memcmp(bytes.data(), prefix.data(), prefix.size()) == 0;
}

bool IsZip(std::span<const std::byte> bytes) {
    static constexpr std::array<uint8_t, 4> kLocal{'P', 'K', 3, 4}, kEmpty{'P', 'K', 5, 6};
    return StartsWith(bytes, kLocal) || StartsWith(bytes, kEmpty);
}

// The BOF records of the versions before the compound document: they stand at the very start.
bool IsOldBinary(std::span<const std::byte> bytes) {
    if (bytes.size() < 4)
        return false;
    const auto first = static_cast<uint8_t>(bytes[0]), second = static_cast<uint8_t>(bytes[1]);
    return first == 0x09 && (second == 0x00 || second == 0x02 || second == 0x04 || second == 0x08);
}

std::unique_ptr<Book> Read(std::span<const std::byte> bytes, BookFormat format, const ReadLimits& limits) {
    if (bytes.empty())
        throw ReadError("The file is empty");
    if (bytes.size() > limits.maxInputBytes)
        throw ReadError("The file is too large to be read as a workbook");
    const bool compound = StartsWith(bytes, kCompoundSignature);
    if (format == BookFormat::Xml) {
        if (compound) {
            // Password-protected books of the XML format are stored in a compound document.
            const CompoundFile file(bytes, limits);
            if (file.Has("EncryptedPackage"))
                throw ReadError("The workbook is encrypted with a password, which is not supported");
            throw ReadError("The file is not an xlsx workbook: it is in the binary xls format");
        }
        if (!IsZip(bytes))
            throw ReadError("The file is not an xlsx workbook");
        return ReadXlsx(bytes, limits);
    }
    if (IsZip(bytes))
        throw ReadError("The file is not an xls workbook: it is in the xlsx format");
    if (!compound) {
        if (IsOldBinary(bytes))
            throw ReadError("The workbook is in an older binary format, which is not supported");
        throw ReadError("The file is not an xls workbook");
    }
    return ReadXls(bytes, limits);
}
} // namespace

BookFormat FormatForPath(std::string_view path) {
    std::string upper(path);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper.find(".XLSX") != std::string::npos || upper.find(".XLSM") != std::string::npos
               ? BookFormat::Xml
               : BookFormat::Binary;
}

LoadResult LoadBook(std::span<const std::byte> bytes, BookFormat format, const ReadLimits& limits) {
    LoadResult result;
    try {
        result.book = Read(bytes, format, limits);
    } catch (const ReadError& error) {
        result.error = error.what();
    } catch (const std::bad_alloc&) {
        result.error = "The workbook is too large to be read into memory";
    } catch (const std::exception& error) {
        result.error = std::string("The workbook cannot be read: ") + error.what();
    }
    return result;
}

LoadResult OpenBook(const std::filesystem::path& path, const ReadLimits& limits) {
    LoadResult result;
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error) {
        result.error = "Cannot open the file " + path.string() + ": " + error.message();
        return result;
    }
    if (size > limits.maxInputBytes) {
        result.error = "The file " + path.string() + " is too large to be read as a workbook";
        return result;
    }
    std::vector<std::byte> bytes;
    try {
        bytes.resize(static_cast<size_t>(size));
    } catch (const std::bad_alloc&) {
        result.error = "The file " + path.string() + " is too large to be read into memory";
        return result;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        result.error = "Cannot read the file " + path.string();
        return result;
    }
    return LoadBook(bytes, FormatForPath(path.string()), limits);
}

} // namespace workbook
