#pragma once

#include "workbook/api/BookWriter.h"

#include <filesystem>
#include <string>

namespace workbook {

/// A file beside the target that becomes the target only when everything was written; it is removed
/// when it never does.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::filesystem::path& target);
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const std::string& Error() const { return error_; }
    const std::string& Path() const { return path_; }

    /// Gives the file the permissions of the target when it exists, else those of any new file.
    void TakePermissions(const std::filesystem::path& target) const;
    /// Puts the file's content on the disk, then renames it over the target.
    WriteStatus MoveTo(const std::filesystem::path& target);

private:
    std::string path_;
    std::string error_;
};

} // namespace workbook
