// Watched folders end to end: scripts set them up, the idle task services them on the host's clock, and
// the files travel through real folders.
#include "AutomationFixture.h"
#include "scripting/api/IQVScriptingXMLOutputNode.h"

#include <map>
#include <pugixml.hpp>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Drives watched folders through scripts and the fixture's idle services. Watch registers one job,
// Write drops files, and Idle runs services on a clock the fixture moves. Once a trigger has
// stayed unchanged for more than five seconds, it goes with its supporting files into the
// processing folder, the job script runs, and the batch ends in the processed folder or, on
// failure, in a time-stamped error folder with a ticket. Tests read the outcome from the folders,
// the tickets and the printed output. Set-up only names the folders, so a test may redirect one
// before it calls Watch.
class WatchedFolder : public Automation {
protected:
    void SetUp() override {
        Automation::SetUp();
        drop_ = Path("drop");
        processing_ = Path("processing");
        processed_ = Path("processed");
        errors_ = Path("errors");
    }

    /// Watches the drop folder with a job script of this source.
    void Watch(const std::string& source, const std::string& pattern = "*.job") {
        // The script's path is kept because tickets and the error log name it.
        script_ = Write("scripts/job.js", source);
        const ScriptResult result = Run(WatchCall(script_, drop_, processing_, processed_, errors_, pattern));
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(result.succeeded) << result.error;
    }

    // Builds the call as script text without running it, so tests can also use it for set-ups that
    // must be refused. The paths go through Quote, but the pattern is put between quotes as it is
    // and must hold no quote or backslash.
    static std::string WatchCall(const fs::path& script, const fs::path& drop, const fs::path& processing,
                                 const fs::path& processed, const fs::path& errors,
                                 const std::string& pattern) {
        return "app.quorvel.watchFolder(" + Quote(script) + ", " + Quote(drop) + ", " + Quote(processing) +
               ", " + Quote(processed) + ", " + Quote(errors) + ", '" + pattern + "');";
    }

    /// The names under a folder, relative to it, sorted.
    static std::vector<std::string> Contents(const fs::path& folder) {
        std::vector<std::string> names;
        // Sub-folders are listed as names of their own, so a batch in "orders" gives "orders" and
        // "orders/order.job". A folder that does not exist makes the iterator throw, which fails
        // the test.
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            names.push_back(fs::relative(entry.path(), folder).generic_string());
        // Directory order is unspecified. Sorting is by character code: digits come first, then
        // capitals, then small letters, so "2.job" stands before "Error Ticket.xml" and that
        // before "a.dat".
        std::sort(names.begin(), names.end());
        return names;
    }

    /// The one error sub-folder.
    fs::path ErrorFolder() const {
        std::vector<fs::path> folders;
        for (const auto& entry : fs::directory_iterator(errors_))
            folders.push_back(entry.path());
        // Any number other than one is a failure, but the test goes on, with an empty path if
        // there was none.
        EXPECT_EQ(folders.size(), 1u);
        return folders.empty() ? fs::path() : folders.front();
    }

    fs::path drop_, processing_, processed_, errors_, script_;
};

using Names = std::vector<std::string>;

dev_t stat_device(const fs::path& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? status.st_dev : 0;
}

TEST_F(WatchedFolder, AStableTriggerTravelsWithItsSupportingFilesAndALateFileWaits) {
    // The trigger is printed twice, once by name and once as arguments[5], to show that both ways
    // lead to the same file.
    Watch("print(pTriggerFile.path + ' ' + arguments[5] + ' ' + pSupportingFiles.length + "
          "' ' + pSupportingFiles[0].path);");
    Write("drop/order.job", "trigger");
    Write("drop/a.dat", "aaa");
    Write("drop/b.dat", "bbb");
    Idle(3); // seen, then two services less than five seconds later
    EXPECT_EQ(Contents(processed_), Names{});
    Idle(1); // more than five seconds later the sizes are unchanged
    EXPECT_EQ(Contents(processed_), (Names{"a.dat", "b.dat", "order.job"}));
    EXPECT_EQ(Contents(drop_), Names{});
    EXPECT_EQ(Read(processed_ / "a.dat"), "aaa");
    // The script sees the files where they lie while it runs, in the processing folder, and
    // neither in the drop folder nor at their final place.
    const std::string trigger = (processing_ / "order.job").generic_string();
    EXPECT_EQ(output_, trigger + " " + trigger + " 2 " + (processing_ / "a.dat").generic_string() + "\n");

    // This file matches no trigger pattern and its trigger has already gone, so it starts no batch
    // of its own.
    Write("drop/late.dat", "late");
    Idle(4);
    EXPECT_EQ(Contents(drop_), Names{"late.dat"});
}

