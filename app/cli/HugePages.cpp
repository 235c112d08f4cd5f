#include "HugePages.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

constexpr const char* kTunables = "GLIBC_TUNABLES";
constexpr const char* kHugePages = "glibc.malloc.hugetlb=1";

} // namespace

void StartAgainWithHugePages(char** argv) {
    const char* tunables = std::getenv(kTunables);
    const std::string current = tunables ? tunables : "";
    if (current.find("glibc.malloc.hugetlb") != std::string::npos)
        return;
    const std::string wanted = current.empty() ? kHugePages : current + ":" + kHugePages;
    if (::setenv(kTunables, wanted.c_str(), 1) != 0)
        return;
    ::execv("/proc/self/exe", argv);
    // Not started again: go on without huge pages, and leave the environment as it was.
    if (tunables) {
        ::setenv(kTunables, current.c_str(), 1);
    } else {
        ::unsetenv(kTunables);
    }
}
