// Scripts run in a host that loads the built plug-ins: the core, the text provider and this one.
#include "host/api/Alerts.h"
#include "host/api/ErrorStrings.h"
#include "host/api/IDFile.h"
#include "host/api/Script.h"
#include "host/api/Session.h"
#include "scripting/api/IQVScriptingErrorData.h"
#include "scripting/api/ScriptingIDs.h"
#include "support/TestEnvironment.h"
#include "support/TestFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>

namespace {

// Each test gets an empty folder and a host of its own, so data sources and files of one test are
// not seen by the next. Within a test the host stays, and a source made in one Run can be looked
// up in a later one.
class Scripting : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = TestFolder("scripting");
        // Clears what an earlier run may have left when it ended before TearDown.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        // The second option is left empty here. The test of the product settings passes a
        // workspace folder in its place.
        host_ =
            std::make_unique<HostApplication>(environment_, HostOptions{{QUORVEL_BINARY_DIR "/plugins"}, {}});
        // Text is appended as it comes. The line ends in the expected strings are those of the
        // script's own print.
        SetScriptOutput([this](const std::string& text) { output_ += text; });
    }

    void TearDown() override {
        // The installed function holds this fixture's pointer, so it is replaced before the
        // fixture goes. The host then ends before the folder it may have files in is removed.
        SetScriptOutput({});
        host_.reset();
        std::filesystem::remove_all(folder_);
    }

    std::string WriteFile(const std::string& name, const std::string& content) const {
        const auto path = folder_ / name;
        // Binary mode keeps CR, LF and encoding marks byte for byte. The stream is a temporary
        // that closes at the end of the statement, so the content is written out before a script
        // opens the path.
        std::ofstream(path, std::ios::binary) << content;
        return path.generic_string();
    }

    std::string ReadFile(const std::string& path) const {
        // Binary again, so that comparisons after a save see the exact bytes, marks and line ends
        // included.
        std::ifstream in(path, std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        return content.str();
    }

    /// Runs a script and answers what it printed; a failed script fails the test.
    std::string Run(const std::string& source) {
        // Without this the answer would also hold what earlier scripts of the same test printed.
        output_.clear();
        const ScriptResult result = RunScriptText(source, "test.js", {});
        // ASSERT cannot be used in a function that returns a value. After a failure the caller
        // still gets whatever was printed up to then.
        EXPECT_TRUE(result.succeeded) << result.error;
        return output_;
    }

    // Declared before the host that is built on it, so it is destroyed after the host.
    TestEnvironment environment_;
    std::filesystem::path folder_;
    // A pointer, so that a test can end the host and start another one in the middle, as a restart
    // would.
    std::unique_ptr<HostApplication> host_;
    std::string output_;
};

// Three records with three fields. Tests that pass 'id' as the key field find a record by that
// value, so item('2') is the Table.
const char* kProducts = "id,name,price\n1,Chair,12.00\n2,Table,80.00\n3,Lamp,25.50\n";

// Nothing is escaped: the text must hold no quote or backslash. The paths given to it come with
// forward slashes from generic_string.
std::string Quote(const std::string& text) {
    return "\"" + text + "\"";
}

// Follows one edit through its states: writing a field marks that field and its record as updated
// and counts one record, while the name field beside it stays unchanged. Saving sets the record
// back to unchanged and the count to 0.
TEST_F(Scripting, ATextSourceIsMadeReadEditedAndSaved) {
    const std::string path = WriteFile("products.csv", kProducts);
    const std::string created =
        Run("var source = app.quorvel.createTextDataSource('Products', " + Quote(path) +
            ", ',', 'LF', 'id', 'utf-8');\n"
            "print(source.name, source.providerName.length > 0, source.status);\n"
            "print(source.fieldNames.join('|'), source.records.length, app.dataSources.length);\n"
            "var record = source.records.item('2');\n"
            "var price = record.fields.item('price');\n"
            "print(record.name, price.name, price.content, record.state, record.changed);\n"
            "price.content = '79.00';\n"
            "print(record.state, record.changed, price.fieldState, record.fields.item('name').fieldState, "
            "source.updatedCount, source.insertedCount, source.deletedCount);\n"
            "source.save();\n"
            "print(record.state, source.updatedCount, record.fields[2].content);\n");
    EXPECT_EQ(created, "Products true FLex\n"
                       "id|name|price 3 1\n"
                       "2 price 80.00 unchanged false\n"
                       "updated true updated unchanged 1 0 0\n"
                       "unchanged 0 79.00\n");
    // Only 80.00 has become 79.00. The header, the order of records and the last line end are as
    // they were.
    EXPECT_EQ(ReadFile(path), "id,name,price\n1,Chair,12.00\n2,Table,79.00\n3,Lamp,25.50\n");
}