TEST_F(WatchedFolder, AFileThatKeepsGrowingIsLeftAlone) {
    Watch("");
    // Each write is followed by three services, one fewer than a resting file needs, so the wait
    // begins anew each time: 24 services pass without a batch. The four services after the loop
    // are enough.
    for (int each = 0; each < 8; ++each) {
        Write("drop/growing.job", "more");
        Idle(3);
    }
    EXPECT_EQ(Contents(drop_), Names{"growing.job"});
    EXPECT_EQ(Contents(processed_), Names{});
    Idle(4);
    EXPECT_EQ(Contents(processed_), Names{"growing.job"});
}

TEST_F(WatchedFolder, AThrowingScriptLeavesAWellFormedTicketWithItsMessage) {
    Watch("throw new Error('The order <42> & \"its\" lines are bad.');");
    Write("drop/order.job", "x");
    Write("drop/lines.dat", "y");
    // Capturing starts after the set-up, so the text compared holds only what the services wrote.
    testing::internal::CaptureStderr();
    Idle(4);
    // The ticket holds the message alone; the host's error log tells where the script failed.
    const std::string message = "The order <42> & \"its\" lines are bad.";
    // The log and the ticket give resolved paths; canonical() makes the comparison hold where the
    // temporary folder is reached through a symbolic link.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "server: " + fs::canonical(script_).generic_string() + ":1: " + message + "\n");
    const fs::path folder = ErrorFolder();
    // The name is the clock's date and time when the batch was taken: 8 May 2024, 12:00:08.
    EXPECT_EQ(folder.filename(), "240508.120008");
    EXPECT_EQ(Contents(folder), (Names{"Error Ticket.xml", "lines.dat", "order.job"}));
    pugi::xml_document ticket;
    ASSERT_TRUE(ticket.load_file((folder / "Error Ticket.xml").c_str()));
    const pugi::xml_node root = ticket.child("JobTicket");
    // A script that throws leaves code 0; the message carries the failure. The default of -1 tells
    // a missing attribute from a real 0.
    EXPECT_EQ(root.attribute("errorcode").as_int(-1), 0);
    // The parser undoes the escapes, so equality shows that '<', '&' and the quotes were written
    // as proper XML.
    EXPECT_EQ(root.child("error").attribute("message").value(), message);
    std::vector<std::string> files;
    for (const pugi::xml_node file : root.child("arguments").children("file"))
        files.push_back(file.text().get());
    // The six files stand in the order of the script's arguments: script, drop, processing,
    // processed and error folder, then the trigger. Supporting files are in a separate array
    // element.
    EXPECT_EQ(files,
              (Names{fs::canonical(script_).generic_string(), fs::canonical(drop_).generic_string(),
                     fs::canonical(processing_).generic_string(), fs::canonical(processed_).generic_string(),
                     fs::canonical(errors_).generic_string(),
                     (fs::canonical(processing_) / "order.job").generic_string()}));
    EXPECT_EQ(std::string(root.child("arguments").child("array").child("file").text().get()),
              (fs::canonical(processing_) / "lines.dat").generic_string());
}

TEST_F(WatchedFolder, TheScriptGetsFileObjectsAndAListAlsoUnderTheirNames) {
    Watch("print([arguments.length, arguments[5].path === pTriggerFile.path, typeof pDropFolder.path,"
          " Array.isArray(pSupportingFiles), pSupportingFiles.length, pScriptFile.path === arguments[0].path]"
          ".join(' '));");
    Write("drop/alone.job", "x");
    Idle(4);
    // Seven arguments are six file objects and the list of supporting files, which is an empty
    // array and not left out when the trigger comes alone.
    EXPECT_EQ(output_, "7 true string true 0 true\n");
    EXPECT_EQ(Contents(processed_), Names{"alone.job"});
}

