#pragma once

#include "workbook/api/Book.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct _GsfInfile; // NOLINT(bugprone-reserved-identifier): libgsf's own name

namespace workbook {

/// The streams of a compound document (the container of the binary format) held in memory.
class CompoundFile {
public:
    CompoundFile(std::span<const std::byte> bytes, const ReadLimits& limits);
    ~CompoundFile();
    CompoundFile(const CompoundFile&) = delete;
    CompoundFile& operator=(const CompoundFile&) = delete;

    /// Whether a top-level stream of that name (compared without regard to case) exists.
    bool Has(const std::string& name) const;
    /// The whole stream; throws ReadError when it is damaged or larger than the file could hold.
    std::vector<std::byte> Read(const std::string& name) const;

private:
    int IndexOf(const std::string& name) const;

    _GsfInfile* root_ = nullptr;
    size_t fileSize_;
    const ReadLimits& limits_;
};

} // namespace workbook
