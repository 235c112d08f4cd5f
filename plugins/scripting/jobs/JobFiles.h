#pragma once
// The file work of the automation jobs: the host's clock, listings, moves that never overwrite and never
// leave a file half in two places, and the job log.

#include "host/api/IDFile.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace scripting::jobs {

/// The host's clock (the tests set it).
std::chrono::system_clock::time_point Now();

/// Every file under a folder, sub-folders included, in name order. Links are listed as files and never
/// followed.
std::vector<std::filesystem::path> ListFilesUnder(const std::filesystem::path& folder);
/// The entries of one folder, in name order.
std::vector<std::filesystem::path> ListEntries(const std::filesystem::path& folder);

/// The absolute path with ".", ".." and links of its existing part resolved.
std::filesystem::path Resolved(const std::filesystem::path& path);
/// Whether two paths name the same place (compared resolved, with case).
bool PathsEquivalent(const std::filesystem::path& first, const std::filesystem::path& second);
/// Whether the path is the folder or lies anywhere inside it (compared resolved).
bool IsInsideOrSame(const std::filesystem::path& path, const std::filesystem::path& folder);

/// Moves a file into a folder under its own name. Never replaces what is there; across file systems the
/// file is copied beside its new place, flushed, linked in and only then removed from the old one.
bool MoveFileInto(const std::filesystem::path& file, const std::filesystem::path& folder);

/// Records a failure of a job: on standard error (the host's error log) and, when it is on, the core's log.
void LogJobMessage(const std::string& text);
/// The text with "^1" (and "^2") replaced by the paths, as UTF-8.
std::string WithPaths(std::string text, const std::filesystem::path& first,
                      const std::filesystem::path& second = {});

} // namespace scripting::jobs