TEST_F(WatchedFolder, TheRunLeavesTheMessageFileAsItFoundIt) {
    // The job first prints the file set outside it, then changes the setting. The second print,
    // after the run, shows that the change did not outlive the job.
    Watch("print(app.quorvel.messageFile.toString()); app.quorvel.messageFile = File('elsewhere.txt');");
    ASSERT_TRUE(Run("app.quorvel.messageFile = File('messages.txt');").succeeded);
    Write("drop/first.job", "x");
    Idle(4);
    EXPECT_EQ(output_, "messages.txt\n");
    output_.clear();
    ASSERT_TRUE(Run("print(app.quorvel.messageFile.toString());").succeeded);
    EXPECT_EQ(output_, "messages.txt\n");
    EXPECT_EQ(Contents(processed_), Names{"first.job"});
}

TEST_F(WatchedFolder, WhatOutsideCodeWritesIntoTheOutputNodeFailsTheRunAndGoesIntoTheTicket) {
    // Code outside the plug-in reaches the "error" element while the job's script runs: here, whenever
    // the script prints.
    const auto outputNode = [] { return QuerySessionInterface<IQVScriptingXMLOutputNode>(); };
    ASSERT_TRUE(outputNode());
    std::vector<bool> heldDuringRun;
    SetScriptOutput([&](const std::string& text) {
        // The node is there only while a job runs; the checks after each Idle expect it to be
        // empty again.
        pugi::xml_node node = outputNode()->GetOutputNode();
        heldDuringRun.push_back(bool(node));
        // print hands over its text with the line break, hence the comparison with "clean\n". The
        // clean run adds nothing and must succeed.
        if (node && text != "clean\n")
            node.append_child("detail").text().set(text.c_str());
    });
    Watch("print(pTriggerFile.path.indexOf('clean') >= 0 ? 'clean' : 'page 3 is missing');");
    Write("drop/clean.job", "1");
    Idle(4);
    EXPECT_EQ(Contents(processed_), Names{"clean.job"});
    EXPECT_FALSE(outputNode()->GetOutputNode());

    Write("drop/dirty.job", "2");
    Idle(4);
    // One entry for each print, one print for each job: the node was there both times.
    EXPECT_EQ(heldDuringRun, (std::vector<bool>{true, true}));
    EXPECT_FALSE(outputNode()->GetOutputNode());
    EXPECT_EQ(Contents(processed_), Names{"clean.job"});
    const fs::path folder = ErrorFolder();
    EXPECT_EQ(Contents(folder), (Names{"Error Ticket.xml", "dirty.job"}));
    pugi::xml_document ticket;
    ASSERT_TRUE(ticket.load_file((folder / "Error Ticket.xml").c_str()));
    const pugi::xml_node root = ticket.child("JobTicket");
    EXPECT_EQ(root.attribute("errorcode").as_int(-1), 0);
    // Nothing was thrown, so code and message stay at 0 and empty. The added child element alone
    // makes the run a failure and sends the batch to the error folder.
    EXPECT_STREQ(root.child("error").attribute("message").value(), "");
    EXPECT_STREQ(root.child("error").child("detail").text().get(), "page 3 is missing\n");
    // A trigger that came alone: an empty list after the six files.
    const pugi::xml_node arguments = root.child("arguments");
    EXPECT_EQ(std::distance(arguments.children("file").begin(), arguments.children("file").end()), 6);
    ASSERT_TRUE(arguments.child("array"));
    EXPECT_FALSE(arguments.child("array").first_child());
    EXPECT_STREQ(arguments.last_child().name(), "array");
}

TEST_F(WatchedFolder, AFailingPrologueLeavesItsCodeInTheTicketAndTheScriptDoesNotRun) {
    // The job engine keeps its globals: after the first run, setting pTriggerFile throws.
    Watch("print('ran ' + pTriggerFile.path.split('/').pop());"
          "Object.defineProperty(this, 'pTriggerFile', {set: function() { throw new Error('locked'); }});");
    Write("drop/1.job", "1");
    Write("drop/2.job", "2");
    Idle(4);
    EXPECT_EQ(output_, "ran 1.job\n");
    EXPECT_EQ(Contents(processed_), Names{"1.job"});
    const fs::path folder = ErrorFolder();
    EXPECT_EQ(Contents(folder), (Names{"2.job", "Error Ticket.xml"}));
    pugi::xml_document ticket;
    ASSERT_TRUE(ticket.load_file((folder / "Error Ticket.xml").c_str()));
    const pugi::xml_node root = ticket.child("JobTicket");
    // A failure before the script starts has a code of its own, unlike the 0 of a script that
    // throws.
    EXPECT_EQ(root.attribute("errorcode").as_int(-1), kFailure);
    EXPECT_NE(std::string(root.child("error").attribute("message").value()).find("locked"),
              std::string::npos);
    // Five steps from the first file lead to the sixth, the trigger: the ticket lists the
    // arguments although the script never had them.
    EXPECT_STREQ(root.child("arguments")
                     .child("file")
                     .next_sibling("file")
                     .next_sibling("file")
                     .next_sibling("file")
                     .next_sibling("file")
                     .next_sibling("file")
                     .text()
                     .get(),
                 (fs::canonical(processing_) / "2.job").generic_string().c_str());
}

