/*
 * Runs the data source code of the core against real files, with the test provider "Lines"
 * standing for a data format. Each test gets a folder of its own and a host whose workspace lies
 * in it; a source is created from the provider, added to the workspace under a name, given its
 * options and opened by applying the changes. Provider, state, record set and field list are
 * interfaces of one object, so the tests go from one to another with InterfacePtr. Calling Start
 * again stands for closing and reopening the application, since only what was written to the
 * workspace folder outlives it.
 */
#include "core/api/IQVDataProvider.h"
#include "core/api/IQVDataSourceState.h"
#include "core/api/IQVDataSourceUtils.h"
#include "core/api/IQVWorkspaceDataSources.h"
#include "core/api/IQVWorkspaceSettings.h"
#include "host/api/IDFile.h"
#include "host/api/Session.h"
#include "support/TestEnvironment.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

class DataSourceTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps runs at the same time apart, and the test name keeps the tests of
        // one process apart.
        folder_ = std::filesystem::path(testing::TempDir()) /
                  ("core-" + std::to_string(::getpid()) + "-" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut short may have left files under the same name; a store left there
        // would be loaded by Start.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ / "workspace");
        Start();
    }
    void TearDown() override {
        // The host goes first, so that nothing runs on the folder while it is removed.
        host_.reset();
        std::filesystem::remove_all(folder_);
    }

    // Starts the host on the same workspace folder, or restarts it. The old host is reset before
    // the new one is made, because the assignment alone would construct the second while the first
    // is still alive. Pointers a test holds into the old host must be released before the call.
    void Start() {
        host_.reset();
        host_ = std::make_unique<HostApplication>(
            environment_, HostOptions{{std::filesystem::path(QUORVEL_BINARY_DIR) / "plugins",
                                       std::filesystem::path(QUORVEL_BINARY_DIR) / "test-plugins/core"},
                                      folder_ / "workspace"});
    }

    // Replaces the whole file and returns its path. The stream is a temporary, so it is flushed
    // and closed at the end of the statement and a read right after sees the full text. Binary
    // mode keeps the line ends as given.
    std::string Write(const std::string& name, const std::string& text) {
        std::ofstream(folder_ / name, std::ios::binary) << text;
        return (folder_ / name).string();
    }

    /// A new source of the test provider reading the file, opened.
    InterfacePtr<IQVDataSourceState> Open(const PMString& name, const std::string& file) {
        auto boss = QueryUtils<IQVDataSourceUtils>()->CreateProvider("Lines");
        PMString message;
        // EXPECT is used here and below because ASSERT returns without a value, which a function
        // that returns a pointer does not allow. A failure is therefore recorded and the steps go
        // on.
        EXPECT_EQ(
            QueryWorkspaceInterface<IQVWorkspaceDataSources>()->AddDataSource(boss.get(), name, message),
            kSuccess);
        InterfacePtr<IQVDataProvider>(boss)->ApplyOption("file", PMString(file));
        InterfacePtr<IQVDataSourceState> state(boss);
        EXPECT_EQ(state->ApplyChanges(ChangeKind::ProviderSettings, message), kSuccess) << message.ToUTF8();
        return state;
    }

    // Sums up each record as the text of its first field and its state, in record order, such as
    // "3:updated", so that one comparison covers order, count and states.
    static std::vector<std::string> States(const IQVDataSourceState& source) {
        // Indexed by the number of the RecordState value, so the names must stand in the order of
        // that enumeration.
        static const char* const kNames[] = {"unchanged", "updated", "inserted", "deleted"};
        std::vector<std::string> states;
        for (const auto& record : InterfacePtr<IQVRecordSet>(&source)->Records())
            states.push_back(PMString(record->GetFieldText(0)).ToUTF8() + ":" +
                             kNames[static_cast<int>(record->GetState())]);
        return states;
    }

    std::filesystem::path folder_;
    TestEnvironment environment_;
    std::unique_ptr<HostApplication> host_;
};

TEST_F(DataSourceTest, ListsProvidersAndMakesClosedSources) {
    const auto keys = QueryUtils<IQVDataSourceUtils>()->GetDataProviderKeys();
    ASSERT_FALSE(keys.empty());
    EXPECT_TRUE(
        std::any_of(keys.begin(), keys.end(), [](const ProviderKey& key) { return key.id == "Lines"; }));
    EXPECT_FALSE(QueryUtils<IQVDataSourceUtils>()->CreateProvider("Nothing"));

    auto boss = QueryUtils<IQVDataSourceUtils>()->CreateProvider("Lines");
    auto sources = QueryWorkspaceInterface<IQVWorkspaceDataSources>();
    PMString message;
    ASSERT_EQ(sources->AddDataSource(boss.get(), "A", message), kSuccess);
    // Adding a source gives it a name but does not open it.
    EXPECT_EQ(InterfacePtr<IQVDataSourceState>(boss)->GetDataSourceStatus(), DataSourceStatus::Closed);
    EXPECT_EQ(
        sources->AddDataSource(QueryUtils<IQVDataSourceUtils>()->CreateProvider("Lines").get(), "A", message),
        core::kDataSourceExistsError);
    EXPECT_EQ(
        sources->AddDataSource(QueryUtils<IQVDataSourceUtils>()->CreateProvider("Lines").get(), "", message),
        core::kBadNameError);
    // The two refused sources, one with a taken name and one with an empty name, left nothing in
    // the list.
    EXPECT_EQ(sources->GetDataSourceNames(), std::vector<PMString>{"A"});
}

