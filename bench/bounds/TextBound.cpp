// The least that loading a delimited UTF-8 text file can cost: read the file whole, split it into
// fields at commas and records at CR, LF or CR/LF (fields may be quoted, a doubled quote standing for
// one), and widen every field to UTF-16 into one buffer, with where each field ends. One thread and
// nothing else: no records, no checks beyond what the split needs. Prints the records after the header.
//
//     bound_text FILE.csv

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

std::vector<unsigned char> ReadWhole(const char* path) {
    std::vector<unsigned char> bytes;
    std::FILE* file = std::fopen(path, "rb");
    if (!file)
        return bytes;
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    std::fseek(file, 0, SEEK_SET);
    bytes.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
    if (std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size())
        bytes.clear();
    std::fclose(file);
    return bytes;
}

/// Widens the UTF-8 sequence at in; answers where it ends.
std::size_t Widen(const unsigned char* in, std::size_t at, std::size_t size, std::vector<char16_t>& out) {
    const unsigned lead = in[at];
    if (lead < 0x80) {
        out.push_back(static_cast<char16_t>(lead));
        return at + 1;
    }
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (at + length > size) {
        out.push_back(u'\uFFFD');
        return size;
    }
    std::uint32_t code = lead & (0x7FU >> length);
    for (std::size_t index = 1; index < length; ++index)
        code = (code << 6) | (in[at + index] & 0x3FU);
    if (code >= 0x10000) {
        code -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
    } else {
        out.push_back(static_cast<char16_t>(code));
    }
    return at + length;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bound_text FILE.csv\n");
        return 2;
    }
    const std::vector<unsigned char> bytes = ReadWhole(argv[1]);
    const unsigned char* in = bytes.data();
    const std::size_t size = bytes.size();
    std::vector<char16_t> text;
    text.reserve(size);
    std::vector<std::uint32_t> ends;
    std::size_t records = 0;
    std::size_t at = 0;
    while (at < size) {
        // One field.
        if (in[at] == '"') {
            ++at;
            while (at < size) {
                if (in[at] == '"') {
                    if (at + 1 < size && in[at + 1] == '"') {
                        text.push_back(u'"');
                        at += 2;
                        continue;
                    }
                    ++at;
                    break;
                }
                at = Widen(in, at, size, text);
            }
        }
        while (at < size && in[at] != ',' && in[at] != '\r' && in[at] != '\n')
            at = Widen(in, at, size, text);
        ends.push_back(static_cast<std::uint32_t>(text.size()));
        if (at == size) {
            ++records;
            break;
        }
        if (in[at] == ',') {
            ++at;
            continue;
        }
        // The end of a record.
        ++records;
        if (in[at] == '\r' && at + 1 < size && in[at + 1] == '\n')
            ++at;
        ++at;
    }
    std::printf("%zu fields\n%zu\n", ends.size(), records > 0 ? records - 1 : 0);
    return 0;
}