TEST_F(WatchedFolder, TwoTriggersGoOneAfterTheOtherAndTheSecondGoesAlone) {
    Watch("print(pTriggerFile.path.split('/').pop() + ':' + pSupportingFiles.length + ';');");
    Write("drop/1.job", "1");
    Write("drop/2.job", "2");
    Write("drop/note.dat", "n");
    Idle(4);
    // The first trigger takes the supporting file along, so the second finds none left.
    EXPECT_EQ(output_, "1.job:1;\n2.job:0;\n");
    EXPECT_EQ(Contents(processed_), (Names{"1.job", "2.job", "note.dat"}));
    // The error folder may be absent, so it is tested for existence before it is looked into.
    EXPECT_FALSE(fs::exists(errors_) && !fs::is_empty(errors_));
}

TEST_F(WatchedFolder, TriggersGoInTheOrderOfTheirPathsFolderByFolder) {
    // As plain text "a-b/" sorts before "a/"; as paths the folder "a" comes first.
    Watch("print(pTriggerFile.path.split('/').slice(-2).join('/') + ';');");
    Write("drop/a-b/y.job", "y");
    Write("drop/a/x.job", "x");
    Idle(4);
    EXPECT_EQ(output_, "a/x.job;\na-b/y.job;\n");
}

TEST_F(WatchedFolder, ABatchFromASubFolderReplacesItsNamesakeButNeverAJobFolder) {
    Watch("");
    // old.txt must be gone afterwards: a batch that comes with its sub-folder replaces the whole
    // folder of that name and is not merged into it.
    Write("processed/orders/old.txt", "old");
    Write("drop/orders/order.job", "x");
    Write("drop/orders/a.dat", "a");
    Idle(4);
    EXPECT_EQ(Contents(processed_), (Names{"orders", "orders/a.dat", "orders/order.job"}));
    EXPECT_EQ(Contents(drop_), Names{});

    // A job whose script lies in processed/daily: that folder is never deleted to make room.
    const fs::path script = Write("processed/daily/job.js", "");
    // The second job has its own drop folder but shares the other three, so its batch from "daily"
    // would have to replace the folder its script lies in. It ends in the error folder instead.
    const ScriptResult result =
        Run(WatchCall(script, Path("drop2"), processing_, processed_, errors_, "*.job"));
    ASSERT_TRUE(result.succeeded) << result.error;
    Write("drop2/daily/order.job", "x");
    Idle(4);
    EXPECT_EQ(Read(script), "");
    EXPECT_EQ(Contents(ErrorFolder()), (Names{"Error Ticket.xml", "daily", "daily/order.job"}));
}

TEST_F(WatchedFolder, ASubFolderThatStillHoldsSomethingFailsTheMoveAndKeepsItAll) {
    Watch("print('ran');");
    Write("drop/orders/order.job", "x");
    // Only files directly beside the trigger belong to its batch. This one lies deeper, so
    // "orders" cannot be emptied and removed.
    Write("drop/orders/deeper/late.dat", "d");
    Idle(4);
    // The batch could not leave its sub-folder whole: it goes on to an error folder unrun.
    EXPECT_EQ(output_, "");
    EXPECT_EQ(Contents(ErrorFolder()), (Names{"Error Ticket.xml", "orders", "orders/order.job"}));
    EXPECT_EQ(Read(drop_ / "orders/deeper/late.dat"), "d");
}

