// Loads a book and turns every cell of every sheet into text, the way a data provider fills its records;
// prints the cell count, the seconds this took and the peak memory. The benchmark runs it, and also has
// it write the binary books it reads, since no other program here writes that format.
#include "workbook/api/Book.h"
#include "workbook/api/BookWriter.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {
int WriteBinaryBook(const char* path, uint32_t rows, uint16_t columns) {
    workbook::BookWriter writer(workbook::WriteFormat::Binary);
    workbook::SheetIndex sheet = 0;
    workbook::WriteStatus status = writer.AddSheet("Data", sheet);
    for (uint32_t row = 0; row < rows && status; ++row)
        for (uint16_t column = 0; column < columns && status; ++column)
            status = writer.WriteText(sheet, row, column,
                                      column % 2 ? std::to_string(row * 7 + column)
                                                 : "text " + std::to_string(row));
    if (status)
        status = writer.Save(path);
    if (!status)
        std::fprintf(stderr, "%s\n", status.error.c_str());
    return status ? 0 : 1;
}
} // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::string(argv[1]) == "write-xls")
        return WriteBinaryBook(argv[2], static_cast<uint32_t>(std::stoul(argv[3])),
                               static_cast<uint16_t>(std::stoul(argv[4])));
    if (argc != 2) {
        std::fprintf(stderr, "usage: workbook_load BOOK | workbook_load write-xls BOOK ROWS COLUMNS\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    const workbook::LoadResult loaded = workbook::OpenBook(argv[1]);
    if (!loaded.book) {
        std::fprintf(stderr, "%s\n", loaded.error.c_str());
        return 1;
    }
    std::vector<std::vector<std::string>> records;
    size_t cells = 0;
    char number[64];
    for (size_t s = 0; s < loaded.book->SheetCount(); ++s) {
        const workbook::Sheet& sheet = loaded.book->GetSheet(s);
        for (uint32_t row = sheet.FirstRow(); row < sheet.RowEnd(); ++row) {
            std::vector<std::string>& record = records.emplace_back();
            for (const workbook::StoredCell& cell : sheet.Row(row)) {
                ++cells;
                if (cell.type == workbook::CellType::String) {
                    record.emplace_back(sheet.Text(cell));
                } else if (cell.type == workbook::CellType::Number) {
                    std::snprintf(number, sizeof number, "%f", cell.number);
                    record.emplace_back(number);
                } else {
                    record.emplace_back();
                }
            }
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%zu %.4f %ld\n", cells, seconds, usage.ru_maxrss / 1024);
    return 0;
}
