/*
 * Gives the workbook tests their scratch folders, raw file access and a bridge to Python. A
 * program passes through shell quoting into popen, and its output comes back as one string or ends
 * up in an exception. The books that Python makes are written on first demand into a folder that
 * lives until the process ends, so tests share them and must copy a book before changing it.
 */
#include "TestFiles.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <stdexcept>
#include <sys/wait.h>

namespace workbook::test {

namespace {
// Inside single quotes the shell expands nothing, so only the quote itself needs care: it closes
// the string, adds an escaped quote and opens the string again, which turns it's into 'it'\''s'.
std::string Quote(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}
} // namespace

ScratchFolder::ScratchFolder() {
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() / ("workbook-test-" + std::to_string(random()));
    std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

bool HavePython() {
    return std::string(WORKBOOK_PYTHON).size() > 0;
}

std::string RunPython(const std::string& program, const std::vector<std::string>& arguments) {
    std::string command = Quote(WORKBOOK_PYTHON) + " -c " + Quote(program);
    for (const std::string& argument : arguments)
        command += " " + Quote(argument);
    // Error output joins the same pipe, so a traceback lands in the exception thrown below.
    command += " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        throw std::runtime_error("cannot run python3");
    std::string output;
    std::array<char, 4096> buffer;
    for (size_t got; (got = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        output.append(buffer.data(), got);
    const int status = pclose(pipe);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("python3 failed: " + output);
    return output;
}

const std::filesystem::path& PythonBooks() {
    static ScratchFolder folder;
    static bool made = false;
    if (!made) {
        std::ifstream script(std::string(WORKBOOK_TEST_DIR) + "/make_books.py");
        const std::string text((std::istreambuf_iterator<char>(script)), std::istreambuf_iterator<char>());
        RunPython(text, {folder.Path().string()});
        // Set only after the script has succeeded: when RunPython throws, the next call tries
        // again.
        made = true;
    }
    return folder.Path();
}

std::unique_ptr<Book> MustOpen(const std::filesystem::path& path) {
    LoadResult result = OpenBook(path);
    // This check does not end the test, so a null book can be returned and callers assert on it.
    EXPECT_TRUE(result.book) << path << ": " << result.error;
    return std::move(result.book);
}

std::vector<std::byte> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::byte> out(bytes.size());
    std::memcpy(out.data(), bytes.data(), bytes.size());
    return out;
}

void WriteFile(const std::filesystem::path& path, const std::vector<std::byte>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

} // namespace workbook::test
