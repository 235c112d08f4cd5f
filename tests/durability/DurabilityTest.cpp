// Each kind of file write, killed at every call through which it changes files and, in another run,
// failed at that call as on a full disk or a read-only folder: afterwards every file is whole, as it
// was before the write or as the write made it, and a dropped file is whole in one of its job's four
// folders. A child process (this program again) does the write; the test reads what it leaves.
#include "FaultInjection.h"
#include "core/api/IQVDataProvider.h"
#include "core/api/IQVFieldList.h"
#include "core/api/IQVRecordSet.h"
#include "host/api/InstallationSettings.h"
#include "host/api/ObjectModel.h"
#include "host/api/Script.h"
#include "host/api/Session.h"
#include "scripting/api/IQVManageServerScripts.h"
#include "support/TestEnvironment.h"
#include "textfeed/api/TextfeedIDs.h"
#include "workbook/api/Book.h"
#include "workbook/api/BookWriter.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <httplib.h>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The presence of this variable makes the program act as the child; its value names the operation
// to run.
constexpr const char* kChildVariable = "QUORVEL_DURABILITY_CHILD";

// A file that cannot be opened reads as a marker, so that being absent is a state of its own and
// differs from being empty.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return "<absent>";
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// Creates the missing parent folders and replaces a file that is already there.
void Put(const fs::path& path, const std::string& content) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

// Makes a script string literal without escaping, so the path must not contain a single quote.
std::string Quote(const fs::path& path) {
    return "'" + path.generic_string() + "'";
}

/// Where the cross-device variant keeps its processing and processed folders: another file system.
fs::path OtherDevice(const fs::path& folder) {
    // The last part of the path is kept, so /tmp/durability-4711-x becomes
    // /dev/shm/durability-4711-x and each test has its own folder there as well.
    return fs::path("/dev/shm") / folder.filename();
}

/// The files a watched folder is given.
const std::map<std::string, std::string> kDropped{
    {"order.job", "the trigger"}, {"a.dat", std::string(100000, 'a')}, {"b.dat", "bbb"}};

// ---- What the child does ----

struct Child {
    // Has to be set before Start or CreateSource, which build their paths from it.
    fs::path folder;
    TestEnvironment environment;
    // Declared after the environment it refers to, so that it is destroyed first; RunChild also
    // resets it by hand, since it leaves without running destructors.
    std::unique_ptr<HostApplication> host;

    void Start(bool withWorkspace) {
        // Every child starts its clock at the same moment, so that files from separate runs can be
        // compared with each other.
        environment.now = std::chrono::system_clock::from_time_t(1715169600);
        host = std::make_unique<HostApplication>(
            environment,
            HostOptions{{fs::path(QUORVEL_BINARY_DIR) / "plugins"},
                        withWorkspace ? std::optional<fs::path>(folder / "workspace") : std::nullopt});
    }
    // The error goes to stderr, where it shows up in the test's output; the result lets a write
    // step tell RunChild that it failed.
    bool Run(const std::string& source) {
        const ScriptResult result = RunScriptText(source, "child.js", {});
        if (!result.succeeded)
            std::fprintf(stderr, "%s\n", result.error.c_str());
        return result.succeeded;
    }
    // Moves the test clock instead of sleeping: Idle(3) advances it by 6000 milliseconds in three
    // steps, with a round of idle tasks after each.
    void Idle(int times) {
        for (int each = 0; each < times; ++each) {
            environment.Advance(std::chrono::milliseconds(2000));
            host->RunIdleTasks();
        }
    }
    std::string CreateSource(const std::string& name) const {
        return "app.quorvel.createTextDataSource('" + name + "', " + Quote(folder / (name + ".csv")) +
               ", ',', 'LF', '', 'UTF-8');";
    }
};

