// A script reads a workbook through the Excel provider and saves its records back.
#include "host/api/Script.h"
#include "host/api/Session.h"
#include "support/TestEnvironment.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <unistd.h>

namespace {

// Each test gets a new host with the built plug-ins and an empty scratch folder. Python writes and
// inspects workbooks with openpyxl, and Run plays a script in the host and returns what it
// printed, so a saved file is judged by another reader than the one under test.
class ExcelScript : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side apart. Tests of one process
        // share the path, so the folder is wiped before and after each of them.
        folder_ = std::filesystem::temp_directory_path() / ("excel-script-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        host_ =
            std::make_unique<HostApplication>(environment_, HostOptions{{QUORVEL_BINARY_DIR "/plugins"}, {}});
        // The sink captures this, so TearDown has to replace it before the fixture goes away.
        SetScriptOutput([this](const std::string& text) { output_ += text; });
    }
    void TearDown() override {
        SetScriptOutput({});
        // Left to the member destructors, the host would outlive the folder that is deleted next.
        host_.reset();
        std::filesystem::remove_all(folder_);
    }

    // Forward slashes let the path stand inside a JavaScript string without escaping.
    std::string Path(const std::string& name) const { return (folder_ / name).generic_string(); }

    // Runs in folder_, so plain file names in the script meet the files that Path names. Only
    // standard output is returned; a nonzero exit is a non-fatal failure that shows the script.
    std::string Python(const std::string& script) const {
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk before Python starts.
        std::ofstream(folder_ / "script.py") << "import openpyxl\n" << script;
        const std::string command = "cd '" + folder_.string() + "' && /usr/bin/python3 script.py > out.txt";
        EXPECT_EQ(std::system(command.c_str()), 0) << script;
        std::stringstream content;
        content << std::ifstream(folder_ / "out.txt").rdbuf();
        return content.str();
    }

    // Clearing first means that the result holds the text of this run alone. An error the script
    // does not catch fails the test, but the output so far is still returned.
    std::string Run(const std::string& source) {
        output_.clear();
        const ScriptResult result = RunScriptText(source, "test.js", {});
        EXPECT_TRUE(result.succeeded) << result.error;
        return output_;
    }

    // Declared before host_, so it is built before the host that is given it and destroyed after
    // it.
    TestEnvironment environment_;
    std::filesystem::path folder_;
    std::unique_ptr<HostApplication> host_;
    std::string output_;
};

TEST_F(ExcelScript, AScriptReadsASheetRangeAndSavesTheRecords) {
    Python("from openpyxl.workbook.defined_name import DefinedName\n"
           "wb = openpyxl.Workbook(); ws = wb.active; ws.title = 'Cover'; ws['A1'] = 'cover'\n"
           "ws = wb.create_sheet('Prices')\n"
           "for row in (['Id', 'Name', 'Price'], [1, 'Chair', 12], [2, 'Table', 80], [3, 'Lamp', 25.5]):\n"
           "    ws.append(row)\n"
           "wb.defined_names.append(DefinedName('Goods', attr_text=\"Prices!$A$1:$C$4\"))\n"
           "wb.save('prices.xlsx')\n");
    const std::string path = Path("prices.xlsx");
    // The file is set last, when sheet and range are already known: setting it is what reads the
    // book, as the error cases further down show.
    const std::string output =
        Run("var s = app.dataSources.add('Prices', 'Excel');\n"
            "s.setOption('sheet', 'Prices'); s.setOption('range', 'Goods'); s.setOption('file', '" +
            path +
            "');\n"
            "print(s.getOption('sheet'), s.getOption('range'), s.fieldNames.join('|'), s.records.length);\n"
            "var price = s.records[1].fields.item('Price');\n"
            "print(price.content);\n"
            "price.content = '79';\n"
            "s.save();\n");
    // Goods spans four rows, and the first gives the field names, so three records remain. Records
    // count from 0: records[1] is Table with 80.
    EXPECT_EQ(output, "Prices Goods Id|Name|Price 3\n80\n");
    // The save changes the one cell: the other sheet stays, and so do the numbers.
    EXPECT_EQ(Python("import os\nwb = openpyxl.load_workbook('prices.xlsx')\n"
                     "print(wb.sheetnames, list(wb['Prices'].iter_rows(values_only=True)), "
                     "os.path.exists('prices.xlsx.bak'))\n"),
              "['Cover', 'Prices'] [('Id', 'Name', 'Price'), (1, 'Chair', 12), (2, 'Table', 79), "
              "(3, 'Lamp', 25.5)] False\n");
}

