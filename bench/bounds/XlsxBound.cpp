// The least that loading an xlsx workbook can cost: inflate every XML part of the package with libzip
// and run expat over it, with handlers that only count elements and bytes of text. Prints the counts.
//
//     bound_xlsx FILE.xlsx

#include <cstdio>
#include <cstring>
#include <expat.h>
#include <vector>
#include <zip.h>

namespace {

// Walks the package's entries once and feeds each XML part, inflated block by block through one
// buffer, to an expat parser of its own. The callbacks add to a single Counts, reached through
// expat's user data, so the totals span all parts. A part that fails while it is read or parsed
// ends the run before any count is printed.
struct Counts {
    unsigned long long elements = 0;
    unsigned long long textBytes = 0;
};

void XMLCALL StartElement(void* data, const XML_Char*, const XML_Char**) {
    ++static_cast<Counts*>(data)->elements;
}

// Expat may hand over one run of text in several calls, so the lengths are summed; they count
// bytes of UTF-8, not characters.
void XMLCALL Text(void* data, const XML_Char*, int length) {
    static_cast<Counts*>(data)->textBytes += static_cast<unsigned long long>(length);
}

// The length tests keep the subtraction inside the name and ask for something before the suffix:
// ".xml" (4) fails, "a.xml" (5) passes.
bool IsXml(const char* name) {
    const std::size_t length = std::strlen(name);
    return (length > 4 && std::strcmp(name + length - 4, ".xml") == 0) ||
           (length > 5 && std::strcmp(name + length - 5, ".rels") == 0);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bound_xlsx FILE.xlsx\n");
        return 2;
    }
    int error = 0;
    zip_t* archive = zip_open(argv[1], ZIP_RDONLY, &error);
    if (!archive) {
        std::fprintf(stderr, "%s: not a zip package (%d)\n", argv[1], error);
        return 1;
    }
    Counts counts;
    std::vector<char> buffer(1 << 16);
    const zip_int64_t entries = zip_get_num_entries(archive, 0);
    for (zip_int64_t index = 0; index < entries; ++index) {
        const char* name = zip_get_name(archive, static_cast<zip_uint64_t>(index), 0);
        if (!name || !IsXml(name))
            continue;
        zip_file_t* part = zip_fopen_index(archive, static_cast<zip_uint64_t>(index), 0);
        if (!part)
            continue;
        // An expat parser takes one document, so the next part needs a new one.
        XML_Parser parser = XML_ParserCreate(nullptr);
        XML_SetUserData(parser, &counts);
        XML_SetStartElementHandler(parser, StartElement);
        XML_SetCharacterDataHandler(parser, Text);
        bool ok = true;
        while (ok) {
            const zip_int64_t read = zip_fread(part, buffer.data(), buffer.size());
            if (read < 0) {
                ok = false;
                break;
            }
            // A read of 0 still goes to expat, as the final call: only then can it report a
            // document that stops short.
            ok = XML_Parse(parser, buffer.data(), static_cast<int>(read), read == 0) != XML_STATUS_ERROR;
            if (read == 0)
                break;
        }
        XML_ParserFree(parser);
        zip_fclose(part);
        if (!ok) {
            // The name belongs to the archive, so it is printed before zip_close.
            std::fprintf(stderr, "%s: %s does not read\n", argv[1], name);
            zip_close(archive);
            return 1;
        }
    }
    zip_close(archive);
    std::printf("%llu elements\n%llu\n", counts.elements, counts.textBytes);
    return 0;
}
