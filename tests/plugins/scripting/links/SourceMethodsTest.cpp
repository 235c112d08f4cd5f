// Scripts on delimited-text sources in a workspace folder: what the data-source methods leave in the
// records, in the source file and in the workspace's store.
#include "host/api/HostIDs.h"
#include "host/api/Script.h"
#include "host/api/Session.h"
#include "support/ProductsHost.h"

#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

// Runs scripts on the data source the scripts call s, which starts with the records 1 Chair, 2
// Table and 3 Lamp. The results are checked in three places: what the script prints, the source
// file after save, and the workspace's store, where a fresh host has to find them again.
class SourceMethods : public ProductsHost {
protected:
    SourceMethods() : ProductsHost("sourcemethods") {}

    // An entry without info gives a JSON null, but Stored() itself has to answer an object, since
    // value() throws on anything else.
    nlohmann::json StoredInfo() const { return Stored().value("info", nlohmann::json()); }
};

// Of the four entries given to setProperties only the two pairs are kept: 7 is no list and ['a',
// 'b', 'c'] has three elements. Neither makes the call fail.
TEST_F(SourceMethods, TheLabelFlagsAndPropertiesAreStoredWithTheWorkspace) {
    EXPECT_EQ(Run("print(JSON.stringify(s.label), s.unicodeText, s.updateAddsRecords);\n"
                  "s.label = 'Spring catalogue';\n"
                  "s.unicodeText = true;\n"
                  "s.keepPageItemIDs = true;\n"
                  "s.setProperties([['season', 'spring'], 7, ['a', 'b', 'c'], ['pages', '12']]);\n"
                  "print(s.label, s.unicodeText, s.keepPageItemIDs, s.updateAddsRecords);\n"),
              "\"\" false false\nSpring catalogue true true false\n");

    // After a new start the values can only come from the store, not from the memory of the host
    // that set them.
    StartHost();
    EXPECT_EQ(Run("print(s.label, s.unicodeText, s.keepPageItemIDs, s.autoDeleteLinks, s.records.length);\n"),
              "Spring catalogue true true false 3\n");
    const auto info = StoredInfo();
    EXPECT_EQ(info["properties"], nlohmann::json::parse(R"([{"key":"season","value":"spring"},)"
                                                        R"({"key":"pages","value":"12"}])"));

    // A value that is no list fails and keeps the properties; an empty list clears them.
    EXPECT_EQ(Run("try { s.setProperties('season'); print('set'); } catch (e) { print('refused'); }\n"),
              "refused\n");
    EXPECT_EQ(StoredInfo()["properties"].size(), 2u);
    // Run fails the test if the script throws, so the empty list has to be accepted as well as
    // clear the stored pairs.
    Run("s.setProperties([]);");
    EXPECT_TRUE(StoredInfo()["properties"].empty());
}

// The label set first is lost along with info: the source comes back with an empty label and
// unicodeText false, while its field names are still there.
TEST_F(SourceMethods, AStoreWithoutInfoStillLoads) {
    Run("s.label = 'Kept?';");
    const auto store = folder_ / "workspace" / "data-sources.json";
    auto json = nlohmann::json::parse(Read(store));
    json["dataSources"][0].erase("info");
    // The host goes down before the edited store is written, so that the next start reads this
    // file and no running host holds the older state.
    host_.reset();
    Write(store.generic_string(), json.dump(2));
    StartHost();
    EXPECT_EQ(Run("print(JSON.stringify(s.label), s.unicodeText, s.fieldNames.join('|'));\n"),
              "\"\" false id|name|price\n");
}

TEST_F(SourceMethods, OptionsFallBackToTheDataSourceSettings) {
    // Only a stored setting exists for the core's settings: setOption changes settings, never makes them.
    host_.reset();
    const auto store = folder_ / "workspace" / "data-sources.json";
    auto json = nlohmann::json::parse(Read(store));
    json["dataSources"][0]["info"]["settings"] = {{"binding", "loose"}};
    Write(store.generic_string(), json.dump(2));
    StartHost();
    // 'fieldsep' is answered by the text provider's own options, 'binding' by the stored settings.
    // A name found in neither fails with the same number for reading and for setting.
    EXPECT_EQ(Run("print(s.getOption('fieldsep'), s.getOption('binding'));\n"
                  "s.setOption('binding', 'strict');\n"
                  "print(s.getOption('binding'));\n"
                  "try { s.getOption('nothing'); } catch (e) { print(e.number); }\n"
                  "try { s.setOption('nothing', 'x'); } catch (e) { print(e.number); }\n"),
              ", loose\nstrict\n" + std::to_string(0xA4221) + "\n" + std::to_string(0xA4221) + "\n");
    // The text provider takes its options one by one: a list of them is refused with its own code.
    EXPECT_EQ(Run("try { s.setOptions([['fieldsep', ';']]); } catch (e) { print(e.number); }\n"
                  "print(s.getOption('fieldsep'));\n"),
              std::to_string(0x53595) + "\n,\n");
    // Only the existing setting changed: neither the refused 'nothing' nor the provider's
    // 'fieldsep' was added to the settings.
    EXPECT_EQ(StoredInfo()["settings"], nlohmann::json({{"binding", "strict"}}));
}