/// A loopback script server with one changed and one new script.
class ScriptServer {
public:
    // The list puts a.js into category 1, named Layout, and b.js into category 0, which has no
    // name. That is why the operation expects a.js in a Layout folder and b.js directly under
    // Sample Scripts.
    ScriptServer() {
        server_.Post("/dam/access/get_script_file_info",
                     [](const httplib::Request&, httplib::Response& answer) {
                         answer.set_content(R"({"scriptfiles": [{"filename": "a.js", "category_id": 1},)"
                                            R"( {"filename": "b.js", "category_id": 0}],)"
                                            R"( "categories": [{"id": 1, "name": "Layout"}]})",
                                            "application/json");
                     });
        server_.Post(R"(/dam/access/script_file_download/(.+))",
                     [](const httplib::Request& request, httplib::Response& answer) {
                         answer.set_content(request.matches[1] == "a.js" ? "print('new a');" : "print('b');",
                                            "application/octet-stream");
                     });
        // The port is bound before the thread starts, so Address is valid as soon as the
        // constructor returns.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~ScriptServer() {
        // Stopping the server ends the listening call, without which the join would wait for ever.
        server_.stop();
        thread_.join();
    }
    // The thread holds a pointer to this object, so it must be neither copied nor moved.
    ScriptServer(const ScriptServer&) = delete;
    ScriptServer& operator=(const ScriptServer&) = delete;
    std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

// One kind of write, cut into steps so that only the last runs with faults armed. An empty file
// list marks a watched folder, where the test looks for whole copies of the dropped files instead
// of comparing states.
struct Operation {
    /// Writes the files the child starts from (parent side).
    std::function<void(const fs::path&)> seed;
    /// Starts the host and brings it to the write (child side, not armed).
    std::function<void(Child&)> prepare;
    /// The write (child side, armed); false when it reported a failure.
    std::function<bool(Child&)> write;
    /// The files whose state is compared, relative to the folder.
    std::vector<std::string> files;
};

/// A book's sheets and cells as text: the same content compares equal, whenever it was written.
std::string BookContent(const fs::path& path) {
    if (!fs::exists(path))
        return "<absent>";
    const workbook::LoadResult loaded = workbook::OpenBook(path);
    // A book cut off halfway gives this marker, which matches neither the old nor the new content
    // and so fails the comparison.
    if (!loaded.book)
        return "<unreadable>";
    std::string text;
    for (size_t index = 0; index < loaded.book->SheetCount(); ++index) {
        const workbook::Sheet& sheet = loaded.book->GetSheet(index);
        for (const workbook::StoredCell& cell : sheet.Cells())
            text += std::to_string(cell.row) + "," + std::to_string(cell.column) + "=" +
                    std::string(sheet.Text(cell)) + ";";
        // The mark ends each sheet, so that an added or lost empty sheet changes the text too.
        text += "|";
    }
    return text;
}

// The path's extension decides the format, so the same rows serve for both kinds of workbook.
void WriteBook(const fs::path& path) {
    workbook::BookWriter writer(workbook::WriteFormatForPath(path));
    workbook::SheetIndex sheet = 0;
    writer.AddSheet("Prices", sheet);
    const char* rows[][2] = {{"Name", "Price"}, {"Chair", "12"}, {"Lamp", "25"}};
    for (uint32_t row = 0; row < 3; ++row)
        for (uint16_t column = 0; column < 2; ++column)
            writer.WriteText(sheet, row, column, rows[row][column]);
    ASSERT_TRUE(writer.Save(path));
}

// The first file is for the source that exists before the write, the second for the source that
// the workspace write adds.
void SeedTexts(const fs::path& folder) {
    Put(folder / "a.csv", "SKU,Name\n1,Apple\n2,Pear\n");
    Put(folder / "b.csv", "SKU,Name\n3,Plum\n");
}

/// Watches the drop folder and waits until the files are about to be taken.
void PrepareWatch(Child& child, const fs::path& processing, const fs::path& processed) {
    child.Start(false);
    const fs::path& folder = child.folder;
    // Exit code 4 is none that the test accepts, so a watch that could not be set up is not taken
    // for a failed write.
    if (!child.Run("app.quorvel.watchFolder(" + Quote(folder / "job.js") + ", " + Quote(folder / "drop") +
                   ", " + Quote(processing) + ", " + Quote(processed) + ", " + Quote(folder / "errors") +
                   ", '*.job');"))
        std::exit(4);
    // These rounds must end just before the files are taken: the two rounds of the write step,
    // which run armed, have to do the moving. The count depends on how long the watcher waits, and
    // the test fails if the files go too early.
    child.Idle(3);
}

// The script lies beside the drop folder and not in it, so it is not one of the dropped files.
void SeedWatch(const fs::path& folder, const std::string& script) {
    for (const auto& [name, content] : kDropped)
        Put(folder / "drop" / name, content);
    Put(folder / "job.js", script);
}

/// A changed cell written back into its own workbook, which is edited in place.
Operation ExcelWriteBack(const std::string& name) {
    // The name is captured by value, because these functions stay in a static table long after
    // this call.
    return {[name](const fs::path& folder) { WriteBook(folder / name); },
            [](Child& child) { child.Start(false); },
            [name](Child& child) {
                // Provider, records and fields are interfaces of one and the same object, so what
                // is read through one is seen through the others.
                InterfacePtr<IPMUnknown> boss(kAdopt, CreateObject(textfeed::kQVExcelDataProviderBoss));
                InterfacePtr<IQVDataProvider> provider(boss);
                provider->ApplyOption("file", PMString((child.folder / name).c_str()));
                provider->ApplyOption("sheet", "Prices");
                provider->SetShowErrorAlerts(false);
                InterfacePtr<IQVRecordSet> records(boss);
                InterfacePtr<IQVFieldList> fields(boss);
                if (provider->ReadRecords(records.get(), fields.get(), OpenMode::Read, nullptr) !=
                    ProviderResult::Done)
                    return false;
                // The edit has to alter the book: if the content stayed the same, the states
                // before and after could not be told apart.
                records->GetRecord(0)->SetFieldText(1, u"13", FieldChange::Edit);
                return provider->WriteBackRecords(*records, WriteOptions::Data) == ProviderResult::Done;
            },
            {name}};
}

// The table is built on first use, in parent and child alike, and the name alone passes between
// them. A new entry must also be listed in the test suite below, and the endings "across-devices"
// and "error" change what the test expects.
const std::map<std::string, Operation>& Operations() {
    static const std::map<std::string, Operation> operations{
        {"workspace-store",
         {SeedTexts,
          [](Child& child) {
              // The first source gives the workspace file a content before the armed write, so the
              // test sees an existing file being replaced and not just a new one made.
              child.Start(true);
              child.Run(child.CreateSource("a"));
          },
          [](Child& child) { return child.Run(child.CreateSource("b")); },
          {"workspace/data-sources.json"}}},
        {"text-write-back",
         {SeedTexts,
          [](Child& child) {
              child.Start(true);
              child.Run(child.CreateSource("a"));
          },
          [](Child& child) {
              // Changes the Name column of the first record. Saving may touch both the text file
              // and the workspace, so both are compared.
              return child.Run("var s = app.dataSources.item('a'); s.records[0].fields[1].content = 'Quince';"
                               "s.save();");
          },
          {"a.csv", "workspace/data-sources.json"}}},
        {"excel-write-back", ExcelWriteBack("book.xlsx")},
        {"excel-write-back-binary", ExcelWriteBack("book.xls")},
        {"product-settings",
         {[](const fs::path&) {},
          [](Child& child) {
              // Setting a first value makes the settings file exist, so that the armed write has
              // something to lose.
              child.Start(true);
              child.Run("app.quorvel.messageFile = File(" + Quote(child.folder / "first.txt") + ");");
          },
          [](Child& child) {
              return child.Run("app.quorvel.messageFile = File(" + Quote(child.folder / "second.txt") + ");");
          },
          {"workspace/settings.json"}}},
        {"script-install",
         {[](const fs::path& folder) {
              // Only a.js is there beforehand; for b.js the state before the write is that it is
              // absent.
              Put(folder / "library/Sample Scripts/Layout/a.js", "print('old a');");
          },
          [](Child& child) {
              // Static, because the write step still needs the server after this function has
              // returned.
              static ScriptServer server;
              // Written here and not in the seed step, as the server's port is known only once it
              // is bound.
              Put(child.folder / "settings.json",
                  nlohmann::json{{"scriptServer.address", server.Address() + "/dam"},
                                 {"scriptServer.libraryFolder", (child.folder / "library").string()}}
                      .dump());
              ::setenv("QUORVEL_SETTINGS", (child.folder / "settings.json").c_str(), 1);
              // The reload follows the change of the variable and comes before the start, so that
              // the host begins with the address of this server.
              InstallationSettings::Reload();
              child.Start(false);
          },
          [](Child&) {
              PMString message;
              // A result of zero or less counts as a failed write.
              return QueryUtils<IQVManageServerScripts>()->InstallServerScripts(message, true) > 0;
          },
          {"library/Sample Scripts/Layout/a.js", "library/Sample Scripts/b.js"}}},
        {"watched-folder-move",
         {[](const fs::path& folder) { SeedWatch(folder, "print(pTriggerFile.path);"); },
          [](Child& child) { PrepareWatch(child, child.folder / "processing", child.folder / "processed"); },
          [](Child& child) {
              // Idle rounds report no result, so the step returns true and the test judges by the
              // files alone.
              child.Idle(2);
              return true;
          },
          {}}},
        {"watched-folder-error",
         {[](const fs::path& folder) { SeedWatch(folder, "throw new Error('the order is bad');"); },
          [](Child& child) { PrepareWatch(child, child.folder / "processing", child.folder / "processed"); },
          [](Child& child) {
              // The job's script throws here, so these rounds take the path of a failed job, and
              // the test does not expect the files in the processed folder.
              child.Idle(2);
              return true;
          },
          {}}},
        {"watched-folder-move-across-devices",
         {[](const fs::path& folder) { SeedWatch(folder, "print(pTriggerFile.path);"); },
          [](Child& child) {
              // A rename cannot cross file systems, so a move to these folders needs a copy and a
              // removal, with more places to stop in between. The drop and errors folders stay on
              // the first file system.
              PrepareWatch(child, OtherDevice(child.folder) / "processing",
                           OtherDevice(child.folder) / "processed");
          },
          [](Child& child) {
              child.Idle(2);
              return true;
          },
          {}}},
    };
    return operations;
}

// Runs one operation in the child as the three environment variables say; Spawn sets them all, and
// they must be present.
int RunChild(const std::string& name) {
    const Operation& operation = Operations().at(name);
    const std::string plan = std::getenv("QUORVEL_DURABILITY_PLAN");
    Child child;
    child.folder = std::getenv("QUORVEL_DURABILITY_FOLDER");
    operation.prepare(child);
    // Leaves the files as they are just before the write, which the test takes as the state
    // before. The host is shut down first, so that whatever it writes on closing is part of that
    // state.
    if (plan == "prepare") {
        child.host.reset();
        std::_Exit(0);
    }
    fault::Plan(plan);
    // Armed only after the preparation, so that call 1 is the first file change of the write
    // itself.
    fault::Arm();
    const bool written = operation.write(child);
    // The host closes while faults are still armed, so that file changes made at shutdown are
    // counted and stopped as well.
    child.host.reset();
    fault::Disarm();
    // Written after disarming: otherwise this file's own calls could be hit by the fault.
    std::ofstream(child.folder / ".calls") << fault::Calls();
    // Leaves at once, without static destructors, which could change files again. Code 3 means
    // that the write reported a failure.
    std::_Exit(written ? 0 : 3);
}

// ---- What the test does ----

struct Outcome {
    bool killed = false;
    int exitCode = -1;
};

Outcome Spawn(const std::string& operation, const fs::path& folder, const std::string& plan) {
    // The child replaces itself with a fresh copy of this program, so no state of the test process
    // reaches the host, and the variables are set in the child alone.
    const pid_t child = ::fork();
    if (child == 0) {
        ::setenv(kChildVariable, operation.c_str(), 1);
        ::setenv("QUORVEL_DURABILITY_FOLDER", folder.c_str(), 1);
        ::setenv("QUORVEL_DURABILITY_PLAN", plan.c_str(), 1);
        ::execl("/proc/self/exe", "durability-child", static_cast<char*>(nullptr));
        // Reached only if the program could not be started; leaving here keeps a second copy of
        // the test run from going on.
        std::_Exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    Outcome outcome;
    // Only SIGKILL counts as the planned death. A crash by another signal gives false and exit
    // code -1, which fails both kinds of run.
    outcome.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

using Snapshot = std::map<std::string, std::string>;

Snapshot Take(const fs::path& folder, const Operation& operation) {
    Snapshot snapshot;
    // The search for ".xls" also matches ".xlsx", so both workbooks are compared by content and
    // other files byte for byte.
    for (const std::string& file : operation.files)
        snapshot[file] =
            file.find(".xls") != std::string::npos ? BookContent(folder / file) : Read(folder / file);
    return snapshot;
}

/// The calls to stop at: all of them, or a spread of them that keeps the first and the last.
std::vector<long> StopPoints(long calls) {
    constexpr long kMost = 24;
    std::vector<long> points;
    // Up to 24 calls are all taken. For 100 calls the points are 1, 5, 9 and so on up to 1 + 23 *
    // 99 / 23 = 100; above 24 calls the step is more than one, so no point comes twice.
    for (long index = 0; index < std::min(calls, kMost); ++index)
        points.push_back(calls <= kMost ? index + 1 : 1 + index * (calls - 1) / (kMost - 1));
    return points;
}

/// Every dropped file has a whole copy in one of the job's folders.
void ExpectDroppedFilesWhole(const fs::path& folder) {
    std::map<std::string, int> whole;
    // The second folder exists only for the cross-device variant; otherwise opening it sets the
    // error and the walk ends at once.
    for (const fs::path& root : {folder, OtherDevice(folder)}) {
        std::error_code error;
        for (fs::recursive_directory_iterator walk(root, error), end; !error && walk != end;
             walk.increment(error)) {
            // Files directly in the test folder do not count, only those in folders below it. The
            // whole content is compared, so a copy of a.dat cut off at 50000 bytes is not taken
            // for a whole one.
            const auto dropped = kDropped.find(walk->path().filename().string());
            if (dropped != kDropped.end() && walk->path().parent_path() != folder &&
                Read(walk->path()) == dropped->second)
                ++whole[dropped->first];
        }
    }
    // Several copies are allowed, as a stop between copying a file and removing its source leaves
    // two.
    for (const auto& [name, content] : kDropped)
        EXPECT_GE(whole[name], 1) << name << " is whole nowhere";
}

class Durability : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        // Process number and operation name keep tests that run side by side out of each other's
        // folders.
        folder_ = fs::temp_directory_path() / ("durability-" + std::to_string(::getpid()) + "-" + GetParam());
    }
    void TearDown() override {
        fs::remove_all(folder_);
        fs::remove_all(OtherDevice(folder_));
    }
    void Seed() const {
        // Both places are emptied, as a killed run leaves its remains in them and each run has to
        // start from the same files.
        fs::remove_all(folder_);
        fs::remove_all(OtherDevice(folder_));
        fs::create_directories(folder_);
        Operations().at(GetParam()).seed(folder_);
    }
    fs::path folder_;
};

// Two runs without a fault come first: one stops before the write and gives the old state, the
// other completes it and gives the new state and the number of calls. Then each chosen call is
// killed and failed in a run of its own, from fresh files.
TEST_P(Durability, EveryFileIsWholeWhereverTheWriteStopsOrFails) {
    const Operation& operation = Operations().at(GetParam());
    if (GetParam().ends_with("across-devices")) {
        struct stat here {
        }, there{};
        // On the same device a plain rename would do, and the variant would test nothing of its
        // own.
        if (::stat(fs::temp_directory_path().c_str(), &here) != 0 || ::stat("/dev/shm", &there) != 0 ||
            here.st_dev == there.st_dev)
            GTEST_SKIP() << "no second file system at /dev/shm";
    }
    Seed();
    ASSERT_EQ(Spawn(GetParam(), folder_, "prepare").exitCode, 0);
    const Snapshot before = Take(folder_, operation);
    Seed();
    ASSERT_EQ(Spawn(GetParam(), folder_, "count").exitCode, 0);
    const Snapshot after = Take(folder_, operation);
    const long calls = std::stol(Read(folder_ / ".calls"));
    ASSERT_GT(calls, 0);
    if (!operation.files.empty()) {
        // With equal states the comparisons below could not tell whether the write had taken
        // place.
        EXPECT_NE(before, after);
    } else {
        // The undisturbed run must have taken every file, or the stops below would not fall into
        // the moves.
        ExpectDroppedFilesWhole(folder_);
        for (const auto& [name, content] : kDropped)
            EXPECT_FALSE(fs::exists(folder_ / "drop" / name)) << "the job never took " << name;
    }

    for (const long call : StopPoints(calls)) {
        for (const std::string kind : {"kill", "fail"}) {
            SCOPED_TRACE(kind + " at call " + std::to_string(call) + " of " + std::to_string(calls));
            Seed();
            const Outcome outcome = Spawn(GetParam(), folder_, kind + ":" + std::to_string(call));
            // A run that ends by itself never reached the planned call, so its number of calls
            // differs from the counted one.
            if (kind == "kill")
                EXPECT_TRUE(outcome.killed);
            else
                EXPECT_TRUE(outcome.exitCode == 0 || outcome.exitCode == 3) << outcome.exitCode;
            if (operation.files.empty()) {
                ExpectDroppedFilesWhole(folder_);
                // What a stopped run leaves behind never keeps the next run from taking a trigger that
                // is still waiting.
                if (kind == "kill" && fs::exists(folder_ / "drop" / "order.job")) {
                    const fs::path base =
                        GetParam().ends_with("across-devices") ? OtherDevice(folder_) : folder_;
                    // A file whose whole copy already stands in the processing folder cannot move
                    // there again, as a move never overwrites: its batch then fails whole instead.
                    std::vector<std::string> free;
                    // Collects the waiting files that can still move, having no namesake in the
                    // processing folder.
                    for (const auto& [name, content] : kDropped)
                        if (fs::exists(folder_ / "drop" / name) && !fs::exists(base / "processing" / name))
                            free.push_back(name);
                    // True when a waiting file is not free: with all three waiting and a.dat also
                    // in processing, two are free, and 2 differs from 3.
                    const bool collision =
                        free.size() != static_cast<std::size_t>(std::count_if(
                                           kDropped.begin(), kDropped.end(), [&](const auto& each) {
                                               return fs::exists(folder_ / "drop" / each.first);
                                           }));
                    // Runs the same operation without a fault and without seeding, as the remains
                    // of the killed run are what it has to cope with.
                    EXPECT_EQ(Spawn(GetParam(), folder_, "none").exitCode, 0);
                    for (const auto& [name, content] : kDropped)
                        EXPECT_FALSE(fs::exists(folder_ / "drop" / name)) << "the next run left " << name;
                    // Only a batch without a collision, whose script does not throw, is expected
                    // to end up in the processed folder.
                    if (!collision && !GetParam().ends_with("error")) {
                        for (const std::string& name : free)
                            EXPECT_TRUE(Read(base / "processed" / name) == kDropped.at(name))
                                << name << " is not processed";
                    }
                    ExpectDroppedFilesWhole(folder_);
                }
                continue;
            }
            // Each file is judged alone, so one may be new while another is still old; a mixture
            // within one file matches neither state.
            for (const auto& [file, state] : Take(folder_, operation))
                EXPECT_TRUE(state == before.at(file) || state == after.at(file))
                    << file << ": " << state.substr(0, 200);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Writes, Durability,
                         testing::Values("workspace-store", "text-write-back", "excel-write-back",
                                         "excel-write-back-binary", "product-settings", "script-install",
                                         "watched-folder-move", "watched-folder-error",
                                         "watched-folder-move-across-devices"),
                         [](const testing::TestParamInfo<std::string>& parameter) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so "text-write-back" becomes "text_write_back".
                             std::string name = parameter.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

} // namespace

int main(int argc, char** argv) {
    // Asked before GoogleTest starts, so that a child runs its one operation and none of the
    // tests.
    if (const char* operation = std::getenv(kChildVariable))
        return RunChild(operation);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
