// Script runs that other plug-ins ask for: the place, the data source and its records as arguments, and
// the run flag that lets such a script link text beside a link.
#include "LinksHost.h"
#include "core/api/IQVDataSourceState.h"
#include "core/api/IQVRecordSet.h"
#include "core/api/IQVWorkspaceDataSources.h"
#include "scripting/api/IQVScriptingUtils.h"

namespace {

// Each test writes a small script into the test folder and has IQVScriptingUtils run it, so the
// printed output shows what arrived in arguments.
class ScriptRuns : public LinksHost {
protected:
    IDFile Script(const char* name, const std::string& source) {
        std::ofstream(folder_ / name) << source;
        return IDFile(folder_ / name);
    }

    // The result holds bare pointers that own nothing, so the data source has to outlive their
    // use.
    std::vector<IQVRecord*> Records(const PMString& source) {
        const auto sources = QueryWorkspaceInterface<IQVWorkspaceDataSources>();
        const auto set = InterfacePtr<IQVRecordSet>(sources->FindDataSource(source).get());
        std::vector<IQVRecord*> records;
        for (const auto& record : set->Records())
            records.push_back(record.get());
        return records;
    }
};

// "Price: " has seven characters, so index 7 is the end of the story and still a valid place,
// while 99 lies past it.
TEST_F(ScriptRuns, TheScriptGetsItsPlaceDataSourceAndRecordsOrDoesNotRun) {
    const auto utils = QueryUtils<IQVScriptingUtils>();
    ASSERT_TRUE(utils);
    const UIDRef story = StoryOf(NewFrame("Price: "));
    const IDFile script =
        Script("show.js", "print(arguments[0].index, arguments[1].length, "
                          "arguments[1][1].fields.item('name').content, arguments[2].name);");
    PMString error;
    output_.clear();
    ASSERT_EQ(utils->RunScriptForInsertionPoint(script, story, 7, "Prices", Records("Prices"), false, &error),
              kSuccess)
        << error.ToUTF8();
    EXPECT_EQ(output_, "7 3 Table Prices\n");

    std::ofstream(folder_ / "other.csv", std::ios::binary) << "id\n1\n";
    Run("app.quorvel.createTextDataSource('Other', '" + (folder_ / "other.csv").generic_string() +
        "', ',', 'LF', 'id');");
    // Three records of Prices and one of Other: a single record from elsewhere is enough to refuse
    // the run.
    auto mixed = Records("Prices");
    mixed.push_back(Records("Other").front());
    // The script prints whenever it runs, so output still empty after the three refusals below
    // shows that none of them started it.
    output_.clear();
    EXPECT_EQ(utils->RunScriptForInsertionPoint(script, story, 7, "Prices", mixed, false, &error), kFailure);
    EXPECT_EQ(error, PMString("Invalid Records"));
    EXPECT_EQ(utils->RunScriptForInsertionPoint(script, story, 99, "", {}, false, &error), kFailure);
    EXPECT_EQ(error, PMString("Invalid Insertion Point"));
    EXPECT_EQ(utils->RunScriptForDataSource(script, nullptr, "Missing", {}, false, &error), kFailure);
    EXPECT_EQ(error, PMString("Invalid Datasource"));
    EXPECT_EQ(output_, "");
}

TEST_F(ScriptRuns, OnlyARunWithItsFlagSetLinksTextBesideALink) {
    const auto utils = QueryUtils<IQVScriptingUtils>();
    const UIDRef story = StoryOf(NewFrame("Chair "));
    // The field goes in after the six characters of "Chair ", so the range 0 to 6 that the script
    // links ends where the field's link begins.
    Run("var s = app.documents[0].stories[0];"
        "s.insertionPoints[6].insertField(app.dataSources.item('Prices').records.item('1').fields.item('name'"
        "));");
    const IDFile script =
        Script("beside.js", "var s = arguments[0].parentStory; s.textRange(0, 6).links.add();"
                            "print(s.links.length);");
    PMString error;
    EXPECT_NE(utils->RunScriptForInsertionPoint(script, story, 0, "", {}, false, &error), kSuccess);
    EXPECT_NE(error.ToUTF8().find("beside.js"), std::string::npos) << error.ToUTF8();
    // Runs through the utils append to output_; only Run clears it.
    output_.clear();
    EXPECT_EQ(utils->RunScriptForInsertionPoint(script, story, 0, "", {}, true, &error), kSuccess)
        << error.ToUTF8();
    // The field's link and the new one; the refused run left none behind.
    EXPECT_EQ(output_, "2\n");
    // The flag must not stay set, or a later run would inherit it.
    EXPECT_FALSE(utils->GetScriptRunFlag());
}

} // namespace
