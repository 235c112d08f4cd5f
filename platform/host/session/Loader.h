#pragma once
// Loads plug-ins: every "*.so" of the given folders, in name order, each asked for its description.

#include "host/api/Registration.h"

#include <filesystem>
#include <string>
#include <vector>

namespace host {

class LoadedPlugIns {
public:
    LoadedPlugIns() = default;
    LoadedPlugIns(const LoadedPlugIns&) = delete;
    LoadedPlugIns& operator=(const LoadedPlugIns&) = delete;
    ~LoadedPlugIns();

    /// Loads and registers every plug-in of the folders. A file that is no plug-in is an error: the host
    /// does not start with half its plug-ins.
    void Load(const std::vector<std::filesystem::path>& folders);
    /// Runs each plug-in's start-up function, in load order.
    void StartUp() const;

    const std::vector<std::string>& Names() const { return names_; }

private:
    std::vector<void*> handles_;
    std::vector<const PlugInDescription*> descriptions_;
    std::vector<std::string> names_;
};

} // namespace host