TEST_F(WatchedFolder, TwoTriggersInOneSubFolderEachEndWholeInOneFolder) {
    Watch("print(pTriggerFile.path.split('/').pop());");
    Write("drop/orders/1.job", "1");
    Write("drop/orders/2.job", "2");
    Write("drop/orders/a.dat", "a");
    Idle(4);
    // The second trigger keeps the first batch from leaving its sub-folder whole: that batch goes unrun to
    // an error folder, and the second goes alone.
    EXPECT_EQ(output_, "2.job\n");
    // a.dat went with 1.job, the first trigger, and stays with it in the error folder. 2.job
    // reaches the processed folder without it, still under "orders".
    EXPECT_EQ(Contents(ErrorFolder()), (Names{"Error Ticket.xml", "orders", "orders/1.job", "orders/a.dat"}));
    EXPECT_EQ(Read(ErrorFolder() / "orders/a.dat"), "a");
    EXPECT_EQ(Contents(processed_), (Names{"orders", "orders/2.job"}));
    EXPECT_EQ(Contents(drop_), Names{});
}

TEST_F(WatchedFolder, ErrorFolderNamesTakenInTheSameSecondAreNeverReusedOrOverwritten) {
    Watch("throw new Error('fails');");
    // The batch is taken at 12:00:08: the first ten names of that second are in use, one by a file.
    for (int suffix = 0; suffix <= 8; ++suffix)
        Write("errors/240508.120008" + (suffix ? ".0" + std::to_string(suffix) : std::string()) + "/kept",
              "k");
    Write("errors/240508.120008.09", "a file of that name");
    Write("drop/order.job", "x");
    Write("drop/a.dat", "a");
    Idle(4);
    EXPECT_EQ(Contents(errors_ / "240508.120008.10"), (Names{"Error Ticket.xml", "a.dat", "order.job"}));
    // The folders already there gain no file, not even a ticket.
    EXPECT_EQ(Contents(errors_ / "240508.120008.01"), Names{"kept"});
    EXPECT_EQ(Read(errors_ / "240508.120008.09"), "a file of that name");
    EXPECT_EQ(Contents(processing_), Names{});
}

TEST_F(WatchedFolder, AMoveNeverOverwritesAndEveryFileStaysWhole) {
    Watch("");
    Write("processed/order.job", "earlier");
    // A batch from the top of the drop folder has no sub-folder to replace, so a file of the same
    // name blocks it. a.dat, whose name is free, goes to the error folder too, because a batch is
    // never split.
    Write("drop/order.job", "new");
    Write("drop/a.dat", "a");
    Idle(4);
    EXPECT_EQ(Read(processed_ / "order.job"), "earlier");
    const fs::path folder = ErrorFolder();
    EXPECT_EQ(Read(folder / "order.job"), "new");
    EXPECT_EQ(Read(folder / "a.dat"), "a");
}

TEST_F(WatchedFolder, FilesMoveWholeToAnotherFileSystemAndOverwriteNothingThere) {
    std::error_code error;
    const fs::path other = fs::path("/dev/shm") / ("automation-" + std::to_string(::getpid()));
    fs::create_directories(other, error);
    // The test means something only if the two folders are on different devices, where a plain
    // rename fails and the contents must be copied. Otherwise it is skipped.
    if (error || fs::status(other).type() != fs::file_type::directory || fs::equivalent(other, folder_) ||
        stat_device(other) == stat_device(folder_))
        GTEST_SKIP() << "No second file system to move to.";
    // The folder must be changed before Watch, which puts the path into the script call.
    processed_ = other / "processed";
    Write("drop/order.job", std::string(300000, 'o'));
    Write("drop/a.dat", "a");
    Watch("");
    Idle(4);
    EXPECT_EQ(Contents(processed_), (Names{"a.dat", "order.job"}));
    // All 300000 bytes are compared, so a copy that stopped part-way would show.
    EXPECT_EQ(Read(processed_ / "order.job"), std::string(300000, 'o'));

    std::ofstream(processed_ / "c.dat") << "earlier";
    Write("drop/3.job", "3");
    // c.dat is already in the processed folder, so this batch must fail without touching the
    // earlier file there.
    Write("drop/c.dat", "new");
    Idle(4);
    // The results are read before the folder on the other file system is removed, and that is done
    // before the checks, so a failed check leaves nothing behind there.
    const Names processed = Contents(processed_);
    const std::string kept = Read(processed_ / "c.dat");
    fs::remove_all(other);
    // 3.job is not in the list although its name was free: no part of the failed batch stays on
    // the other side.
    EXPECT_EQ(processed, (Names{"a.dat", "c.dat", "order.job"}));
    EXPECT_EQ(kept, "earlier");
    EXPECT_EQ(Read(ErrorFolder() / "c.dat"), "new");
    EXPECT_EQ(Contents(drop_), Names{});
    EXPECT_EQ(Contents(processing_), Names{});
}