// Records are matched by the key field id. Against the new file, 1 is the same, 2 has another
// price, 3 is gone and 4 is new, which gives one updated, one deleted and one inserted.
TEST_F(Scripting, SynchronizingAfterTheFileChangedMarksTheRecords) {
    const std::string path = WriteFile("products.csv", kProducts);
    Run("app.quorvel.createTextDataSource('Products', " + Quote(path) + ", ',', 'LF', 'id');");
    // The file is replaced behind the source's back. The source learns of it through the
    // synchronize call in the next script.
    WriteFile("products.csv", "id,name,price\n1,Chair,12.00\n2,Table,85.00\n4,Desk,140.00\n");
    // The states are sorted before printing, so the test does not depend on where an inserted
    // record is placed. The deleted record is still in the list, marked as such.
    const std::string states =
        Run("var source = app.dataSources.item('Products');\n"
            "source.synchronize();\n"
            "var states = [];\n"
            "for (var i = 0; i < source.records.length; ++i)\n"
            "    states.push(source.records[i].name + ':' + source.records[i].state);\n"
            "print(states.sort().join(' '));\n"
            "print(source.updatedCount, source.insertedCount, source.deletedCount);\n"
            "var table = source.records.item('2');\n"
            "print(table.fields.item('price').fieldState, table.fields.item('name').fieldState);\n");
    EXPECT_EQ(states, "1:unchanged 2:updated 3:deleted 4:inserted\n"
                      "1 1 1\n"
                      "updated unchanged\n");
}

TEST_F(Scripting, TextSourcesTakeSeparatorsKeyFieldsAndEncodings) {
    const struct {
        const char* what;
        // A std::string because the UTF-16 contents hold zero bytes, at which a plain literal
        // would be cut off; hence the explicit length: 2 bytes of mark and 9 characters of 2 bytes
        // make 20. The digit 1 is written \x31 since \0 followed by 1 would be read as one octal
        // escape.
        std::string content;
        const char* fieldSeparator;
        const char* recordSeparator;
        // Names are divided by two bars. In "name||||id" an empty name stands between them and
        // ends the list, so only name is a key and the record is called Chair.
        const char* keyFields;
        // An empty text here means that the script leaves the argument out altogether, not that it
        // passes an empty one.
        const char* encoding;
        // The field names, the number of records and the name of the last record. With two key
        // fields that name is both values joined by the byte 0x1F, as in 2, 0x1F, Table.
        const char* expected;
    } cases[] = {
        {"CR/LF", "id;name\r\n1;Chair\r\n2;Table\r\n", ";", "CR/LF", "id", "UTF8", "id|name 2 2"},
        {"CR", "id,name\r1,Chair\r2,Table\r", ",", "CR", "", "", "id|name 2 2"},
        {"a separator of its own", "id,name#1,Chair#2,Table#", ",", "#", "name", "", "id|name 2 Table"},
        {"two key fields", "id,name\n1,Chair\n2,Table\n", ",", "LF", "id||name", "", "id|name 2 2\x1FTable"},
        {"an empty name ends the key fields", "id,name\n1,Chair\n", ",", "LF", "name||||id", "",
         "id|name 1 Chair"},
        {"UTF-16 with its mark", std::string("\xFF\xFEi\0d\0,\0n\0\n\0\x31\0,\0\xE9\0\n\0", 20), ",", "LF",
         "id", "utf-16", "id|n 1 1"},
        // Without an encoding, or with another one, the mark says how the file is encoded.
        {"UTF-16 with its mark and no encoding",
         std::string("\xFF\xFEi\0d\0,\0n\0\n\0\x31\0,\0\xE9\0\n\0", 20), ",", "LF", "id", "", "id|n 1 1"},
        {"UTF-8 with its mark and no encoding", "\xEF\xBB\xBFid,n\n1,\xC3\xA9\n", ",", "LF", "id", "",
         "id|n 1 1"},
        {"UTF-8 with its mark, asked as UTF-16", "\xEF\xBB\xBFid,n\n1,x\n", ",", "LF", "id", "UTF-16",
         "id|n 1 1"},
    };
    int number = 0;
    for (const auto& test : cases) {
        // The number goes up here, before the script uses it, so file and source share it. All
        // cases run in one host, where a second source of the same name would be refused.
        const std::string path = WriteFile("source" + std::to_string(++number) + ".txt", test.content);
        const std::string script =
            "var s = app.quorvel.createTextDataSource('Source " + std::to_string(number) + "', " +
            Quote(path) + ", '" + test.fieldSeparator + "', '" + test.recordSeparator + "', '" +
            test.keyFields + "'" +
            (*test.encoding ? std::string(", '") + test.encoding + "'" : std::string()) +
            ");\nprint(s.fieldNames.join('|'), s.records.length, s.records[s.records.length - "
            "1].name);";
        EXPECT_EQ(Run(script), std::string(test.expected) + "\n") << test.what;
    }
}

