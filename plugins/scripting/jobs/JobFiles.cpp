#include "jobs/JobFiles.h"

#include "core/api/IQVUtilities.h"
#include "host/api/Session.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <numeric>
#include <random>
#include <unistd.h>

namespace scripting::jobs {

namespace fs = std::filesystem;

std::chrono::system_clock::time_point Now() {
    const ISession* session = GetExecutionContextSession();
    return session ? session->GetEnvironment().Now() : std::chrono::system_clock::now();
}

std::vector<fs::path> ListFilesUnder(const fs::path& folder) {
    // A watched folder is listed every two seconds and may hold thousands of files: the kind of each
    // entry comes from the listing itself, and the names are sorted as plain strings with every "/"
    // made a NUL, which no name holds. That sorts below every other byte, so the order is the paths'
    // own, component by component, without comparing paths.
    std::vector<fs::path> found;
    std::vector<std::string> keys;
    std::error_code error;
    fs::recursive_directory_iterator walk(folder, fs::directory_options::skip_permission_denied, error);
    for (const fs::recursive_directory_iterator end; !error && walk != end; walk.increment(error)) {
        const bool directory = !walk->is_symlink(error) && !error && walk->is_directory(error);
        if (!error && !directory) {
            found.push_back(walk->path());
            keys.push_back(found.back().native());
            std::replace(keys.back().begin(), keys.back().end(), '/', '\0');
        }
    }
    std::vector<std::size_t> order(found.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(),
              [&keys](std::size_t left, std::size_t right) { return keys[left] < keys[right]; });
    std::vector<fs::path> files;
    files.reserve(found.size());
    for (const std::size_t index : order)
        files.push_back(std::move(found[index]));
    return files;
}

std::vector<fs::path> ListEntries(const fs::path& folder) {
    std::vector<fs::path> entries;
    std::error_code error;
    for (fs::directory_iterator walk(folder, error), end; !error && walk != end; walk.increment(error))
        entries.push_back(walk->path());
    std::sort(entries.begin(), entries.end());
    return entries;
}

fs::path Resolved(const fs::path& path) {
    std::error_code error;
    fs::path resolved = fs::weakly_canonical(fs::absolute(path, error), error);
    return error ? fs::absolute(path).lexically_normal() : resolved;
}

bool PathsEquivalent(const fs::path& first, const fs::path& second) {
    return Resolved(first) == Resolved(second);
}

bool IsInsideOrSame(const fs::path& path, const fs::path& folder) {
    const fs::path inner = Resolved(path);
    const fs::path outer = Resolved(folder);
    auto part = inner.begin();
    for (auto each = outer.begin(); each != outer.end(); ++each, ++part) {
        if (each->empty() && std::next(each) == outer.end())
            break; // a trailing "/"
        if (part == inner.end() || *part != *each)
            return false;
    }
    return true;
}

namespace {

/// A hidden name in the folder for a copy on its way in, new each time: a copy that a stopped process
/// left behind never keeps that file from moving in later.
fs::path UniqueHiddenName(const fs::path& folder, const std::string& name) {
    static std::mt19937_64 generator{std::random_device{}()};
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%016llx.moving", static_cast<unsigned long long>(generator()));
    return folder / ("." + name + suffix);
}

/// Copies the file to a hidden name in the folder and flushes it; false (and nothing left) on failure.
bool CopyFlushed(const fs::path& from, const fs::path& temporary) {
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    const int out = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    bool copied = out >= 0;
    char buffer[1 << 16];
    while (copied) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got <= 0) {
            copied = got == 0;
            break;
        }
        for (ssize_t written = 0; copied && written < got;) {
            const ssize_t step = ::write(out, buffer + written, static_cast<size_t>(got - written));
            copied = step > 0;
            written += step > 0 ? step : 0;
        }
    }
    copied = copied && ::fsync(out) == 0;
    if (out >= 0)
        copied = ::close(out) == 0 && copied;
    ::close(in);
    if (!copied && out >= 0)
        ::unlink(temporary.c_str());
    return copied;
}

} // namespace

bool MoveFileInto(const fs::path& file, const fs::path& folder) {
    const fs::path target = folder / file.filename();
    if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno == EINVAL) {
        // A file system without the no-replace rename: a hard link refuses an existing name too.
        if (::link(file.c_str(), target.c_str()) != 0)
            return false;
        return ::unlink(file.c_str()) == 0;
    }
    if (errno != EXDEV)
        return false;
    std::error_code error;
    if (!fs::is_regular_file(fs::symlink_status(file, error)))
        return false;
    const fs::path temporary = UniqueHiddenName(folder, file.filename().string());
    if (!CopyFlushed(file, temporary))
        return false;
    // Until the old file goes, the file is whole in both places; never in neither.
    if (::link(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    ::unlink(temporary.c_str());
    return ::unlink(file.c_str()) == 0;
}

void LogJobMessage(const std::string& text) {
    std::cerr << "server: " << text << std::endl;
    if (const auto log = QueryUtils<IQVLogUtils>(); log && log->IsLoggingEnabled())
        log->LogLine(text + "\r\n");
}

std::string WithPaths(std::string text, const fs::path& first, const fs::path& second) {
    const auto replace = [&text](const std::string& mark, const std::string& value) {
        for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
            text.replace(at, mark.size(), value);
    };
    replace("^1", first.generic_string());
    replace("^2", second.generic_string());
    return text;
}

} // namespace scripting::jobs
