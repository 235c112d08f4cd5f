#pragma once

#include "workbook/api/Book.h"

#include <cstddef>
#include <memory>
#include <span>
#include <string>

struct _GsfInfile; // NOLINT(bugprone-reserved-identifier): libgsf's own name
struct _GsfInput;  // NOLINT(bugprone-reserved-identifier): libgsf's own name

namespace workbook {

/// The bytes of one stream of a compound document. Where the stream's sectors follow one another in
/// the file, they are the file's own bytes, not copied; else the stream holds one copy. Either way they
/// stay valid while this lives and the file's bytes do.
class CompoundStream {
public:
    std::span<const std::byte> Bytes() const { return bytes_; }

private:
    friend class CompoundFile;
    struct Release {
        void operator()(_GsfInput* input) const;
    };
    std::unique_ptr<_GsfInput, Release> input_;
    std::span<const std::byte> bytes_;
};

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
    CompoundStream Read(const std::string& name) const;

private:
    int IndexOf(const std::string& name) const;

    _GsfInfile* root_ = nullptr;
    size_t fileSize_;
    const ReadLimits& limits_;
};

} // namespace workbook
