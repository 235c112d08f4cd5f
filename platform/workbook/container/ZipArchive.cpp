#include "container/ZipArchive.h"

#include "model/ReadError.h"

#include <algorithm>
#include <memory>
#include <vector>
#include <zip.h>

namespace workbook {

namespace {
struct FileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
constexpr size_t kChunk = size_t{256} * 1024;
constexpr zip_uint64_t kRatioFloor = 1 << 20; // small parts may compress as well as they like
} // namespace

ZipArchive::ZipArchive(std::span<const std::byte> bytes, const ReadLimits& limits) : limits_(limits) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (source)
        archive_ = zip_open_from_source(source, ZIP_RDONLY, &error);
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

void ZipArchive::Stream(const std::string& name, const std::function<void(const char*, size_t)>& sink) {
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
    const zip_uint64_t ratioCap = compressed * limits_.maxCompressionRatio;
    auto tooLarge = [&](zip_uint64_t size) {
        return size > limits_.maxPartBytes || inflated_ + size > limits_.maxInflatedBytes ||
               (size > kRatioFloor && size > ratioCap);
    };
    if ((stat.valid & ZIP_STAT_SIZE) && tooLarge(stat.size))
        throw ReadError("The workbook's part " + name + " inflates to an unreasonable size");
    std::unique_ptr<zip_file_t, FileCloser> file(
        zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0));
    if (!file)
        throw ReadError("The workbook's part " + name + " cannot be opened");
    std::vector<char> buffer(kChunk);
    zip_uint64_t total = 0;
    for (;;) {
        const zip_int64_t got = zip_fread(file.get(), buffer.data(), buffer.size());
        if (got < 0)
            throw ReadError("The workbook's part " + name + " is damaged");
        if (got == 0)
            break;
        total += static_cast<zip_uint64_t>(got);
        if (tooLarge(total))
            throw ReadError("The workbook's part " + name + " inflates to an unreasonable size");
        sink(buffer.data(), static_cast<size_t>(got));
    }
    inflated_ += total;
}

std::string ZipArchive::Read(const std::string& name) {
    std::string text;
    Stream(name, [&](const char* data, size_t size) { text.append(data, size); });
    return text;
}

} // namespace workbook