// A record whose line has gone from the file is first marked, not dropped: after synchronize there
// are still 3 records, 1 of them deleted. purgeDeleted then leaves 2 and 0, and record 3 can still
// be found by its key.
TEST_F(SourceMethods, DeletedRecordsArePurgedAndDisabledSourcesStayShut) {
    Write(source_, "id,name,price\n1,Chair,12.00\n3,Lamp,25.50\n");
    EXPECT_EQ(
        Run("s.synchronize();\n"
            "print(s.records.length, s.deletedCount);\n"
            "s.purgeDeleted();\n"
            "print(s.records.length, s.deletedCount, s.records.item('3').fields.item('name').content);\n"),
        "3 1\n2 0 Lamp\n");

    // A disabled source refuses to synchronize by throwing, so 'read' must not appear. Once
    // enabled it reads again and still has the two records left by the purge.
    EXPECT_EQ(Run("s.disable();\n"
                  "print(s.status);\n"
                  "try { s.synchronize(); print('read'); } catch (e) { print('shut'); }\n"
                  "s.enable();\n"
                  "s.synchronize();\n"
                  "print(s.status, s.records.length);\n"),
              "FLet\nshut\nFLex 2\n");
}

} // namespace

namespace {

// A record's name is its key here, so the lists read as keys. With prices 12.00, 80.00 and 25.50,
// false sorts downward to 2,3,1; an undefined direction sorts upward, by name Chair, Lamp, Table,
// or 1,3,2. In a list of criteria each field name may be followed by its own direction. An empty
// list gives an empty one, hence the leading blank in the fourth line, and the array passed in
// keeps its order 1,2,3.
TEST_F(SourceMethods, RecordsAreSortedByTheCoresSorter) {
    const std::string names = "function names(list) { var n = []; for (var i = 0; i < list.length; ++i) "
                              "n.push(list[i].name); return n.join(','); }\n"
                              "var all = [s.records[0], s.records[1], s.records[2]];\n";
    EXPECT_EQ(Run(names + "print(names(s.sortRecords('price', false, all)));\n"
                          "print(names(s.sortRecords('name', undefined, all)));\n"
                          "print(names(s.sortRecords(['name', false, 'price'], undefined, all)));\n"
                          "print(names(s.sortRecords('price', true, [])), names(all));\n"
                          "print(s.sortRecords('id', true, all)[0].fields.item('name').content);\n"),
              "2,3,1\n1,3,2\n2,3,1\n 1,2,3\nChair\n");
}

TEST_F(SourceMethods, ASortThatCannotBeDoneFails) {
    // Supplies a record of a foreign data source for one of the cases below.
    Write((folder_ / "other.csv").generic_string(), "id,name\n9,Stool\n");
    Run("app.quorvel.createTextDataSource('Other', '" + (folder_ / "other.csv").generic_string() +
        "', ',', 'LF', 'id');");
    // criteria and records are script text pasted into the call. The criteria fail when empty,
    // when a direction comes before any name or follows another direction, when a direction is a
    // number, or when the field is unknown. The records fail when they belong to another source,
    // are fields, or come from a view, even one of the same source.
    const struct {
        const char* criteria;
        const char* records;
        std::string expected;
    } cases[] = {
        {"[]", "all", "1 Expects array of fieldname, [sort direction] pairs"},
        {"[true, 'name']", "all", "1 Invalid sort criteria, expecting string with optional boolean"},
        {"['name', true, false]", "all", "1 Invalid sort criteria, expecting string with optional boolean"},
        {"['name', 3]", "all", "1 Invalid sort criteria, expecting string, boolean pairs"},
        {"'colour'", "all", std::to_string(0xA4201)},
        {"'name'", "[app.dataSources.item('Other').records[0]]", "1 Record passed is not data source member"},
        {"'name'", "[s.records[0].fields[0]]", "1 Record passed is not data source member"},
        {"'name'", "[s.views.add('Rows').records[0]]", "1 Cannot sort records of this type"},
    };
    for (const auto& test : cases) {
        // Numbers from 0xA4222 to 0xA422B are printed as "1 " and the message; other numbers are
        // printed alone, in decimal, which is why the unknown field is expected through to_string.
        // 'sorted' would show that nothing was thrown.
        const std::string output =
            Run(std::string("var all = [s.records[0], s.records[1]];\n"
                            "try { s.sortRecords(") +
                test.criteria + ", undefined, " + test.records +
                "); print('sorted'); } catch (e) {\n"
                "  print(e.number >= 0xA4222 && e.number <= 0xA422B ? '1 ' + e.message : e.number); }\n");
        EXPECT_EQ(output, test.expected + "\n") << test.criteria << " " << test.records;
    }
}

} // namespace