TEST_F(DataSourceTest, SynchronizeMergesByKeyAndKeepsFieldChoices) {
    const auto file = Write("data.txt", "id|name\n1|apple\n2|pear\n3|plum\n3|plum again\n");
    auto source = Open("Fruit", file);
    ASSERT_TRUE(source->IsDataSourceOpen());
    EXPECT_EQ(States(*source),
              (std::vector<std::string>{"1:unchanged", "2:unchanged", "3:unchanged", "3:unchanged"}));
    // Without a key field the row number is the key.
    EXPECT_EQ(InterfacePtr<IQVRecordSet>(source)->GetRecord(2)->GetKey(), PMString("3"));

    InterfacePtr<IQVFieldList> fields(source);
    // Setting the flag alone does not touch the records. The file is still the same, so the
    // synchronization that follows only gives the records their new keys, and the next one can
    // compare by id.
    fields->GetFieldDefinition(0)->SetKeyFlag(true);
    PMString message;
    ASSERT_EQ(source->Synchronize(message), kSuccess);
    // Now keyed by id; the repeated key 3 is kept twice.
    Write("data.txt", "ID | name\n1|apple\n3|plum\n3|plum later\n4|fig\n");
    ASSERT_EQ(source->Synchronize(message), kSuccess) << message.ToUTF8();
    // Records come in the order of the file, with those the file no longer has at the end. The
    // first 3 meets the first old 3 and is equal; the second meets the second, where "plum again"
    // became "plum later". Key 4 is new and key 2 is gone.
    EXPECT_EQ(States(*source), (std::vector<std::string>{"1:unchanged", "3:unchanged", "3:updated",
                                                         "4:inserted", "2:deleted"}));
    // The field matched by its trimmed name without case, and kept its key flag.
    EXPECT_TRUE(fields->GetFieldDefinition(0)->GetKeyFlag());
    // The definition takes over the spelling of the file, with the blank before the separator,
    // although the match ignored both.
    EXPECT_EQ(fields->GetFieldDefinition(0)->GetName(), PMString("ID "));
    // Index 2 is the second record with key 3; its id is the same and only its name differs.
    const IQVRecord* updated = InterfacePtr<IQVRecordSet>(source)->GetRecord(2);
    EXPECT_FALSE(updated->IsFieldChanged(0));
    EXPECT_TRUE(updated->IsFieldChanged(1));
    EXPECT_EQ(source->CountRecordsInState(RecordState::Deleted), 1);
}

TEST_F(DataSourceTest, AFailedReadLosesNothing) {
    const auto file = Write("data.txt", "id|name\n1|apple\n");
    auto source = Open("Fruit", file);
    // The source was opened from this file, so the next read fails while records are already
    // loaded.
    std::filesystem::remove(file);
    PMString message;
    EXPECT_EQ(source->Synchronize(message), core::kReadFailedError);
    // The message has to name the file that could not be read.
    EXPECT_NE(message.ToUTF8().find("data.txt"), std::string::npos) << message.ToUTF8();
    EXPECT_TRUE(source->IsDataSourceOpen());
    EXPECT_EQ(States(*source), std::vector<std::string>{"1:unchanged"});
}

TEST_F(DataSourceTest, EditsMarkFieldAndRecordAndSavingWritesThemBack) {
    const auto file = Write("data.txt", "id|name\n1|apple\n2|pear\n");
    auto source = Open("Fruit", file);
    InterfacePtr<IQVRecordSet> records(source);
    // The edit goes through the source, not the record, and marks both the field and the record
    // until it is saved.
    ASSERT_EQ(source->SetFieldValue(*records->GetRecord(1), 1, "quince"), kSuccess);
    EXPECT_TRUE(records->GetRecord(1)->IsFieldChanged(1));
    EXPECT_EQ(records->GetRecord(1)->GetState(), RecordState::Updated);
    PMString message;
    ASSERT_EQ(source->SaveChanges(message), kSuccess);
    EXPECT_EQ(States(*source), (std::vector<std::string>{"1:unchanged", "2:unchanged"}));
    EXPECT_FALSE(records->GetRecord(1)->IsChanged());
    // The provider writes the fixed word "header" as its first line, so this text also shows that
    // the file was written anew and not left as it was.
    EXPECT_EQ(*FileUtils::ReadFile(IDFile(file)), "header\n1|apple\n2|quince\n");
}