TEST_F(WatchedFolder, OpenDocumentsAreClosedBeforeEachRun) {
    // Each run leaves a document open and then throws, so the second 0 shows that documents are
    // closed even after a failed run.
    Watch("print(app.documents.length); app.documents.add('left open'); throw new Error('fails');");
    Write("drop/1.job", "1");
    Write("drop/2.job", "2");
    Idle(4);
    EXPECT_EQ(output_, "0\n0\n");
}

TEST_F(WatchedFolder, OnlyOldErrorFoldersNamedAsTheJobNamesThemArePurged) {
    Watch("");
    // The batch is taken on 8 May at 12:00:08. The first two names are seven days and eight
    // seconds old and go, with or without a suffix; "240502.000001" is about six and a half days
    // old and stays. The other three do not have the full form of date, dot and time.
    for (const char* name :
         {"240501.120000", "240501.120000.03", "240502.000001", "123456 keep", "notes-old", "2405"})
        fs::create_directories(errors_ / name);
    // The name is old enough and has the right form, but it belongs to a file, and only folders
    // are purged.
    Write("errors/240401.000000", "a file, not a folder");
    Write("drop/order.job", "x");
    Idle(4);
    EXPECT_EQ(Contents(errors_),
              (Names{"123456 keep", "240401.000000", "2405", "240502.000001", "notes-old"}));
}

TEST_F(WatchedFolder, AJobScriptMayUnwatchItsOwnFolder) {
    Watch("app.quorvel.unwatchFolder(pDropFolder);");
    Write("drop/1.job", "1");
    Idle(4);
    // Ending the watch from within the run does not cut the run short: its batch still reaches the
    // processed folder. The next trigger is no longer picked up.
    EXPECT_EQ(Contents(processed_), Names{"1.job"});
    Write("drop/2.job", "2");
    Idle(4);
    EXPECT_EQ(Contents(drop_), Names{"2.job"});
}

TEST_F(WatchedFolder, WatchFolderRefusesBadSetUps) {
    const fs::path script = Write("job.js", "");
    const fs::path file = Write("plain.txt", "");
    struct Case {
        fs::path script, processing, processed, errors;
        std::string pattern, message;
    };
    // Each case breaks one rule and expects its message. Where three folders are the same, the
    // first rule broken, processing against processed, is the one reported. The path "drop/./in"
    // shows that paths are tidied before they are compared.
    const Case cases[] = {
        {script, Path("p"), Path("p"), Path("e"), "*",
         "The processing folder cannot be the same as the processed folder."},
        {script, Path("p"), Path("d"), Path("d"), "*",
         "The processed folder cannot be the same as the error folder."},
        {script, Path("x"), Path("x"), Path("x"), "*",
         "The processing folder cannot be the same as the processed folder."},
        {script, Path("p"), Path("d"), Path("e"), "", "The trigger file pattern cannot be empty."},
        {Path("missing.js"), Path("p"), Path("d"), Path("e"), "*", "The script file does not exist."},
        {script, Path("drop"), Path("d"), Path("e"), "*",
         "The processing folder cannot be inside the drop folder."},
        {script, Path("p"), Path("drop/./in"), Path("e"), "*",
         "The processed folder cannot be inside the drop folder."},
        {script, Path("p"), Path("d"), file, "*", "The error folder is not a folder."},
    };
    for (const Case& each : cases) {
        const ScriptResult result = Run(
            WatchCall(each.script, Path("drop"), each.processing, each.processed, each.errors, each.pattern));
        EXPECT_FALSE(result.succeeded) << each.message;
        EXPECT_NE(result.error.find(each.message), std::string::npos) << result.error;
    }

    ASSERT_TRUE(Run(WatchCall(script, Path("drop"), Path("p"), Path("d"), Path("e"), "*.job")).succeeded);
    // Folder and pattern together identify a watch: the same pair again is refused, while "*.JOB"
    // below counts as another pattern because case matters.
    EXPECT_NE(Run(WatchCall(script, Path("drop"), Path("p"), Path("d"), Path("e"), "*.job"))
                  .error.find("The folder is already being watched with this pattern."),
              std::string::npos);
    EXPECT_TRUE(Run(WatchCall(script, Path("drop"), Path("p"), Path("d"), Path("e"), "*.JOB")).succeeded);
    // Each call ends one watch on the folder. Two were set up, so two calls succeed, and the
    // third, below, finds nothing left.
    EXPECT_TRUE(Run("app.quorvel.unwatchFolder(" + Quote(Path("drop")) +
                    ");"
                    "app.quorvel.unwatchFolder(" +
                    Quote(Path("drop")) + ");")
                    .succeeded);
    EXPECT_NE(Run("app.quorvel.unwatchFolder(" + Quote(Path("drop")) + ");")
                  .error.find("The folder is not being watched."),
              std::string::npos);
}

} // namespace