namespace {

// A list of fields is taken up to the first entry that is no string: price and name change, while
// id, after the 3, keeps its value. An unknown name is different: ['id', 'colour'] fails as a
// whole and id stays unchanged. Option names ignore letter case, as 'DecimalSeparator' is read
// back as 'decimalSeparator'. An unknown option and an unknown field answer the same number.
TEST_F(SourceMethods, FieldOptionsReadBackAndSurviveASynchronize) {
    EXPECT_EQ(Run("var before = s.getFieldOption('id', 'decimalSeparator');\n"
                  "s.setFieldOption(['price', 'name', 3, 'id'], 'DecimalSeparator', ',');\n"
                  "s.setFieldOption('price', 'dateOutputFormat', 'yyyy-MM-dd');\n"
                  "s.synchronize();\n"
                  "print(s.getFieldOption('price', 'decimalSeparator'), s.getFieldOption('name', "
                  "'decimalSeparator'), s.getFieldOption('id', 'decimalSeparator') == before, "
                  "s.getFieldOption('price', 'dateOutputFormat'));\n"
                  "try { s.setFieldOption(['id', 'colour'], 'decimalSeparator', ';'); } catch (e) {\n"
                  "  print(e.message.indexOf('colour') >= 0, s.getFieldOption('id', 'decimalSeparator') == "
                  "before); }\n"
                  "try { s.getFieldOption('id', 'shade'); } catch (e) { print(e.number); }\n"
                  "try { s.getFieldOption('colour', 'decimalSeparator'); } catch (e) { print(e.number); }\n"),
              ", , true yyyy-MM-dd\ntrue true\n" + std::to_string(0xA4201) + "\n" + std::to_string(0xA4201) +
                  "\n");
}

} // namespace

namespace {

TEST_F(SourceMethods, AnUpdateFromAnotherSourceWorksByKeyAndIsSaved) {
    const std::string prices = (folder_ / "prices.csv").generic_string();
    // The columns stand in another order than in s and name is missing, so values have to be
    // matched by field name. Key 2 exists in s, key 4 does not.
    Write(prices, "price,id\n85.00,2\n99.00,4\n");
    Run("app.quorvel.createTextDataSource('Prices', '" + prices + "', ',', 'LF', 'id');");
    // With false only key 2 is updated and the count stays 3. Without the second argument
    // updateAddsRecords decides, so key 4 is then inserted. An argument that is no data source and
    // a data source already removed fail with different numbers, and neither failure prevents the
    // save.
    EXPECT_EQ(
        Run("var p = app.dataSources.item('Prices');\n"
            "s.updateFrom(p, false);\n"
            "print(s.records.length, s.updatedCount, s.records.item('2').fields.item('price').content);\n"
            "s.updateAddsRecords = true;\n"
            "s.updateFrom(p);\n"
            "print(s.records.length, s.insertedCount, s.records.item('4').state);\n"
            "try { s.updateFrom(s.records[0]); } catch (e) { print(e.number); }\n"
            "p.remove();\n"
            "try { s.updateFrom(p); } catch (e) { print(e.number); }\n"
            "s.save();\n"),
        "3 1 85.00\n4 1 inserted\n" + std::to_string(0xA420B) + "\n" + std::to_string(0xA4205) + "\n");
    // Saving keeps the column order of s; record 4 has an empty name because the other source had
    // none to give.
    EXPECT_EQ(Read(source_), "id,name,price\n1,Chair,12.00\n2,Table,85.00\n3,Lamp,25.50\n4,,99.00\n");
}

} // namespace

