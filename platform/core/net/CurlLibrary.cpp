/*
 * Opens libcurl at run time and looks up the functions the HTTP client calls. Get runs Open once
 * and hands out the same table from then on; a table is given out only when no function is missing
 * from it.
 */
#include "net/CurlLibrary.h"

#include <dlfcn.h>
#include <optional>

namespace core {
namespace {

/// The name that linking against libcurl records in the core.
constexpr const char* kLibraryName = "libcurl.so.4";

// The type of the target pointer decides the cast, so it must match the real signature: nothing
// checks it.
template <typename Function> bool Find(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(::dlsym(library, name));
    return function != nullptr;
}

std::optional<CurlLibrary> Open(std::string& error) {
    // RTLD_NOW resolves the library's functions here, so a missing one shows as a failed open and
    // not in the middle of a request.
    void* library = ::dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* reason = ::dlerror();
        error = reason ? reason : kLibraryName;
        return std::nullopt;
    }
    CurlLibrary curl{};
    const bool found = Find(library, "curl_easy_init", curl.easyInit) &&
                       Find(library, "curl_easy_cleanup", curl.easyCleanup) &&
                       Find(library, "curl_easy_setopt", curl.easySetOption) &&
                       Find(library, "curl_easy_perform", curl.easyPerform) &&
                       Find(library, "curl_easy_getinfo", curl.easyGetInfo) &&
                       Find(library, "curl_easy_strerror", curl.easyError) &&
                       Find(library, "curl_slist_append", curl.listAppend) &&
                       Find(library, "curl_slist_free_all", curl.listFreeAll);
    if (!found) {
        error = std::string(kLibraryName) + " lacks a function that the HTTP client calls.";
        ::dlclose(library);
        return std::nullopt;
    }
    // Kept open until the process ends, as the plug-ins are.
    return curl;
}

} // namespace

const CurlLibrary* CurlLibrary::Get(std::string& error) {
    // Declared before the library, whose initialiser fills it. A failed open isn't tried again:
    // later calls report the same reason.
    static std::string reason;
    static const std::optional<CurlLibrary> library = Open(reason);
    if (!library)
        error = reason;
    return library ? &*library : nullptr;
}

} // namespace core