TEST_F(Scripting, ASaveKeepsTheMarkAndNeverReplacesAFileItsOwnerMayNotWrite) {
    // The first three bytes are the UTF-8 mark. It must not become part of the first field name,
    // which is printed as id, and it must be back in the file after the save.
    const std::string path = WriteFile("marked.csv", "\xEF\xBB\xBFid,name\n1,Chair\n");
    // What a killed write left beside the file goes at the next write; one at work just now stays.
    const std::string stale = WriteFile("marked.csv.0123456789abcdef.tmp", "half");
    const std::string fresh = WriteFile("marked.csv.fedcba9876543210.tmp", "at work");
    // Age is what tells the two leftovers apart: this one is dated an hour back, the other has
    // just been written. Both follow the same pattern of name.
    std::filesystem::last_write_time(stale,
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    EXPECT_EQ(
        Run("var s = app.quorvel.createTextDataSource('Marked', " + Quote(path) +
            ", ',', 'LF', 'id');\n"
            "s.records[0].fields.item('name').content = 'Sofa'; s.save(); print(s.fieldNames.join('|'));"),
        "id|name\n");
    EXPECT_EQ(ReadFile(path), "\xEF\xBB\xBFid,name\n1,Sofa\n");
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(fresh));

    // Takes the write permission from owner, group and others alike, leaving the file readable.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
    // Calls RunScriptText directly because Run would count the refused script as a failure of the
    // test.
    const ScriptResult refused = RunScriptText("var s = app.dataSources.item('Marked');"
                                               "s.records[0].fields.item('name').content = 'Lamp'; s.save();",
                                               "test.js", {});
    EXPECT_FALSE(refused.succeeded);
    EXPECT_NE(refused.error.find("its owner may not write it"), std::string::npos) << refused.error;
    // The edit to Lamp was made in the source only; the refused save has left the file with Sofa.
    EXPECT_EQ(ReadFile(path), "\xEF\xBB\xBFid,name\n1,Sofa\n");
    // Gives the owner the write permission back before TearDown removes the folder.
    std::filesystem::permissions(path, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
}

// Each case must name its own cause. The general message about separators, which an empty
// separator gets in another test, must not stand in for it.
TEST_F(Scripting, TheTextReadersOwnReasonReachesTheScript) {
    // A folder with the name of a text file: the path exists but holds nothing to read.
    std::filesystem::create_directories(folder_ / "folder.csv");
    // In the second case the byte C3 opens a two-byte UTF-8 character, but 28 cannot continue one,
    // so the text is invalid in the encoding asked for.
    const struct {
        std::string path;
        const char* said;
    } cases[] = {
        {WriteFile("empty.csv", ""), "empty"},
        {WriteFile("bad.csv", "id,name\n1,\xC3\x28\n"), "UTF-8"},
        {(folder_ / "folder.csv").generic_string(), "folder.csv\" is a folder"},
    };
    for (const auto& each : cases) {
        const ScriptResult result = RunScriptText("app.quorvel.createTextDataSource('Bad', " +
                                                      Quote(each.path) + ", ',', 'LF', '', 'UTF-8');",
                                                  "test.js", {});
        EXPECT_FALSE(result.succeeded) << each.path;
        EXPECT_NE(result.error.find(each.said), std::string::npos) << result.error;
        EXPECT_EQ(result.error.find("cannot be read as records with these separators"), std::string::npos)
            << result.error;
    }
}

TEST_F(Scripting, OptionsAndTheDescriptionAreReadAndWritten) {
    const std::string path = WriteFile("products.csv", kProducts);
    // Option names are taken in either case, as FieldSep and fieldsep show. Setting the separator
    // to ';' reads the file anew: its header holds no semicolon, so it becomes one field called
    // "id,name,price". An empty description brings back the default, which is the path.
    EXPECT_EQ(Run("var s = app.quorvel.createTextDataSource('Products', " + Quote(path) +
                  ", ',', 'LF', 'id');\n"
                  "print(s.getOption('FieldSep'), s.getOption('header'), s.sourceDescription == " +
                  Quote(path) +
                  ");\n"
                  "s.setOption('fieldsep', ';');\n"
                  "print(s.getOption('fieldsep'), s.fieldNames.join('|'));\n"
                  "s.sourceDescription = 'The product list';\n"
                  "print(s.sourceDescription);\n"
                  "s.sourceDescription = '';\n"
                  "print(s.sourceDescription == " +
                  Quote(path) + ");\n"),
              ", TRUE true\n; id,name,price\n"
              "The product list\ntrue\n");
}

TEST_F(Scripting, ADataSourceThatCannotBeReadIsNotWrittenBack) {
    // The file is not created, so setting the option fails when the source tries to read it. The
    // source itself remains, which lets the script go on to try a save.
    const std::string missing = (folder_ / "missing.csv").generic_string();
    const std::string output = Run("var s = app.dataSources.add('Broken', 'File');\n"
                                   "try { s.setOption('file', " +
                                   Quote(missing) +
                                   "); } catch (e) { print('read'); }\n"
                                   "try { s.save(); print('saved'); } catch (e) { print('not saved'); }\n");
    EXPECT_EQ(output, "read\nnot saved\n");
    // A save after the failed read would otherwise have made a file out of a source that has no
    // data.
    EXPECT_FALSE(std::filesystem::exists(missing));
    // Alerts are off while a request runs and on again afterwards.
    EXPECT_TRUE(CAlert::GetShowAlerts());
}

// The cases share one host and build on each other, so their order counts: the text source 'Twice'
// clashes with the one added just before it, and the range case uses the source 'Fields' that the
// sort case created.
TEST_F(Scripting, FailuresReachTheScriptAsErrorsWithNumberAndMessage) {
    // A failure whose message is known only at run time is numbered by the error channel.
    constexpr ErrorCode kDynamic = -1;
    const std::string path = WriteFile("products.csv", kProducts);
    const struct {
        const char* what;
        std::string script;
        // The number the script must see, or kDynamic where only the range of the number can be
        // checked.
        ErrorCode number;
        // An empty text leaves the message unchecked, as for the host's own errors on parameters
        // and read-only properties.
        std::string message;
    } cases[] = {
        {"a source that is gone", "var s = app.dataSources.add('Gone', 'file'); s.remove(); s.fieldNames;",
         0xA4205, "No data source has that name."},
        {"an unknown option", "app.dataSources.add('Options', 'File').getOption('colour');", 0xA4221,
         "Neither the data provider nor the data source knows that option."},
        {"an unknown provider", "app.dataSources.add('Nowhere', 'Carrier pigeon');", 0xA4220,
         "No data provider has that key."},
        {"a name in use", "app.dataSources.add('Twice', 'File'); app.dataSources.add('Twice', 'File');",
         kDynamic, "A data source named \"Twice\" exists already."},
        {"a text source of a name in use",
         "app.quorvel.createTextDataSource('Twice', " + Quote(path) + ", ',', 'LF', '');", 0xA4207,
         "A data source of that name exists already."},
        {"a field that is not there",
         "app.quorvel.createTextDataSource('Fields', " + Quote(path) +
             ", ',', 'LF', '').views.add('V').sort('sku', true);",
         0xA4201, "There is no field 'sku' in Fields (id, name, price)."},
        {"a range the view refuses", "app.dataSources.item('Fields').views.add('R').selectRange(5, 1);",
         0xA4201, "There is no field of that name, or the view has no items in that range."},
        {"a missing text file",
         "app.quorvel.createTextDataSource('Missing', " + Quote(path + ".none") + ", ',', 'LF', '');",
         0xA4200, "The file \"" + path + ".none\" does not exist."},
        {"an empty separator",
         "app.quorvel.createTextDataSource('Empty', " + Quote(path) + ", '', 'LF', '');", 0xA4206,
         "The text file cannot be read as records with these separators."},
        {"a key field that names no field",
         "app.quorvel.createTextDataSource('Keys', " + Quote(path) + ", ',', 'LF', 'id||sku');", 0xA4204,
         "There is no key field 'sku' in Keys (id, name, price)."},
        {"an empty name", "app.dataSources.add('', 'File');", kDynamic, "A data source needs a name."},
        {"a missing parameter", "app.dataSources.add('Lonely');", kMissingParameterError, ""},
        {"a read-only property", "app.quorvel.version = '1';", kReadOnlyPropertyError, ""},
    };
    for (const auto& test : cases) {
        // The script prints number and message on a line each, and they are read back in that
        // order. A script that does not fail prints 'no error', which then stands where the number
        // is expected.
        std::istringstream lines(
            Run("try { " + test.script +
                " print('no error'); } catch (e) { print(e.number); print(e.message); }"));
        std::string number, message;
        std::getline(lines, number);
        std::getline(lines, message);
        if (test.number == kDynamic) {
            const ErrorCode code = std::stoi(number);
            // The dynamic numbers form a block of ten, from 0xA4222 to 0xA422B. Which of them a
            // failure gets depends on those before it, so only the range is checked.
            EXPECT_TRUE(code >= 0xA4222 && code <= 0xA422B) << test.what << ": " << number;
        } else {
            EXPECT_EQ(number, std::to_string(test.number)) << test.what;
        }
        if (!test.message.empty()) {
            EXPECT_EQ(message, test.message) << test.what;
        }
    }
    // Nothing that failed was left behind.
    EXPECT_EQ(Run("var names = []; for (var i = 0; i < app.dataSources.length; ++i) "
                  "names.push(app.dataSources[i].name);"
                  " print(names.join(','));"),
              "Options,Twice,Fields\n");
}

TEST_F(Scripting, RecordAndFieldObjectsKeepWhatTheyStandForWhenTheSourceGoes) {
    const std::string path = WriteFile("products.csv", kProducts);
    // The record and its field still answer their name and content after the removal. The source
    // object reports no records, but asking it for its field names is an error.
    EXPECT_EQ(
        Run("var source = app.quorvel.createTextDataSource('Held', " + Quote(path) +
            ", ',', 'LF', '');\n"
            "var record = source.records[1];\n"
            "var field = record.fields.item('name');\n"
            "source.remove();\n"
            "print(record.name, field.name, field.content, source.records.length, app.dataSources.length);\n"
            "try { source.fieldNames; } catch (e) { print(e.number); }\n"),
        "2 name Table 0 0\n" + std::to_string(scripting::kDataSourceNotFoundError) + "\n");
}

/// A request as the engine makes one, for the element operations that scripts do not reach directly.
class ElementRequest final : public IScriptRequestData {
public:
    explicit ElementRequest(ScriptID type) : type_(type) {}

    ScriptRequestKind GetKind() const override { return ScriptRequestKind::Elements; }
    ScriptID GetRequestID() const override { return type_; }
    // This request carries no parameters, so each question for one fails.
    ErrorCode ReadRequestParameter(ScriptID, ScriptData&) const override { return kFailure; }
    // Results are dropped here because the tests look at the object lists that the providers fill.
    void AppendRequestResult(IScript*, ScriptID, const ScriptData&) override {}
    void SetErrorText(const PMString&) override {}

private:
    ScriptID type_;
};

TEST_F(Scripting, FieldElementsAreFoundByPositionNameAndContent) {
    const std::string path = WriteFile("products.csv", kProducts);
    Run("app.quorvel.createTextDataSource('Products', " + Quote(path) + ", ',', 'LF', 'id');");
    using Objects = std::vector<InterfacePtr<IScript>>;
    // The providers are created directly and called in the order of the hierarchy: a source under
    // the script root, a record under the source, then the fields under the record.
    const auto sourceProvider = CreateObject<IScriptProvider>(scripting::kDataSourceProviderBoss);
    const auto recordProvider = CreateObject<IScriptProvider>(scripting::kRecordProviderBoss);
    const auto fieldProvider = CreateObject<IScriptProvider>(scripting::kFieldProviderBoss);
    ASSERT_TRUE(sourceProvider && recordProvider && fieldProvider);
    ElementRequest sources(ScriptID("QVDS")), records(ScriptID("RECa")), fields(ScriptID("FLDa"));
    Objects source, record;
    // ASSERT, because the next step takes the first entry of this list as the parent.
    ASSERT_EQ(sourceProvider->AppendObjectsWhose(&sources, ScriptUtils::GetScriptRoot().get(),
                                                 ScriptID("pnam"), ScriptData::FromText("Products"), source),
              kSuccess);
    // Positions count from 0, so 1 is the second record, the Table.
    ASSERT_EQ(recordProvider->AppendNthObject(&records, source.at(0).get(), 1, record), kSuccess);
    // A borrowed pointer: the list named record holds the object and must outlive its use.
    IScript* table = record.at(0).get();

    // Shared by all the calls below, which add to it. Its size therefore shows whether one of them
    // added something it should not have.
    Objects found;
    EXPECT_EQ(fieldProvider->AppendObjectsWhose(&fields, table, ScriptID("FLDc"),
                                                ScriptData::FromText("Table"), found),
              kSuccess);
    ASSERT_EQ(found.size(), 1U);
    // The content Table stands in the field name, the second of id, name and price.
    EXPECT_EQ(found[0]->GetPosition(), 1);
    // A search by content without a match is a failure, unlike the search by name below, which
    // succeeds and adds nothing.
    EXPECT_EQ(fieldProvider->AppendObjectsWhose(&fields, table, ScriptID("FLDc"),
                                                ScriptData::FromText("Sofa"), found),
              kFailure);
    // A name that no field has finds nothing.
    EXPECT_EQ(fieldProvider->GetObjectByName(&fields, table, "sku", found), kSuccess);
    // One below the first position, one past the last of three, and 65537, which cut down to 16
    // bits would be 1 and would wrongly find the second field.
    for (const int32 position : {-1, 3, 65536 + 1})
        EXPECT_EQ(fieldProvider->AppendNthObject(&fields, table, position, found), kFailure) << position;
    // Still the one field found by its content; neither the failed calls nor the name without a
    // match added any.
    EXPECT_EQ(found.size(), 1U);
}

TEST_F(Scripting, AWrittenValueThatDoesNotConvertIsRefusedAndChangesNothing) {
    // A text is no boolean and null is no name, so both writes fail and the old values read back.
    // The last write does convert: the object then answers Other, while the source fetched anew
    // from the collection still answers Kept.
    EXPECT_EQ(Run("var q = app.quorvel;\n"
                  "q.logging = false;\n"
                  "try { q.logging = 'yes'; } catch (e) { print(e.number, q.logging); }\n"
                  "var source = app.dataSources.add('Kept', 'File');\n"
                  "try { source.name = null; } catch (e) { print(e.number, source.name); }\n"
                  "source.name = 'Other';\n"
                  "print(source.name, app.dataSources[0].name);\n"),
              std::to_string(kInvalidParameterError) + " false\n" + std::to_string(kInvalidParameterError) +
                  " Kept\nOther Kept\n");
}

TEST_F(Scripting, TheProductObjectTellsItsVersion) {
    // The version text is the three parts joined by dots, then a space and the build number. These
    // expected values must change together with the product's version.
    EXPECT_EQ(Run("var q = app.quorvel; print(q.version, q.majorVersion, q.minorVersion, q.patchVersion, "
                  "q.buildNumber, typeof q.buildNumber);"),
              "21.0.8 33987 21 0 8 33987 number\n");
}

TEST_F(Scripting, TheProductSettingsReadBackAsSetAndStayWithTheWorkspace) {
    const std::string workspace = (folder_ / "workspace").generic_string();
    // The first host must end before the next is made: in a plain assignment the new one would be
    // built while the old one still lives.
    host_.reset();
    host_ = std::make_unique<HostApplication>(
        environment_, HostOptions{{QUORVEL_BINARY_DIR "/plugins"}, std::filesystem::path(workspace)});
    // The undo takes back ownerFlag although messageFile was set after it, so setting messageFile
    // is not a step that undo sees. A path is set as a File but reads back as a string, and a flag
    // that is refused keeps its value.
    EXPECT_EQ(Run("var q = app.quorvel;\n"
                  "print(q.workspacePath === '', q.workspaceFlag, q.ownerFlag);\n"
                  "q.workspacePath = File('" +
                  workspace +
                  "/files');\n"
                  "q.workspaceFlag = true;\n"
                  "q.ownerFlag = true;\n"
                  "q.messageFile = File('" +
                  workspace +
                  "/messages.txt');\n"
                  "print(typeof q.workspacePath, q.workspaceFlag, q.ownerFlag, q.messageFile.toString());\n"
                  "app.undo();\n"
                  "print(q.ownerFlag);\n"
                  "try { q.workspaceFlag = 'maybe'; } catch (e) { print('refused', q.workspaceFlag); }\n"),
              "true false false\n"
              "string true true " +
                  workspace +
                  "/messages.txt\n"
                  "false\n"
                  "refused true\n");
    host_.reset();
    // A new host on the same workspace folder stands for a restart. What it reads can only come
    // from what the first one stored there.
    host_ = std::make_unique<HostApplication>(
        environment_, HostOptions{{QUORVEL_BINARY_DIR "/plugins"}, std::filesystem::path(workspace)});
    // ownerFlag is false because the undo came before the end of the first host; the other three
    // settings are as they were set.
    EXPECT_EQ(Run("var q = app.quorvel; print(q.workspacePath, q.workspaceFlag, q.ownerFlag, "
                  "q.messageFile.toString());"),
              workspace + "/files true false " + workspace + "/messages.txt\n");
}

TEST_F(Scripting, OnlyAnODBCSourceHasAnODBCName) {
    const std::string path = WriteFile("plain.csv", "id\n1\n");
    // The two ways to set the name differ on a text source: writing the property raises no error
    // but has no effect, since a fixed text reads back, while the method throws.
    EXPECT_EQ(Run("var s = app.quorvel.createTextDataSource('Plain', " + Quote(path) +
                  ", ',', 'LF', '');\n"
                  "s.odbcDataSourceName = 'Sales';\n"
                  "print(s.odbcDataSourceName);\n"
                  "try { s.setODBCName('Sales'); } catch (e) { print('refused', e.number); }\n"),
              "Not an ODBC data source\nrefused 1\n");
}

TEST_F(Scripting, TheErrorChannelGivesDynamicCodesTheirMessages) {
    const auto errors = QuerySessionInterface<IQVScriptingErrorData>();
    ASSERT_TRUE(errors);
    // The channel hands out a code for each report, and the text is later looked up by that code.
    const ErrorCode withMessage = errors->AddScriptError(0x53517, "The file is locked.");
    // With an empty message the text of the reported code 0xA4205 is used instead.
    const ErrorCode withoutMessage = errors->AddScriptError(0xA4205, "");
    // No code is reported here, so there is no other text to fall back on and the message stays
    // empty.
    const ErrorCode emptyMessage = errors->AddScriptErrorMessage("");
    EXPECT_EQ(ErrorUtils::PMGetErrorString(withMessage), PMString("The file is locked."));
    EXPECT_EQ(ErrorUtils::PMGetErrorString(withoutMessage), PMString("No data source has that name."));
    EXPECT_EQ(ErrorUtils::PMGetErrorString(emptyMessage), PMString());

    std::vector<PMString> messages;
    // Without a reported code the answer is kFailure. The list still gets one entry, the empty
    // message, which differs from having no message.
    EXPECT_EQ(errors->GetScriptError(emptyMessage, messages), kFailure);
    EXPECT_EQ(messages, std::vector<PMString>{PMString()});
    // Here the original code comes back and the list ends up empty, so the call also clears the
    // entry that the previous one left in it.
    EXPECT_EQ(errors->GetScriptError(withoutMessage, messages), 0xA4205);
    EXPECT_TRUE(messages.empty());
}

} // namespace