TEST_F(DataSourceTest, TheWorkspaceKeepsSourcesAcrossStarts) {
    // A tab and both line end characters have to come back from the store unchanged.
    const std::string odd = "tab\there\r\nline";
    auto boss = QueryUtils<IQVDataSourceUtils>()->CreateProvider("Lines");
    PMString message;
    // A name is data: it never becomes part of a path.
    ASSERT_EQ(
        QueryWorkspaceInterface<IQVWorkspaceDataSources>()->AddDataSource(boss.get(), "../../evil", message),
        kSuccess);
    InterfacePtr<IQVDataProvider>(boss)->ApplyOption("note", PMString(odd));
    ASSERT_EQ(InterfacePtr<IQVDataSourceState>(boss)->ApplyChanges(ChangeKind::ProviderSettings, message),
              kSuccess);
    // Lets go of the object before Start destroys the host it came from.
    boss = {};

    Start();
    auto found = QueryWorkspaceInterface<IQVWorkspaceDataSources>()->FindDataSource("../../evil");
    ASSERT_TRUE(found);
    WideString note;
    ASSERT_TRUE(InterfacePtr<IQVDataProvider>(found)->GetOption("note", note));
    EXPECT_EQ(note.ToUTF8(), odd);
    // A source restored from the store is known by name and options but is not opened by the
    // start.
    EXPECT_EQ(found->GetDataSourceStatus(), DataSourceStatus::Closed);
    // Only the last part of each path is kept, for folders and files alike. The order of a
    // directory walk is unspecified, hence the sort.
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_))
        files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"data-sources.json", "workspace"}));
}

TEST_F(DataSourceTest, AnUnreadableStoreIsLeftAsItIs) {
    // The host is stopped first, so that the broken store is in place before the next host reads
    // it.
    host_.reset();
    std::ofstream(folder_ / "workspace" / "data-sources.json") << "{ not json";
    Start();
    auto sources = QueryWorkspaceInterface<IQVWorkspaceDataSources>();
    EXPECT_TRUE(sources->GetDataSourceNames().empty());
    // The user is told once about the store that cannot be read.
    ASSERT_EQ(environment_.alerts.size(), 1U);
    PMString message;
    EXPECT_EQ(
        sources->AddDataSource(QueryUtils<IQVDataSourceUtils>()->CreateProvider("Lines").get(), "A", message),
        core::kWorkspaceWriteError);
    // The refused write leaves the old text byte for byte, so what the file held can still be
    // recovered by hand.
    EXPECT_EQ(*FileUtils::ReadFile(IDFile(folder_ / "workspace" / "data-sources.json")), "{ not json");
}

TEST_F(DataSourceTest, FilesThatMayHoldSecretsAreTheOwnersAloneAndOtherFilesKeepTheirModes) {
    namespace fs = std::filesystem;
    // With this mask a plainly created file would get 0644, so a mode of 0600 must come from the
    // code that writes it. The mask belongs to the whole process and is put back at the end.
    const mode_t umask = ::umask(022);
    const auto file = Write("data.txt", "id|name\n1|apple\n");
    fs::permissions(file, fs::perms(0640));
    const fs::path workspace = folder_ / "workspace";
    const std::vector<fs::path> secrets{workspace / "data-sources.json", workspace / "settings.json",
                                        folder_ / "package" / "data-source.json"};
    // A file that cannot be examined yields 07777, which equals none of the expected modes, so a
    // missing file fails the test.
    const auto mode = [](const fs::path& path) {
        struct stat status {};
        return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : mode_t{07777};
    };
    // Each write replaces the store, the settings and the package as a whole.
    const auto writeAll = [&](const char* name) {
        // The source is deleted again at the end of the lambda; without that the second run could
        // not add "Fruit", as the name would be taken. An ASSERT in here leaves only the lambda,
        // so the mask is still restored.
        auto source = Open("Fruit", file);
        PMString message;
        ASSERT_EQ(source->SetFieldValue(*InterfacePtr<IQVRecordSet>(source)->GetRecord(0), 1, name),
                  kSuccess);
        ASSERT_EQ(source->SaveChanges(message), kSuccess) << message.ToUTF8();
        ASSERT_EQ(QueryWorkspaceInterface<IQVWorkspaceSettings>()->SetValue(
                      "Quorvel", "Excel Online Client Secret", PMString(name)),
                  kSuccess);
        ASSERT_EQ(QueryWorkspaceInterface<IQVWorkspaceDataSources>()->PackageDataSource(
                      "Fruit", IDFile(folder_ / "package"), false, message),
                  kSuccess)
            << message.ToUTF8();
        ASSERT_EQ(QueryWorkspaceInterface<IQVWorkspaceDataSources>()->DeleteDataSource("Fruit", message),
                  kSuccess);
    };
    writeAll("quince");
    for (const fs::path& secret : secrets)
        EXPECT_EQ(mode(secret), 0600u) << secret;
    // Files written readable by others before are closed to them when they are replaced.
    for (const fs::path& secret : secrets)
        fs::permissions(secret, fs::perms(0644));
    writeAll("medlar");
    for (const fs::path& secret : secrets)
        EXPECT_EQ(mode(secret), 0600u) << secret;
    // A file of the user's that holds no secret keeps the mode it had, neither widened nor narrowed.
    EXPECT_EQ(mode(file), 0640u);
    EXPECT_EQ(*FileUtils::ReadFile(IDFile(file)), "header\n1|medlar\n");
    ::umask(umask);
}

} // namespace
