#pragma once

#include "workbook/api/Book.h"

#include <cstddef>
#include <functional>
#include <span>
#include <string>

struct zip;
struct zip_file;

namespace workbook {

/// The parts of a zip package held in memory. Every part is inflated in pieces and counted as it comes,
/// so a part that claims one size and inflates to another cannot run away with memory or time.
class ZipArchive {
public:
    ZipArchive(std::span<const std::byte> bytes, const ReadLimits& limits);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    /// Part names are compared without regard to case and without a leading "/".
    bool Has(const std::string& name) const;
    /// One part as it inflates, read into the caller's own buffer: a reader that keeps an unfinished
    /// piece at the front of its buffer need copy nothing else.
    class Part {
    public:
        Part(const Part&) = delete;
        Part& operator=(const Part&) = delete;
        ~Part();
        /// Fills up to room bytes; 0 at the end of the part. Throws ReadError when it is damaged or
        /// too large.
        size_t Read(char* into, size_t room);

    private:
        friend class ZipArchive;
        Part(ZipArchive& archive, std::string name, zip_file* file, unsigned long long ratioCap);

        ZipArchive& archive_;
        std::string name_;
        zip_file* file_;
        unsigned long long ratioCap_;
        unsigned long long before_; // what the parts read earlier inflated to
        unsigned long long total_ = 0;
    };

    /// Opens a part for reading; throws ReadError when it is missing, encrypted or claims too large a size.
    Part Open(const std::string& name);
    /// Hands the part to sink piece by piece; throws ReadError when it is missing, damaged or too large.
    void Stream(const std::string& name, const std::function<void(const char*, size_t)>& sink);
    std::string Read(const std::string& name);

private:
    long long Locate(const std::string& name) const;
    bool TooLarge(unsigned long long size, unsigned long long before, unsigned long long ratioCap) const;

    zip* archive_ = nullptr;
    const ReadLimits& limits_;
    size_t inflated_ = 0;
};

} // namespace workbook