TEST_F(WatchedFolder, UnderLoadEveryBatchEndsInExactlyOneFolderAndEveryFailureHasItsTicket) {
    // Hundreds of batches fail within one second of the clock: each still gets an error folder of its own.
    Watch("var n = +pTriggerFile.path.split('/').pop().split('.')[0];"
          "if (n % 7 == 0) throw new Error('job ' + n + ' failed');");
    constexpr int kBursts = 10, kBurst = 500;
    // Ten bursts of 500 give the names 0.job to 4999.job, each used once; Idle(4) lets one burst
    // settle and run before the next is written.
    for (int burst = 0; burst < kBursts; ++burst) {
        for (int index = 0; index < kBurst; ++index)
            Write("drop/" + std::to_string(burst * kBurst + index) + ".job", "x");
        Idle(4);
    }
    // Counts each name over the processed folder and the error folders together, so a file that
    // was lost or ended up twice shows.
    std::map<std::string, int> seen;
    for (const auto& entry : fs::directory_iterator(processed_))
        ++seen[entry.path().filename().string()];
    int failed = 0;
    for (const auto& folder : fs::directory_iterator(errors_)) {
        const Names names = Contents(folder.path());
        // The batch's one file, then the ticket.
        ASSERT_EQ(names.size(), 2u) << folder.path();
        EXPECT_EQ(names[1], "Error Ticket.xml");
        pugi::xml_document ticket;
        ASSERT_TRUE(ticket.load_file((folder.path() / "Error Ticket.xml").c_str()));
        // The job file sorts before the ticket because digits come before 'E', so names[0] is the
        // trigger: "14.job" gives "14", and its ticket must speak of job 14 and no other.
        const std::string number = names[0].substr(0, names[0].find('.'));
        EXPECT_NE(std::string(ticket.child("JobTicket").child("error").attribute("message").value())
                      .find("job " + number + " failed"),
                  std::string::npos);
        EXPECT_EQ(std::stoi(number) % 7, 0) << number;
        ++seen[names[0]];
        ++failed;
    }
    // Counts the multiples of 7 from 0 to 4999, rounding up because 0 is one of them: 5006 / 7
    // gives 715, and the last is 714 * 7 = 4998.
    EXPECT_EQ(failed, (kBursts * kBurst + 6) / 7);
    ASSERT_EQ(seen.size(), std::size_t{kBursts * kBurst});
    for (const auto& [name, count] : seen)
        EXPECT_EQ(count, 1) << name;
    EXPECT_EQ(Contents(processing_), Names{});
    EXPECT_EQ(Contents(drop_), Names{});
}

TEST_F(WatchedFolder, ABatchLeftInProcessingAtStartGoesToAnErrorFolderWithATicketThatSaysSo) {
    // The files are in the processing folder before the job is set up, as if an earlier run had
    // been cut off.
    Write("processing/orders/1.job", "1");
    Write("processing/cut.job", "2");
    Watch("print('ran ' + pTriggerFile.path);");
    // One service is enough: what is left in the processing folder does not wait for its size to
    // settle as a new trigger does.
    Idle(1);
    EXPECT_EQ(output_, "");
    EXPECT_EQ(Contents(processing_), Names{});
    const fs::path folder = ErrorFolder();
    // Both leftovers go into the same error folder under one ticket, each at its path below the
    // processing folder, and the script is not run for them.
    EXPECT_EQ(Contents(folder), (Names{"Error Ticket.xml", "cut.job", "orders", "orders/1.job"}));
    pugi::xml_document ticket;
    ASSERT_TRUE(ticket.load_file((folder / "Error Ticket.xml").c_str()));
    EXPECT_NE(std::string(ticket.child("JobTicket").child("error").attribute("message").value())
                  .find("left in the processing folder"),
              std::string::npos);
}
