#include "host/api/IDFile.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string Describe(const std::filesystem::path& path, const char* what) {
    return std::string(what) + " \"" + path.generic_string() + "\": " + std::strerror(errno);
}

void SetError(FileError* error, std::string message) {
    if (error)
        error->message = std::move(message);
}

/// A name beside the target that no other writer picks at the same moment.
std::filesystem::path TemporaryBeside(const std::filesystem::path& target) {
    static std::mt19937_64 generator{std::random_device{}()};
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, ".%016llx.tmp", static_cast<unsigned long long>(generator()));
    std::filesystem::path temporary = target;
    temporary += suffix;
    return temporary;
}

/// Removes the temporaries that writes of the target left behind when they were killed before their
/// rename. One touched within the last minute may be another writer's at work, and stays.
void RemoveStaleTemporaries(const std::filesystem::path& target) {
    const std::string prefix = target.filename().string() + ".";
    std::error_code ignored;
    const auto cutoff = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(1);
    for (const auto& entry : std::filesystem::directory_iterator(
             target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path(), ignored)) {
        const std::string name = entry.path().filename().string();
        const bool temporary =
            name.size() == prefix.size() + 20 && name.starts_with(prefix) && name.ends_with(".tmp") &&
            name.find_first_not_of("0123456789abcdef", prefix.size()) == prefix.size() + 16;
        if (temporary && entry.is_regular_file(ignored) && entry.last_write_time(ignored) < cutoff)
            std::filesystem::remove(entry.path(), ignored);
    }
}

bool WriteAll(int descriptor, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = ::write(descriptor, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

IDFile::IDFile(const PMString& path) : path_(path.ToUTF8()) {}

PMString IDFile::GetPath() const {
    return PMString(path_.generic_string());
}

PMString IDFile::GetFileName() const {
    return PMString(path_.filename().generic_string());
}

bool IDFile::Exists() const {
    std::error_code ignored;
    return !path_.empty() && std::filesystem::exists(path_, ignored);
}

namespace FileUtils {

std::optional<std::string> ReadFile(const IDFile& file, FileError* error) {
    std::ifstream stream(file.path(), std::ios::binary);
    if (!stream) {
        SetError(error, Describe(file.path(), "Cannot open"));
        return std::nullopt;
    }
    std::error_code sizeError;
    const auto size = std::filesystem::file_size(file.path(), sizeError);
    std::string content;
    if (!sizeError)
        content.resize(static_cast<std::size_t>(size));
    stream.read(content.data(), static_cast<std::streamsize>(content.size()));
    if (static_cast<std::size_t>(stream.gcount()) != content.size()) {
        SetError(error, "The file \"" + file.path().generic_string() + "\" changed while it was read.");
        return std::nullopt;
    }
    // A file that grew since its size was taken is read to its end.
    char buffer[65536];
    while (stream.read(buffer, sizeof buffer) || stream.gcount() > 0)
        content.append(buffer, static_cast<std::size_t>(stream.gcount()));
    return content;
}

bool WriteFileAtomically(const IDFile& file, std::string_view content, FileError* error, FileAccess access) {
    RemoveStaleTemporaries(file.path());
    const mode_t othersBits = access == FileAccess::OwnerOnly ? mode_t{S_IRWXG | S_IRWXO} : mode_t{0};
    // The file being replaced keeps its permissions, and the new content is never readable by more
    // people than the old one was, not even while it is written.
    struct stat old {};
    const bool replacing = ::stat(file.path().c_str(), &old) == 0;
    const mode_t mode = replacing ? (old.st_mode & 07777 & ~othersBits)
                                  : (access == FileAccess::OwnerOnly ? mode_t{0600} : mode_t{0644});
    const std::filesystem::path temporary = TemporaryBeside(file.path());
    const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (descriptor < 0) {
        SetError(error, Describe(file.path(), "Cannot write"));
        return false;
    }
    // The umask narrowed what open made; a file system that keeps no modes leaves it so.
    if (replacing)
        ::fchmod(descriptor, mode);
    const bool written = WriteAll(descriptor, content) && ::fsync(descriptor) == 0;
    const std::string reason = written ? std::string() : Describe(file.path(), "Cannot write");
    if (::close(descriptor) != 0 || !written) {
        SetError(error, reason.empty() ? Describe(file.path(), "Cannot write") : reason);
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), file.path().c_str()) != 0) {
        SetError(error, Describe(file.path(), "Cannot replace"));
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

PMString IDFileToPMString(const IDFile& file) {
    return file.GetPath();
}

IDFile PMStringToSysFile(const PMString& path) {
    return IDFile(path);
}

} // namespace FileUtils
