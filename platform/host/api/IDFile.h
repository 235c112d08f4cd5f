#pragma once
// Files are named by UTF-8 paths with "/"; IDFile is a file or folder that may not exist yet.

#include "host/api/PMString.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QV_HOST_API IDFile {
public:
    IDFile() = default;
    explicit IDFile(std::filesystem::path path) : path_(std::move(path)) {}
    explicit IDFile(const PMString& path);

    const std::filesystem::path& path() const { return path_; }
    /// The path as text, with "/".
    PMString GetPath() const;
    /// The last part of the path.
    PMString GetFileName() const;
    bool empty() const { return path_.empty(); }
    bool Exists() const;
    bool operator==(const IDFile& other) const = default;

private:
    std::filesystem::path path_;
};

/// Why a file operation failed, in words for a person.
struct FileError {
    std::string message;
};

/// Who may read a file that is written: whoever its folder and the umask let, or its owner alone (a file
/// that may hold a secret, a token or a key).
enum class FileAccess { Shared, OwnerOnly };

namespace FileUtils {

/// The whole content of a file, or the reason it cannot be read.
QV_HOST_API std::optional<std::string> ReadFile(const IDFile& file, FileError* error = nullptr);
/// Replaces a file by writing a temporary one beside it, flushing it and renaming it over the old one,
/// so that the old file or the new one is whole whatever happens. A replaced file keeps its permissions;
/// an owner-only file is made with mode 0600 and never opened to others when it is replaced.
QV_HOST_API bool WriteFileAtomically(const IDFile& file, std::string_view content, FileError* error = nullptr,
                                     FileAccess access = FileAccess::Shared);
QV_HOST_API PMString IDFileToPMString(const IDFile& file);
QV_HOST_API IDFile PMStringToSysFile(const PMString& path);

} // namespace FileUtils