namespace {

// Key 3 is known to s and key 5 is new. With true only 5 is added, making 4 records. Without it
// both are added, even though 5 is now known too, making 6 records of which 3 are inserted.
TEST_F(SourceMethods, AnotherSourceIsAppendedWithOrWithoutItsKnownKeys) {
    const std::string more = (folder_ / "more.csv").generic_string();
    Write(more, "id,name\n3,Lantern\n5,Shelf\n");
    Run("app.quorvel.createTextDataSource('More', '" + more + "', ',', 'LF', 'id');");
    EXPECT_EQ(Run("var m = app.dataSources.item('More');\n"
                  "s.appendFrom(m, true);\n"
                  "print(s.records.length, s.insertedCount, s.records[3].name);\n"
                  "s.appendFrom(m);\n"
                  "print(s.records.length, s.insertedCount);\n"
                  "s.save();\n"),
              "4 1 5\n6 3\n");
    // Appending never merges: Lamp stays as it was and Lantern becomes a second record of key 3.
    // The missing price is saved as an empty last column.
    EXPECT_EQ(Read(source_), "id,name,price\n1,Chair,12.00\n2,Table,80.00\n3,Lamp,25.50\n5,Shelf,\n"
                             "3,Lantern,\n5,Shelf,\n");
}

} // namespace

namespace {

TEST_F(SourceMethods, AComparisonByKeyIsWrittenToAFile) {
    const std::string other = (folder_ / "other.csv").generic_string();
    // Rows and columns are in another order, which must not count as a difference: key 1 is equal
    // and gets no line. Key 2 differs by name alone, as its price is 80.00 on both sides.
    Write(other, "price,id,name\n80.00,2,Tables\n12.00,1,Chair\n9.00,7,Mat\n");
    Run("app.quorvel.createTextDataSource('Other', '" + other + "', ',', 'LF', 'id');");
    const std::string report = (folder_ / "report.txt").generic_string();
    Run("s.compareTo(app.dataSources.item('Other'), '" + report + "');");
    EXPECT_EQ(Read(report), "key\tdifference\tfields\n2\tdifferent\tname\n3\tonly here\t\n7\tonly there\t\n");
    // Asked for the common keys only, the keys of one data source alone are left out.
    Run("s.compareTo(app.dataSources.item('Other'), '" + report + "', true);");
    // The second report replaces the first in the same file instead of being added to it.
    EXPECT_EQ(Read(report), "key\tdifference\tfields\n2\tdifferent\tname\n");
    // The third argument has to be a boolean; a string such as 'yes' is refused, not taken as
    // true.
    EXPECT_EQ(Run("print(code(function () { s.compareTo(app.dataSources.item('Other'), '" + report +
                  "', 'yes'); }));"),
              std::to_string(kInvalidParameterError) + "\n");
    // The folder does not exist, so the report cannot be created, and the script has to be told by
    // an exception.
    EXPECT_EQ(Run("try { s.compareTo(app.dataSources.item('Other'), '" +
                  (folder_ / "no" / "such" / "r.txt").generic_string() +
                  "'); print('written'); } catch (e) { print('failed'); }"),
              "failed\n");
}

} // namespace

namespace {

TEST_F(SourceMethods, ARepeatedKeyIsUpdatedAndComparedInEachOfItsRecords) {
    // Writes the content to a file named after the source and registers it under that name, with
    // id as its key field.
    const auto make = [this](const std::string& name, const std::string& content) {
        const std::string path = (folder_ / (name + ".csv")).generic_string();
        Write(path, content);
        Run("app.quorvel.createTextDataSource('" + name + "', '" + path + "', ',', 'LF', 'id');");
    };
    make("Twice", "id,name\n1,a\n1,b\n2,c\n");
    // Again repeats the content of Twice because the update changes Twice; the comparison needs
    // records that still differ from New.
    make("Again", "id,name\n1,a\n1,b\n2,c\n");
    make("New", "id,name\n1,NEW\n\"9\t\"\"x\"\"\",tab\n");
    const std::string report = (folder_ / "report.txt").generic_string();
    // updatedCount counts records, not keys: the one record of key 1 in New changes two. Key 2 has
    // no counterpart and keeps c, and false keeps the new key from being added.
    EXPECT_EQ(
        Run("var t = app.dataSources.item('Twice');\n"
            "t.updateFrom(app.dataSources.item('New'), false);\n"
            "print(t.records[0].fields.item('name').content, t.records[1].fields.item('name').content,\n"
            "      t.records[2].fields.item('name').content, t.updatedCount);\n"
            "app.dataSources.item('Again').compareTo(app.dataSources.item('New'), '" +
            report + "');\n"),
        "NEW NEW c 2\n");
    // Both records of key 1 are compared with the other's record of that key; neither is "only here". A
    // key with a tab and quotes stays one column.
    EXPECT_EQ(Read(report),
              "key\tdifference\tfields\n1\tdifferent\tname\n1\tdifferent\tname\n2\tonly here\t\n"
              "\"9\t\"\"x\"\"\"\tonly there\t\n");
}

} // namespace
