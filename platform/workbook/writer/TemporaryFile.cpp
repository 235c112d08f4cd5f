/*
 * Creates a hidden, uniquely named file in the target's own folder and later renames it over the
 * target; sharing the folder keeps both on one file system, as rename needs. A non-empty path_
 * means that the file still has to be removed. MoveTo clears it after the rename, so the
 * destructor then has nothing to delete.
 */
#include "writer/TemporaryFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace workbook {

TemporaryFile::TemporaryFile(const std::filesystem::path& target) {
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    std::string name = target.filename().string();
    name.insert(0, 1, '.');
    name.append(".XXXXXX");
    std::string pattern = (folder / name).string();
    const int descriptor = mkstemp(pattern.data());
    if (descriptor < 0) {
        error_ = "Cannot create a file in " + folder.string() + ": " + std::strerror(errno);
        return;
    }
    close(descriptor);
    path_ = pattern;
    // mkstemp gives access to the owner alone, so the permissions are widened or copied here.
    TakePermissions(target);
}

TemporaryFile::~TemporaryFile() {
    if (!path_.empty())
        std::remove(path_.c_str());
}

void TemporaryFile::TakePermissions(const std::filesystem::path& target) const {
    std::error_code error;
    const auto existing = std::filesystem::status(target, error);
    if (!error && std::filesystem::exists(existing)) {
        chmod(path_.c_str(), static_cast<mode_t>(existing.permissions()) & 07777);
    } else {
        // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives
        // 0644.
        const mode_t mask = umask(0);
        umask(mask);
        chmod(path_.c_str(), 0666 & ~mask);
    }
}

WriteStatus TemporaryFile::MoveTo(const std::filesystem::path& target) {
    const int descriptor = open(path_.c_str(), O_RDONLY);
    // Synced before the rename, so that the target's name does not come to stand for content that
    // is not yet on the disk.
    const bool synced = descriptor >= 0 && fsync(descriptor) == 0;
    if (descriptor >= 0)
        close(descriptor);
    if (!synced)
        return {"Cannot write " + target.string() + ": " + std::strerror(errno), SaveFailure::Incomplete};
    std::error_code error;
    std::filesystem::rename(path_, target, error);
    if (error)
        return {"Cannot replace " + target.string() + ": " + error.message()};
    path_.clear();
    return {};
}

} // namespace workbook
