#pragma once

#include "workbook/api/Book.h"

#include <cstddef>
#include <functional>
#include <span>
#include <string>

struct zip;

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
    /// Hands the part to sink piece by piece; throws ReadError when it is missing, damaged or too large.
    void Stream(const std::string& name, const std::function<void(const char*, size_t)>& sink);
    std::string Read(const std::string& name);

private:
    long long Locate(const std::string& name) const;

    zip* archive_ = nullptr;
    const ReadLimits& limits_;
    size_t inflated_ = 0;
};

} // namespace workbook
