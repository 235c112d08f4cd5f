/*
 * Inflates the parts of a zip package held in memory, through libzip and under size limits. Read
 * gathers what Stream hands out, Stream drains a Part, and Open makes that Part after checking the
 * sizes the package claims; Part::Read then checks what really arrives. The total over the parts
 * lives in the archive, and a Part sets it from the value it found when opened, so parts must be
 * read one after another, not interleaved.
 */
#include "container/ZipArchive.h"

#include "model/ReadError.h"

#include <algorithm>
#include <vector>
#include <zip.h>

namespace workbook {

namespace {
constexpr size_t kChunk = size_t{256} * 1024;
constexpr zip_uint64_t kRatioFloor = 1 << 20; // small parts may compress as well as they like
} // namespace

ZipArchive::ZipArchive(std::span<const std::byte> bytes, const ReadLimits& limits) : limits_(limits) {
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the bytes; it reads them in place, so they must outlive the
    // archive.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (source)
        archive_ = zip_open_from_source(source, ZIP_RDONLY, &error);
    // libzip takes over the source only when the open succeeds, so after a failed open it must be
    // freed here.
    if (!archive_) {
        if (source)
            zip_source_free(source);
        zip_error_fini(&error);
        throw ReadError("The file is not a readable workbook: its zip package is damaged");
    }
    zip_error_fini(&error);
}

ZipArchive::~ZipArchive() {
    zip_discard(archive_);
}

long long ZipArchive::Locate(const std::string& name) const {
    const std::string bare = !name.empty() && name[0] == '/' ? name.substr(1) : name;
    const zip_int64_t index = zip_name_locate(archive_, bare.c_str(), ZIP_FL_NOCASE);
    // "/xl/workbook.xml" is looked up as "xl/workbook.xml", then with a backslash; a name without
    // a slash would only repeat the first search.
    if (index >= 0 || bare.find('/') == std::string::npos)
        return index;
    // Some programs write their part names with backslashes.
    std::string backslashed = bare;
    std::replace(backslashed.begin(), backslashed.end(), '/', '\\');
    return zip_name_locate(archive_, backslashed.c_str(), ZIP_FL_NOCASE);
}

bool ZipArchive::Has(const std::string& name) const {
    return Locate(name) >= 0;
}

ZipArchive::Part ZipArchive::Open(const std::string& name) {
    const long long index = Locate(name);
    if (index < 0)
        throw ReadError("The workbook lacks its part " + name);
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &stat) != 0)
        throw ReadError("The workbook's part " + name + " is damaged");
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE)
        throw ReadError("The workbook is encrypted");
    const zip_uint64_t compressed = (stat.valid & ZIP_STAT_COMP_SIZE) ? stat.comp_size : 0;
    // A part whose compressed size is unknown gets a cap of 0 and so may not grow past
    // kRatioFloor.
    const zip_uint64_t ratioCap = compressed * limits_.maxCompressionRatio;
    if ((stat.valid & ZIP_STAT_SIZE) && TooLarge(stat.size, inflated_, ratioCap))
        throw ReadError("The workbook's part " + name + " inflates to an unreasonable size");
    zip_file_t* file = zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0);
    if (!file)
        throw ReadError("The workbook's part " + name + " cannot be opened");
    return Part(*this, name, file, ratioCap);
}

ZipArchive::Part::Part(ZipArchive& archive, std::string name, zip_file* file, unsigned long long ratioCap)
    : archive_(archive), name_(std::move(name)), file_(file), ratioCap_(ratioCap),
      before_(archive.inflated_) {}

ZipArchive::Part::~Part() {
    zip_fclose(file_);
}

// With a ratio limit of 100, a part of 3,000 compressed bytes has a cap of 300,000: it may still
// inflate to 900,000, which is below the floor of 1,048,576, but not to 2,000,000.
bool ZipArchive::TooLarge(unsigned long long size, unsigned long long before,
                          unsigned long long ratioCap) const {
    return size > limits_.maxPartBytes || before + size > limits_.maxInflatedBytes ||
           (size > kRatioFloor && size > ratioCap);
}

size_t ZipArchive::Part::Read(char* into, size_t room) {
    // libzip checks each part's checksum as its last bytes arrive: a damaged part fails here.
    const zip_int64_t got = room == 0 ? 0 : zip_fread(file_, into, room);
    if (got < 0)
        throw ReadError("The workbook's part " + name_ + " is damaged");
    total_ += static_cast<zip_uint64_t>(got);
    if (archive_.TooLarge(total_, before_, ratioCap_))
        throw ReadError("The workbook's part " + name_ + " inflates to an unreasonable size");
    // Set rather than added to, because total_ already counts this part's earlier pieces.
    archive_.inflated_ = before_ + total_;
    return static_cast<size_t>(got);
}

// The sink may have had pieces before a later one proves damaged, so its result counts only once
// this returns.
void ZipArchive::Stream(const std::string& name, const std::function<void(const char*, size_t)>& sink) {
    Part part = Open(name);
    std::vector<char> buffer(kChunk);
    while (const size_t got = part.Read(buffer.data(), buffer.size()))
        sink(buffer.data(), got);
}

std::string ZipArchive::Read(const std::string& name) {
    std::string text;
    Stream(name, [&](const char* data, size_t size) { text.append(data, size); });
    return text;
}

} // namespace workbook
