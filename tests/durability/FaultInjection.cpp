/*
 * Stands in for the C library's file calls within this process, so that a test can count them, die
 * at a chosen one or make it fail. Plan sets the mode and the number of the call, and Arm, which
 * must come after it, starts the counting; until then the replacements hand everything on to the
 * library. While armed, Strike numbers the calls that may change files. At the planned number it
 * either kills the process, in calls that move data after half of it, or has the replacement
 * report an error through errno. The count is never set back, so a process serves one plan.
 */
#include "FaultInjection.h"

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fault {
namespace {

// Count only numbers the calls, so that a later run can name one of them; None keeps Arm from
// having any effect.
enum class Mode { None, Count, Kill, Fail };

// Atomic, because file calls may come from several threads at once.
std::atomic<Mode> gMode{Mode::None};
std::atomic<bool> gArmed{false};
std::atomic<long> gCalls{0};
// Needs no atomic of its own: Plan writes it before Arm sets the flag that other threads read
// first. Calls are numbered from 1, so 0 matches none.
long gTarget = 0;
/// QUORVEL_FAULT_TRACE=1 names each call counted, to find the one a plan stops at.
const bool gTrace = std::getenv("QUORVEL_FAULT_TRACE") != nullptr;

enum class Verdict { Pass, Fail };

/// Counts a call; dies when it is the one planned for a kill, after LAST (the half of a write).
template <typename Last> Verdict Strike(const char* what, Last&& last) {
    // Calls made while disarmed get no number, so preparation does not shift the numbers of the
    // write.
    if (!gArmed.load())
        return Verdict::Pass;
    const long call = ++gCalls;
    if (gTrace)
        std::fprintf(stderr, "call %ld: %s\n", call, what);
    if (call != gTarget)
        return Verdict::Pass;
    if (gMode == Mode::Kill) {
        // Leaves the half-done state on disk before the process dies. SIGKILL cannot be caught, so
        // no destructor, exit handler or buffer flush runs after it.
        last();
        ::raise(SIGKILL);
    }
    return gMode == Mode::Fail ? Verdict::Fail : Verdict::Pass;
}
// For calls with no state halfway: a kill falls before the call has done anything.
Verdict Strike(const char* what) {
    return Strike(what, [] {});
}

// Sockets, pipes and terminals are left out, as their traffic changes no file and would make the
// numbers differ from run to run. A bad descriptor counts as no file.
bool IsFile(int descriptor) {
    struct stat status {};
    return ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
}

// An open for reading can change files too, if it may create or truncate: O_RDONLY with O_CREAT
// counts, O_RDONLY alone does not.
bool Writes(int flags) {
    return (flags & O_ACCMODE) != O_RDONLY || (flags & (O_CREAT | O_TRUNC)) != 0;
}

// Looks the name up behind this program in the load order, which gives the library's function. A
// plain call by name would come back to the replacement and never end.
template <typename Function> Function Real(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

} // namespace

void Plan(const std::string& plan) {
    // "kill:7" gives the kind "kill" and call 7; "count" has no colon, so the whole text is the
    // kind and the target is 0. A word not known here, such as "none", switches faults off.
    const auto colon = plan.find(':');
    const std::string kind = plan.substr(0, colon);
    gTarget = colon == std::string::npos ? 0 : std::stol(plan.substr(colon + 1));
    gMode = kind == "kill"    ? Mode::Kill
            : kind == "fail"  ? Mode::Fail
            : kind == "count" ? Mode::Count
                              : Mode::None;
}

void Arm() {
    gArmed = gMode != Mode::None;
}

void Disarm() {
    gArmed = false;
}

long Calls() {
    return gCalls;
}

} // namespace fault

// The calls taken over. Each carries the C library's name as its symbol; the names here differ so that
// they do not clash with the library's own declarations.
using fault::Strike;
using fault::Verdict;

// The assembler name has to stand on a declaration ahead of the definition, hence the list below.
// Default visibility lets shared libraries loaded into the process find these functions too.
#define QV_TAKE_OVER(name) __asm__(#name) __attribute__((visibility("default")))

extern "C" {

// Each signature must match the library's, as callers are compiled against that one. A further
// call that changes files needs a declaration here and a definition below to be counted.
int TakenOpen(const char* path, int flags, ...) QV_TAKE_OVER(open);
int TakenOpen64(const char* path, int flags, ...) QV_TAKE_OVER(open64);
int TakenOpenAt(int folder, const char* path, int flags, ...) QV_TAKE_OVER(openat);
int TakenOpenAt64(int folder, const char* path, int flags, ...) QV_TAKE_OVER(openat64);
FILE* TakenFopen(const char* path, const char* mode) QV_TAKE_OVER(fopen);
FILE* TakenFopen64(const char* path, const char* mode) QV_TAKE_OVER(fopen64);
ssize_t TakenWrite(int descriptor, const void* data, size_t size) QV_TAKE_OVER(write);
ssize_t TakenPwrite64(int descriptor, const void* data, size_t size, off_t at) QV_TAKE_OVER(pwrite64);
size_t TakenFwrite(const void* data, size_t size, size_t count, FILE* stream) QV_TAKE_OVER(fwrite);
int TakenFclose(FILE* stream) QV_TAKE_OVER(fclose);
int TakenFflush(FILE* stream) QV_TAKE_OVER(fflush);
int TakenFsync(int descriptor) QV_TAKE_OVER(fsync);
int TakenFtruncate(int descriptor, off_t size) QV_TAKE_OVER(ftruncate);
int TakenRename(const char* from, const char* to) QV_TAKE_OVER(rename);
int TakenRenameAt(int fromFolder, const char* from, int toFolder, const char* to) QV_TAKE_OVER(renameat);
int TakenRenameAt2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags)
    QV_TAKE_OVER(renameat2);
int TakenLink(const char* from, const char* to) QV_TAKE_OVER(link);
int TakenUnlink(const char* path) QV_TAKE_OVER(unlink);
int TakenUnlinkAt(int folder, const char* path, int flags) QV_TAKE_OVER(unlinkat);
int TakenRemove(const char* path) QV_TAKE_OVER(remove);
int TakenMkdir(const char* path, mode_t mode) QV_TAKE_OVER(mkdir);
int TakenRmdir(const char* path) QV_TAKE_OVER(rmdir);
ssize_t TakenCopyFileRange(int in, off64_t* inAt, int out, off64_t* outAt, size_t size, unsigned flags)
    QV_TAKE_OVER(copy_file_range);
ssize_t TakenSendfile(int out, int in, off_t* at, size_t size) QV_TAKE_OVER(sendfile);
ssize_t TakenSendfile64(int out, int in, off_t* at, size_t size) QV_TAKE_OVER(sendfile64);
}

