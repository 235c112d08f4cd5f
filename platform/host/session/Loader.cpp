/*
 * Finds the plug-in libraries in the given folders, loads and registers them, and later runs their
 * start-up functions. Load throws at the first folder or file that fails. StartUp is a separate
 * step, so no plug-in's start-up function runs before all of them are registered.
 */
#include "session/Loader.h"

#include "host/api/ObjectModel.h"

#include <algorithm>
#include <dlfcn.h>
#include <stdexcept>

namespace host {

LoadedPlugIns::~LoadedPlugIns() {
    // Handles are closed in the reverse of load order, so a later plug-in is closed before those
    // it may build on.
    for (auto handle = handles_.rbegin(); handle != handles_.rend(); ++handle)
        ::dlclose(*handle);
}

void LoadedPlugIns::Load(const std::vector<std::filesystem::path>& folders) {
    std::vector<std::filesystem::path> files;
    for (const auto& folder : folders) {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            if (entry.is_regular_file() && entry.path().extension() == ".so")
                files.push_back(entry.path());
        }
        if (error) {
            throw std::runtime_error("Cannot read the plug-in folder \"" + folder.generic_string() +
                                     "\": " + error.message());
        }
    }
    // Files of all folders are sorted together by file name alone, so the load order does not
    // depend on the folder or on how the file system lists entries.
    std::sort(files.begin(), files.end(),
              [](const auto& left, const auto& right) { return left.filename() < right.filename(); });
    // RTLD_NOW makes an unresolved symbol fail here, at load, instead of at some later call.
    // RTLD_LOCAL keeps a plug-in's symbols from being used to resolve those of the next.
    for (const auto& file : files) {
        // A plug-in stays in memory once loaded: its code may still be on the stack of a thread the
        // runtime keeps, and a host started again finds it as it was.
        void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (!handle) {
            throw std::runtime_error("Cannot load the plug-in \"" + file.generic_string() +
                                     "\": " + ::dlerror());
        }
        // Stored before the checks below, so the destructor closes the handle even when one of
        // them throws.
        handles_.push_back(handle);
        auto entry = reinterpret_cast<GetPlugInFunction>(::dlsym(handle, "GetPlugIn"));
        const PlugInDescription* description = entry ? entry() : nullptr;
        if (!description) {
            throw std::runtime_error("\"" + file.generic_string() +
                                     "\" is not a plug-in: it has no GetPlugIn.");
        }
        RegisterPlugIn(*description);
        // The pointer is kept, not a copy, so the description must live as long as this object.
        descriptions_.push_back(description);
        names_.emplace_back(description->name);
    }
}

void LoadedPlugIns::StartUp() const {
    for (const auto* description : descriptions_) {
        if (description->startUp)
            description->startUp();
    }
}

} // namespace host