TEST_F(ExcelScript, AStoredSourceKeepsItsFileSheetAndRange) {
    Python("from openpyxl.workbook.defined_name import DefinedName\n"
           "wb = openpyxl.Workbook(); ws = wb.active; ws.title = 'Cover'\n"
           "ws = wb.create_sheet('Stock'); ws.append(['Item', 'Count']); ws.append(['Bolt', 4]); "
           "ws.append(['Nut', 9])\n"
           "wb.defined_names.append(DefinedName('First', attr_text=\"Stock!$A$1:$B$2\"))\n"
           "wb.save('stock.xlsx')\n");
    const std::filesystem::path workspace = folder_ / "workspace";
    // Without this reset the new host would be built while the old one is still alive, since the
    // assignment destroys the old one last.
    host_.reset();
    host_ = std::make_unique<HostApplication>(environment_,
                                              HostOptions{{QUORVEL_BINARY_DIR "/plugins"}, workspace});
    // The script never calls save(), so the settings have to reach the workspace without it.
    Run("var s = app.dataSources.add('Stock', 'Excel');\n"
        "s.setOption('sheet', 'Stock'); s.setOption('range', 'First'); s.setOption('ingoresinglecellrows', "
        "'true');\n"
        "s.setOption('file', '" +
        Path("stock.xlsx") + "');\n");
    // The second host gets the same workspace folder and no script that adds a source, so it can
    // know Stock only from what was stored.
    host_.reset();
    host_ = std::make_unique<HostApplication>(environment_,
                                              HostOptions{{QUORVEL_BINARY_DIR "/plugins"}, workspace});
    // First covers A1:B2, the header and Bolt. One record shows that the range was applied again;
    // the whole sheet would give two.
    EXPECT_EQ(Run("var s = app.dataSources.item('Stock');\n"
                  "print(s.getOption('sheet'), s.getOption('range'), s.getOption('ingoresinglecellrows'), "
                  "s.fieldNames.join('|'), s.records.length);\n"),
              "Stock First true Item|Count 1\n");
}

TEST_F(ExcelScript, ABookThatCannotBeReadReachesTheScriptAsAnError) {
    // The first four bytes are the signature that a ZIP package, and so an xlsx file, begins with;
    // what follows is no package.
    std::ofstream(folder_ / "broken.xlsx") << "PK\x03\x04 no workbook here";
    Python("wb = openpyxl.Workbook(); wb.active.title = 'Data'; wb.active.append(['a']); "
           "wb.save('plain.xlsx')\n");
    struct Case {
        const char* file;
        const char* range;
        const char* message;
    };
    // The second case sets no sheet, so the message names Data, the only sheet of the book.
    const Case cases[] = {
        {"broken.xlsx", "", "The file is not a readable workbook"},
        {"plain.xlsx", "Nowhere", "The sheet 'Data' has no range named 'Nowhere'."},
    };
    // Both cases run in one host, so each source is named after its file to keep the names
    // distinct.
    for (const Case& test : cases) {
        const std::string output = Run("var s = app.dataSources.add('" + std::string(test.file) +
                                       "', 'Excel');\n"
                                       "s.setOption('range', '" +
                                       test.range +
                                       "');\n"
                                       "try { s.setOption('file', '" +
                                       Path(test.file) +
                                       "'); print('read'); }\n"
                                       "catch (e) { print(e.message); }\n");
        // If no error were thrown the script would print "read", and the search for the message
        // would fail.
        EXPECT_NE(output.find(test.message), std::string::npos) << output;
    }
}

} // namespace