namespace {

// Shared by the four open calls. The last arguments are what stands before the flags: the path, or
// the folder and the path.
template <typename Opener, typename... Arguments>
int OpenWith(Opener opener, int flags, va_list rest, Arguments... arguments) {
    const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? static_cast<mode_t>(va_arg(rest, int)) : 0;
    // Opens that only read are neither counted nor failed. A kill here comes before the real open,
    // so the file is not yet created or truncated.
    if (fault::Writes(flags) && Strike("open") == Verdict::Fail) {
        errno = EACCES;
        return -1;
    }
    return opener(arguments..., flags, mode);
}

int Failed(int error) {
    errno = error;
    return -1;
}

} // namespace

extern "C" {

int TakenOpen(const char* path, int flags, ...) {
    va_list rest;
    va_start(rest, flags);
    const int result = OpenWith(fault::Real<int (*)(const char*, int, ...)>("open"), flags, rest, path);
    va_end(rest);
    return result;
}
int TakenOpen64(const char* path, int flags, ...) {
    va_list rest;
    va_start(rest, flags);
    const int result = OpenWith(fault::Real<int (*)(const char*, int, ...)>("open64"), flags, rest, path);
    va_end(rest);
    return result;
}
int TakenOpenAt(int folder, const char* path, int flags, ...) {
    va_list rest;
    va_start(rest, flags);
    const int result =
        OpenWith(fault::Real<int (*)(int, const char*, int, ...)>("openat"), flags, rest, folder, path);
    va_end(rest);
    return result;
}
int TakenOpenAt64(int folder, const char* path, int flags, ...) {
    va_list rest;
    va_start(rest, flags);
    const int result =
        OpenWith(fault::Real<int (*)(int, const char*, int, ...)>("openat64"), flags, rest, folder, path);
    va_end(rest);
    return result;
}

static FILE* FopenWith(const char* name, const char* path, const char* mode) {
    // Any mode but "r" writes, and so do "r+" and "rb+", with the plus in second or third place.
    // The test of the second character keeps "r" from being read past its end.
    const bool writes = mode[0] != 'r' || mode[1] == '+' || (mode[1] && mode[2] == '+');
    if (writes && Strike("fopen") == Verdict::Fail) {
        errno = EACCES;
        return nullptr;
    }
    return fault::Real<FILE* (*)(const char*, const char*)>(name)(path, mode);
}
FILE* TakenFopen(const char* path, const char* mode) {
    return FopenWith("fopen", path, mode);
}
FILE* TakenFopen64(const char* path, const char* mode) {
    return FopenWith("fopen64", path, mode);
}

ssize_t TakenWrite(int descriptor, const void* data, size_t size) {
    static const auto real = fault::Real<ssize_t (*)(int, const void*, size_t)>("write");
    // The file test comes first, so writes to other descriptors take no number. A kill leaves half
    // of the data: of 5 bytes, 2 are written.
    if (fault::IsFile(descriptor) &&
        Strike("write", [&] { real(descriptor, data, size / 2); }) == Verdict::Fail)
        return Failed(ENOSPC);
    return real(descriptor, data, size);
}
ssize_t TakenPwrite64(int descriptor, const void* data, size_t size, off_t at) {
    static const auto real = fault::Real<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite64");
    if (fault::IsFile(descriptor) &&
        Strike("pwrite64", [&] { real(descriptor, data, size / 2, at); }) == Verdict::Fail)
        return Failed(ENOSPC);
    return real(descriptor, data, size, at);
}
size_t TakenFwrite(const void* data, size_t size, size_t count, FILE* stream) {
    static const auto real = fault::Real<size_t (*)(const void*, size_t, size_t, FILE*)>("fwrite");
    const int descriptor = stream ? ::fileno(stream) : -1;
    // Descriptors up to 2 are left out even when they lead to a file, so that redirected output
    // does not change the count.
    if (descriptor > 2 && fault::IsFile(descriptor) && Strike("fwrite", [&] {
                                                           // Half is reckoned in bytes, as it may fall inside
                                                           // an item. The flush is needed because a killed
                                                           // process loses its buffer; it goes through the
                                                           // replacement below, takes the number after the
                                                           // planned one and so passes.
                                                           real(data, 1, size * count / 2, stream);
                                                           ::fflush(stream);
                                                       }) == Verdict::Fail) {
        errno = ENOSPC;
        // Zero items is how fwrite reports an error, unlike the -1 of the other calls.
        return 0;
    }
    return real(data, size, count, stream);
}
int TakenFflush(FILE* stream) {
    static const auto real = fault::Real<int (*)(FILE*)>("fflush");
    // A null stream asks for every stream to be flushed; it has no descriptor of its own and
    // passes uncounted.
    const int descriptor = stream ? ::fileno(stream) : -1;
    if (descriptor > 2 && fault::IsFile(descriptor) && Strike("fflush") == Verdict::Fail)
        return Failed(ENOSPC);
    return real(stream);
}
int TakenFclose(FILE* stream) {
    static const auto real = fault::Real<int (*)(FILE*)>("fclose");
    const int descriptor = stream ? ::fileno(stream) : -1;
    // Closing a stream opened only for reading has nothing to write out, so it is not counted.
    if (descriptor > 2 && fault::IsFile(descriptor) &&
        (::fcntl(descriptor, F_GETFL) & O_ACCMODE) != O_RDONLY && Strike("fclose") == Verdict::Fail) {
        // The stream is closed even when failure is reported, as a caller may not use it again
        // after fclose. errno is set afterwards, since the real call may change it.
        real(stream);
        return Failed(ENOSPC);
    }
    return real(stream);
}
int TakenFsync(int descriptor) {
    // Counted for any descriptor, without the file test; the error is the one for a failed device.
    if (Strike("fsync") == Verdict::Fail)
        return Failed(EIO);
    return fault::Real<int (*)(int)>("fsync")(descriptor);
}
int TakenFtruncate(int descriptor, off_t size) {
    if (Strike("ftruncate") == Verdict::Fail)
        return Failed(ENOSPC);
    return fault::Real<int (*)(int, off_t)>("ftruncate")(descriptor, size);
}
int TakenRename(const char* from, const char* to) {
    // A kill falls before the rename, so the old name still stands and the target is untouched.
    if (Strike("rename") == Verdict::Fail)
        return Failed(EROFS);
    return fault::Real<int (*)(const char*, const char*)>("rename")(from, to);
}
int TakenRenameAt(int fromFolder, const char* from, int toFolder, const char* to) {
    if (Strike("renameat") == Verdict::Fail)
        return Failed(EROFS);
    return fault::Real<int (*)(int, const char*, int, const char*)>("renameat")(fromFolder, from, toFolder,
                                                                                to);
}
int TakenRenameAt2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags) {
    if (Strike("renameat2") == Verdict::Fail)
        return Failed(EROFS);
    return fault::Real<int (*)(int, const char*, int, const char*, unsigned)>("renameat2")(
        fromFolder, from, toFolder, to, flags);
}
int TakenLink(const char* from, const char* to) {
    if (Strike("link") == Verdict::Fail)
        return Failed(EROFS);
    return fault::Real<int (*)(const char*, const char*)>("link")(from, to);
}
int TakenUnlink(const char* path) {
    // A kill here leaves the file in place, which is how a move by copying can end with two
    // copies.
    if (Strike("unlink") == Verdict::Fail)
        return Failed(EROFS);
    return fault::Real<int (*)(const char*)>("unlink")(path);
}
int TakenUnlinkAt(int folder, const char* path, int flags) {
    if (Strike("unlinkat") == Verdict::Fail)
        return Failed(EROFS);
    return fault::Real<int (*)(int, const char*, int)>("unlinkat")(folder, path, flags);
}
int TakenRemove(const char* path) {
    if (Strike("remove") == Verdict::Fail)
        return Failed(EROFS);
    return fault::Real<int (*)(const char*)>("remove")(path);
}
int TakenMkdir(const char* path, mode_t mode) {
    if (Strike("mkdir") == Verdict::Fail)
        return Failed(EROFS);
    return fault::Real<int (*)(const char*, mode_t)>("mkdir")(path, mode);
}
int TakenRmdir(const char* path) {
    if (Strike("rmdir") == Verdict::Fail)
        return Failed(EROFS);
    return fault::Real<int (*)(const char*)>("rmdir")(path);
}
ssize_t TakenCopyFileRange(int in, off64_t* inAt, int out, off64_t* outAt, size_t size, unsigned flags) {
    static const auto real =
        fault::Real<ssize_t (*)(int, off64_t*, int, off64_t*, size_t, unsigned)>("copy_file_range");
    // A kill copies half of the requested size first, so the target is left incomplete.
    if (Strike("copyfilerange", [&] { real(in, inAt, out, outAt, size / 2, flags); }) == Verdict::Fail)
        return Failed(ENOSPC);
    return real(in, inAt, out, outAt, size, flags);
}
ssize_t TakenSendfile(int out, int in, off_t* at, size_t size) {
    static const auto real = fault::Real<ssize_t (*)(int, int, off_t*, size_t)>("sendfile");
    // Only the target is tested, as sendfile may also send a file to a socket, which changes no
    // file.
    if (fault::IsFile(out) && Strike("sendfile", [&] { real(out, in, at, size / 2); }) == Verdict::Fail)
        return Failed(ENOSPC);
    return real(out, in, at, size);
}
ssize_t TakenSendfile64(int out, int in, off_t* at, size_t size) {
    static const auto real = fault::Real<ssize_t (*)(int, int, off_t*, size_t)>("sendfile64");
    if (fault::IsFile(out) && Strike("sendfile64", [&] { real(out, in, at, size / 2); }) == Verdict::Fail)
        return Failed(ENOSPC);
    return real(out, in, at, size);
}
}
