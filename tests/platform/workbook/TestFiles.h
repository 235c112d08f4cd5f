#pragma once

#include "workbook/api/Book.h"

#include <filesystem>
#include <string>
#include <vector>

namespace workbook::test {

/// A folder of its own for one test, removed afterwards.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

/// Whether python3 with openpyxl and xlrd is there.
bool HavePython();

/// Runs a Python program with arguments; answers its standard output, or throws with its errors.
std::string RunPython(const std::string& program, const std::vector<std::string>& arguments = {});

/// The folder of the books that the test script writes, made once per run.
const std::filesystem::path& PythonBooks();

/// Opens a book and fails the test with the error when it does not load.
std::unique_ptr<Book> MustOpen(const std::filesystem::path& path);

std::vector<std::byte> ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::vector<std::byte>& bytes);

} // namespace workbook::test
