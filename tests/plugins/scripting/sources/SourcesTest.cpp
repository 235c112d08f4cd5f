// Scripts on a delimited-text source in a workspace folder: custom fields, field data, connections,
// scripts of a data source, records and fields, checked in the records, the files and the store.
#include "core/api/IQVDataSourceState.h"
#include "core/api/IQVRecordSet.h"
#include "core/api/IQVWorkspaceDataSources.h"
#include "host/api/Script.h"
#include "host/api/Session.h"
#include "support/ProductsHost.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

// Fixture for scripts that change the source's settings and records, with the results looked up in
// three places: the printed text, the files in the test's folder, and the store as JSON through
// Stored(). In the scripts, code gives the number of the error a function throws, and fails gives
// its message, or "done" when nothing is thrown.
class Sources : public ProductsHost {
protected:
    Sources() : ProductsHost("sources") {}

    /// Makes a workbook with Debian's Python and openpyxl: one sheet, the rows given as Python lists.
    void MakeWorkbook(const std::string& name, const std::string& rows) const {
        // The rows are pasted into the script as Python source, so None makes an empty cell and
        // '1' a text cell. The workbook's path stands between single quotes here, as the script's
        // path does in the shell command, so neither may contain a single quote.
        Write(folder_ / "book.py", "import openpyxl\nbook = openpyxl.Workbook()\nsheet = book.active\n"
                                   "for row in " +
                                       rows + ":\n    sheet.append(row)\nbook.save('" + Path(name) + "')\n");
        const std::string command = "/usr/bin/python3 '" + Path("book.py") + "'";
        // A failed ASSERT returns from this helper alone, and the calling test goes on without the
        // workbook. The macro needs a function that returns void.
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
};

// References in a custom field's text are replaced by the record's values, the rest is kept as it
// stands: "FIELDSTR('name') at FIELDSTR('price')" gives "Chair at 12.00". Text with an unclosed
// reference is accepted and shown literally. A reference has to name a field that comes earlier,
// and a custom field cannot take the name of one of the source's own columns.
TEST_F(Sources, CustomFieldsAreComputedStoredAndReplaced) {
    EXPECT_EQ(Run("s.addCustomField('label', \"FIELDSTR('name') at FIELDSTR('price')\");\n"
                  "print(s.fieldNames.join('|'));\n"
                  "print(texts('label'));\n"
                  "print(s.records[0].state, s.updatedCount);\n"),
              "id|name|price|label\nChair at 12.00|Table at 80.00|Lamp at 25.50\nunchanged 0\n");

    // The values follow the source when it is read again, where only the source's changes count, and the
    // field survives a restart.
    Write(source_, "id,name,price\n1,Stool,12.00\n2,Table,80.00\n3,Lamp,25.50\n");
    // One row differs from before, Stool for Chair, so the count is 1, although the label of that
    // record changes as well.
    EXPECT_EQ(Run("s.synchronize();\nprint(texts('label'), s.updatedCount);\n"),
              "Stool at 12.00|Table at 80.00|Lamp at 25.50 1\n");
    // The restarted host has to build the label from what was stored, since the source file has no
    // such column.
    StartHost();
    EXPECT_EQ(Run("print(texts('label'));\n"), "Stool at 12.00|Table at 80.00|Lamp at 25.50\n");
    EXPECT_EQ(Stored()["customFields"][0]["name"], "label");

    // Replacing keeps the place; a refused replacement keeps the old field.
    EXPECT_EQ(
        Run("s.addCustomField('label', \"FIELDSTR('id')-FIELDSTR('name')\");\n"
            "print(texts('label'));\n"
            "print(fails(function () { s.addCustomField('label', \"FIELDSTR('nothing')\"); }));\n"
            "print(texts('label'));\n"
            "print(fails(function () { s.addCustomField('price', 'x'); }));\n"
            "print(s.fieldNames.join('|'), texts('price'));\n"
            "s.addCustomField('open', \"FIELDSTR('name\");\n"
            "print(s.records[0].fields.item('open').content);\n"
            "s.removeCustomField('open');\n"),
        "1-Stool|2-Table|3-Lamp\n"
        "The value of the custom field \"label\" names the field \"nothing\", which comes not before it.\n"
        "1-Stool|2-Table|3-Lamp\n"
        "The data source has a field named \"price\" of its own.\n"
        "id|name|price|label 12.00|80.00|25.50\nFIELDSTR('name\n");

    // An existing column such as price and an unknown name are told apart: the first is refused
    // with a message, the second with 0xA4201, and a missing name has its own code. Adding or
    // removing plain fields by script is refused with 1. The record's field count goes back to 3
    // together with the list of names.
    EXPECT_EQ(Run("print(fails(function () { s.removeCustomField('price'); }));\n"
                  "print(code(function () { s.removeCustomField('nothing'); }));\n"
                  "print(fails(function () { s.recalculateCustomField('price'); }));\n"
                  "print(code(function () { s.recalculateCustomField(); }));\n"
                  "print(code(function () { s.addField('colour', 'red'); }),"
                  " code(function () { s.removeField('price'); }));\n"
                  "s.removeCustomField('label');\n"
                  "print(s.fieldNames.join('|'), s.records[2].fields.length);\n"),
              "field is not a custom field\n" + std::to_string(0xA4201) + "\nfield is not a custom field\n" +
                  std::to_string(0x770F) + "\n1 1\nid|name|price 3\n");
    // The list is empty only if both custom fields, open and label, have left the store.
    EXPECT_TRUE(Stored()["customFields"].empty());
}

// Field data is carried from one source to another through a file: exported from Products, checked
// as JSON, then loaded into a source with the same columns.
TEST_F(Sources, AFieldDataFileCarriesKeyFlagsFormatsAndCustomFields) {
    const std::string file = Path("fields.json");
    Run("s.setFieldOption('price', 'decimalSeparator', ',');\n"
        "s.addCustomField('total', \"FIELDSTR('price')_numeric\");\n"
        "s.exportFieldData('" +
        file + "');\n");
    const auto exported = nlohmann::json::parse(Read(file));
    // Three columns of the source and one custom field. The entries below are read by position, so
    // the test stops here if the number is wrong.
    ASSERT_EQ(exported["fields"].size(), 4u);
    EXPECT_EQ(exported["fields"][0]["key"], true);
    EXPECT_EQ(exported["fields"][2]["decimalSeparator"], ",");
    EXPECT_EQ(exported["fields"][3]["kind"], "number");
    // The formula is exported, not a computed value, so the other source can work it out from its
    // own records.
    EXPECT_EQ(exported["fields"][3]["custom"], "FIELDSTR('price')_numeric");

    // Another data source of the same columns takes it whole; a file that is no field-data file changes
    // nothing.
    const std::string other = Path("other.csv");
    Write(other, kProducts);
    Write(Path("broken.json"), "{\"fields\": [{\"kind\": \"text\"}]}");
    // Field a is fine by itself and b is not, as there is no c. The names printed after the
    // refusal still lack a, which shows that a file is taken whole or not at all.
    Write(Path("unknown.json"),
          R"json({"fields": [{"name": "a", "custom": "x"}, {"name": "b", "custom": "FIELDSTR('c')"}]})json");
    // The path may be given as a string or as a File object. The loaded total reads
    // "80.00_numeric": the suffix stays in the text though the field's kind is number, and the
    // comma set as decimal separator of price does not alter the value.
    EXPECT_EQ(Run("app.quorvel.createTextDataSource('Other', '" + other +
                  "', ',', 'LF', '');\n"
                  "var o = app.dataSources.item('Other');\n"
                  "print(fails(function () { o.loadFieldData('" +
                  Path("broken.json") +
                  "'); }));\n"
                  "print(fails(function () { o.loadFieldData('" +
                  Path("unknown.json") +
                  "'); }));\n"
                  "print(o.fieldNames.join('|'));\n"
                  "o.loadFieldData(File('" +
                  file +
                  "'));\n"
                  "print(o.fieldNames.join('|'), o.getFieldOption('price', 'decimalSeparator'));\n"
                  "print(o.records[1].fields.item('total').content, o.records.item('2').name);\n"),
              "\"" + Path("broken.json") +
                  "\" is no field-data file.\n"
                  "The custom field \"b\" names the field \"c\", which comes not before it.\n"
                  "id|name|price\nid|name|price|total ,\n80.00_numeric 2\n");
}

TEST_F(Sources, ConnectionsScriptsAndTheRefusedSaveToFile) {
    // The source has moved: a new connection mends it.
    const std::string moved = Path("moved.csv");
    // The file is removed before the host restarts, so the host comes up with a connection that
    // leads nowhere and the script has to mend it.
    std::filesystem::remove(source_);
    Write(moved, "id,name,price\n7,Desk,120.00\n");
    StartHost();
    // A connection to a missing file is refused and the working one stays, as the record count and
    // description printed before and after show.
    EXPECT_EQ(Run("s.changeConnection('" + moved +
                  "');\n"
                  "print(s.records.length, s.sourceDescription, s.typeDescription);\n"
                  "print(fails(function () { s.changeConnection('" +
                  Path("missing.csv") +
                  "'); }) !== 'done');\n"
                  "print(s.records.length, s.sourceDescription);\n"
                  "print(code(function () { s.saveToFile(); }));\n"),
              "1 " + moved + " File\ntrue\n1 " + moved + "\n1\n");

    // A relative path is taken in the data source's scripts folder.
    Write(folder_ / "workspace" / "scripts" / "Products" / "hello.js",
          "app.dataSources.item('Products').label = 'ran';");
    // An error thrown inside the script has to reach the caller of runScript with its message,
    // which the test looks for below.
    Write(folder_ / "workspace" / "scripts" / "Products" / "broken.js", "throw new Error('it broke');");
    // The script finds the source by its name in app.dataSources, and the label it sets is then
    // read through s, so both stand for the same data source. A script file that does not exist
    // gives 0xA4200.
    EXPECT_EQ(Run("s.runScript('hello.js');\n"
                  "print(s.label);\n"
                  "print(code(function () { s.runScript('none.js'); }));\n"
                  "print(fails(function () { s.runScript('broken.js'); }).indexOf('it broke') >= 0);\n"),
              "ran\n" + std::to_string(0xA4200) + "\ntrue\n");
}

// Two rows share the key 1, so removal has to go by the record and not by its key: taking away
// Chair leaves "Chair again".
TEST_F(Sources, RecordsTellTheirMarksAndRemoveThemselvesOnly) {
    Write(source_, "id,name,price\n1,Chair,12.00\n1,Chair again,13.00\n2,Table,80.00\n");
    // The file has three rows but four records are listed, because Lamp stays listed after its row
    // is gone. Double keys are no read errors. The bounds of makeSelection count from 1 and
    // include both ends, so 2, 2 selects the view's record at index 1. Removing a record a second
    // time fails with 1, and an unknown key gives undefined instead of an error.
    EXPECT_EQ(Run("s.synchronize();\n"
                  "var r = s.records;\n"
                  "print(r.length, s.recordErrorCount, r[0].hasReadError, r[0].placed, r[0].toUpdate,"
                  " r[0].selected);\n"
                  "var v = s.views.add('all');\n"
                  "v.makeSelection(2, 2);\n"
                  "print(v.records[0].selected, v.records[1].selected);\n"
                  "var first = r[0];\n"
                  "first.remove();\n"
                  "print(s.records.length, s.records[0].fields.item('name').content);\n"
                  "print(code(function () { first.remove(); }), s.records.item('9') === undefined);\n"),
              "4 0 false false false false\nfalse true\n3 Chair again\n1 true\n");
    // What a record's removal leaves is what save writes.
    Run("s.save();");
    // The comma matters: "Chair again," stays in the file and would match a search for "Chair"
    // alone.
    EXPECT_EQ(Read(source_).find("Chair,"), std::string::npos);
}

// A relation belongs to the source it is made on: Products lists Prices, while Prices lists
// nothing. Relating the same field to the same source again replaces the earlier relation. An
// unknown field is refused with the same code on either side.
TEST_F(Sources, RelationsNamedSourcesAndPaginationOptionsAreStored) {
    const std::string prices = Path("prices.csv");
    Write(prices, "code,amount\n1,10\n2,20\n");
    EXPECT_EQ(Run("app.quorvel.createTextDataSource('Prices', '" + prices +
                  "', ',', 'LF', 'code');\n"
                  "var p = app.dataSources.item('Prices');\n"
                  "s.relateField(p, 'price', 'code', 'amount', '$', '');\n"
                  "s.relateField(p, 'price', '', 'amount');\n"
                  "print(s.dataSources.length, s.dataSources[0].name, p.dataSources.length);\n"
                  "print(code(function () { s.relateField(p, 'nothing'); }),"
                  " code(function () { s.relateField(p, 'price', 'nothing'); }));\n"
                  "s.setSecondarySource(p);\n"
                  "s.setSyncSource(p);\n"
                  "print(s.getOption('secondarySource'), s.getOption('syncSource'));\n"
                  "s.setPaginationOption('pageBreak', 'name');\n"
                  "s.disableRelations();\n"),
              "1 Prices 0\n" + std::to_string(0xA4201) + " " + std::to_string(0xA4201) + "\nPrices Prices\n");
    // Relations were disabled before the restart, yet the related source is still listed:
    // disabling sets a flag and keeps the relation.
    StartHost();
    EXPECT_EQ(Run("print(s.dataSources.length, s.getOption('syncSource'));\n"), "1 Prices\n");
    const auto info = Stored()["info"];
    // One relation is left of two accepted and two refused calls. Its empty otherKeyField comes
    // from the second call; the first had "code" there.
    EXPECT_EQ(info["relations"].size(), 1u);
    EXPECT_EQ(info["relations"][0]["otherField"], "amount");
    EXPECT_EQ(info["relations"][0]["otherKeyField"], "");
    EXPECT_EQ(info["relationsDisabled"], true);
    // The double braces make a JSON object with one member, so the comparison also fails if
    // another pagination option was stored.
    EXPECT_EQ(info["pagination"], nlohmann::json({{"pageBreak", "name"}}));
}

// Names are replaced field for field, or group for group by position. The formula starts as
// id:name and becomes id:price. Going from A to B turns id into price; price is not in A and
// stays, which gives 12.00:12.00.
TEST_F(Sources, FieldGroupsAndReferencesAreReplacedInCustomFields) {
    Write(Path("groups.json"), R"({"groups": [{"name": "A", "fields": ["id", "name"]},)"
                               R"( {"name": "B", "fields": ["price", "id"]}]})");
    // Group C names a column the source does not have, so the file is refused with a message that
    // names the group.
    Write(Path("badgroups.json"), R"({"groups": [{"name": "C", "fields": ["colour"]}]})");
    // What the names are decides the refusal: a field with a group is a mix, and one known name
    // with an unknown one reports the side that was not found. With both names unknown the call
    // passes and prints "done". The last call replaces both references to price in the one
    // formula.
    EXPECT_EQ(Run("s.loadFieldGroups('" + Path("groups.json") +
                  "');\n"
                  "print(fails(function () { s.loadFieldGroups('" +
                  Path("badgroups.json") +
                  "'); }).indexOf('C') > 0);\n"
                  "s.addCustomField('both', \"FIELDSTR('id'):FIELDSTR('name')\");\n"
                  "s.replaceReferences('name', 'price', s);\n"
                  "print(texts('both'));\n"
                  "s.replaceReferences('A', 'B', s);\n"
                  "print(texts('both'));\n"
                  "print(fails(function () { s.replaceReferences('id', 'A', s); }));\n"
                  "print(fails(function () { s.replaceReferences('id', 'zzz', s); }));\n"
                  "print(fails(function () { s.replaceReferences('zzz', 'B', s); }));\n"
                  "print(fails(function () { s.replaceReferences('yyy', 'zzz', s); }));\n"
                  "s.replaceFieldReferences('price', 'name', s);\n"
                  "print(texts('both'));\n"),
              "true\n1:12.00|2:80.00|3:25.50\n12.00:12.00|80.00:80.00|25.50:25.50\n"
              "mixing field names and group names not allowed\n'replace' field not found\n"
              "'search' group not found\ndone\nChair:Chair|Table:Table|Lamp:Lamp\n");
    // The order in the file is kept, since the position decides which field replaces which, and
    // the refused group file has left the earlier groups in place.
    EXPECT_EQ(Stored()["info"]["fieldGroups"][1]["fields"], nlohmann::json({"price", "id"}));
}

// Records are matched by a named field, or by key once both sources share key fields. Matched by
// name, Chair takes 15.00, Table already has 80.00, and Lamp has no partner and keeps 25.50, so
// one record counts as updated. Other has no id column, which is why naming id is refused; after
// that refusal Products is still keyed by name and its first record is called "Chair".
TEST_F(Sources, FieldsAreTakenFromAnotherSourceByKeyOrByAField) {
    const std::string other = Path("other.csv");
    Write(other, "sku,name,price\nA,Chair,15.00\nB,Table,80.00\nC,Sofa,300.00\n");
    EXPECT_EQ(Run("app.quorvel.createTextDataSource('Other', '" + other +
                  "', ',', 'LF', 'sku');\n"
                  "var o = app.dataSources.item('Other');\n"
                  "s.updateFieldsFrom(o, 'name', 'price', '', '', '');\n"
                  "print(texts('price'), s.updatedCount);\n"
                  "print(code(function () { s.updateFieldsFrom(o, 'name', 'price'); }));\n"
                  "print(code(function () { s.updateFieldsFrom(o, 'id', '', '', '', ''); }));\n"),
              "15.00|80.00|25.50 1\n" + std::to_string(0x770E) + "\n" + std::to_string(0xA4201) + "\n");

    // Key fields in common make the two data sources meet by key; blanks and empty pieces are passed.
    EXPECT_EQ(Run("var o = app.dataSources.item('Other');\n"
                  "s.setCommonKeyFields(o, ' name ,, ');\n"
                  "print(s.records[2].name, o.records[2].name);\n"
                  "print(code(function () { s.setCommonKeyFields(o, 'id'); }), s.records[0].name);\n"
                  "s.updateFieldFrom(o, 'price', '', '');\n"
                  "s.addCustomField('id2', \"FIELDSTR('id')\");\n"
                  "s.updateFieldFrom(o, '', 'name', 'sku');\n"
                  "print(texts('id'), texts('price'));\n"
                  "s.disable();\n"
                  "print(code(function () { s.setCommonKeyFields(o, 'id'); }) !== 0);\n"),
              "Lamp Sofa\n" + std::to_string(0xA4201) + " Chair\n1|2|3 15.00|80.00|25.50\ntrue\n");
}

// The package notes the source by its file name without a folder, as the copy lies beside the JSON
// file. The label is set in the same script just before, so the package has to hold the current
// settings.
TEST_F(Sources, APackageHoldsTheSettingsAndACopyOfTheSource) {
    Run("s.label = 'Packed'; s.package('" + Path("package") + "');");
    const auto package = nlohmann::json::parse(Read(folder_ / "package" / "data-source.json"));
    EXPECT_EQ(package["name"], "Products");
    EXPECT_EQ(package["info"]["label"], "Packed");
    EXPECT_EQ(package["sourceFile"], "products.csv");
    EXPECT_EQ(Read(folder_ / "package" / "products.csv"), kProducts);

    // With false as second argument the source is left out, and so is the sourceFile entry, so a
    // reader can tell from the JSON whether a copy is there.
    Run("s.package('" + Path("bare") + "', false);");
    EXPECT_FALSE(nlohmann::json::parse(Read(folder_ / "bare" / "data-source.json")).contains("sourceFile"));
    EXPECT_FALSE(std::filesystem::exists(folder_ / "bare" / "products.csv"));
}

// The column holds a path, and the field's content is what the workbook at that path contains. The
// content marks cells as row and column from 1, whereas tableCell takes the column first and both
// from 0: tableCell(2, 0) is "L", marked [1,3]. Empty cells and cells beyond the table give an
// empty string.
TEST_F(Sources, ATableFieldReadsTheWorkbookItNames) {
    MakeWorkbook("sizes.xlsx", "[['S', None, 'L'], ['1', '2', '3']]");
    // The second record names a workbook that does not exist. Synchronizing and loading the field
    // data still succeed; the error comes when that field's content is read.
    Write(source_, "id,name,sizes\n1,Chair," + Path("sizes.xlsx") + "\n2,Table," + Path("none.xlsx") + "\n");
    Write(Path("fields.json"), R"({"fields": [{"name": "sizes", "kind": "table"}]})");
    EXPECT_EQ(
        Run("s.synchronize();\n"
            "s.loadFieldData('" +
            Path("fields.json") +
            "');\n"
            "var f = s.records[0].fields.item('sizes');\n"
            "print(f.content);\n"
            "print(f.text === f.content, f.tableCell(2, 0), JSON.stringify(f.tableCell(1, 0)),"
            " JSON.stringify(f.tableCell(5, 5)));\n"
            "print(fails(function () { return s.records[1].fields.item('sizes').content; }) !== 'done');\n"
            "print(code(function () { s.records[0].fields.item('name').tableCell(0, 0); }));\n"),
        "[1,1]S[1,2][1,3]L[2,1]1[2,2]2[2,3]3\ntrue L \"\" \"\"\ntrue\n1\n");
}

// A record is to be updated as long as one of its fields is, so marking price marks the record and
// clearing that single mark clears it. Neither the other fields nor the record's state change with
// it.
TEST_F(Sources, AFieldsUpdateMarkIsKeptByItsRecord) {
    EXPECT_EQ(Run("var r = s.records[1];\n"
                  "var f = r.fields.item('price');\n"
                  "print(f.toUpdate, r.toUpdate);\n"
                  "f.toUpdate = true;\n"
                  "print(f.toUpdate, r.toUpdate, s.records[1].fields.item('name').toUpdate, r.state);\n"
                  "f.toUpdate = false;\n"
                  "print(f.toUpdate, r.toUpdate);\n"),
              "false false\ntrue true false unchanged\nfalse false\n");
}

TEST_F(Sources, AFieldTellsWherePageItemsShowItAndWhetherItsTextIsAnError) {
    Run("s.records.length;");
    const auto source = QueryWorkspaceInterface<IQVWorkspaceDataSources>()->FindDataSource("Products");
    ASSERT_TRUE(source);
    // This pointer is used again after the next script, so that script must not do anything that
    // replaces or removes the record. Index 1 is record 2, Table.
    IQVRecord* record = InterfacePtr<IQVRecordSet>(source)->GetRecord(1);
    // Placement and error mark are set directly, without a document, to show that scripts read
    // them per field: price has two images, name one text and an error, id nothing.
    record->GetField(2).SetPlacement({true, 2, FieldPlacementKind::Image});
    record->GetField(1).SetPlacement({true, 1, FieldPlacementKind::Text});
    record->GetField(1).SetTextAnError(true);
    const std::string print = "function show(f) { print(f.placed, f.placedCount, f.placedAsImage, "
                              "JSON.stringify(f.errorText)); }\n";
    // errorText gives the field's own text, "Table", when it is marked as an error, and an empty
    // string otherwise. The price of the first record shows that the marks belong to one record
    // and not to the column.
    EXPECT_EQ(Run(print +
                  "var r = s.records[1];\n"
                  "show(r.fields.item('price')); show(r.fields.item('name')); show(r.fields.item('id'));\n"
                  "show(s.records[0].fields.item('price'));\n"),
              "true 2 true \"\"\ntrue 1 false \"Table\"\nfalse 0 false \"\"\nfalse 0 false \"\"\n");
    // Removing a field moves the others' placements with them.
    record->RemoveField(0);
    // Price was field 2 and is now field 1; name moved from 1 to 0.
    EXPECT_EQ(record->GetField(1).GetPlacement().count, 2);
    EXPECT_TRUE(record->GetField(0).IsTextAnError());
}

// The last argument sets how far the renaming reaches: a frame, or the whole document. The first
// call changes one and leaves two at 12.00; the second finds price only in two, so one stays
// "Chair". The renaming is in the tags, so updateAll runs before the texts are compared.
TEST_F(Sources, ReferencesInADocumentOrAPageItemAreRenamedInTheirTags) {
    EXPECT_EQ(
        Run("var doc = app.documents.add('Catalogue');\n"
            "var one = doc.pages[0].textFrames.add([0, 0, 100, 200], '');\n"
            "var two = doc.pages[0].textFrames.add([0, 300, 100, 500], '');\n"
            "one.parentStory.insertionPoints[0].insertField(s.records.item('1').fields.item('price'));\n"
            "two.parentStory.insertionPoints[0].insertField(s.records.item('1').fields.item('price'));\n"
            "s.replaceFieldReferences('price', 'name', one);\n"
            "app.quorvel.updateAll(doc); print(one.contents, two.contents);\n"
            "s.replaceReferences('price', 'id', doc);\n"
            "app.quorvel.updateAll(doc); print(one.contents, two.contents);\n"),
        "Chair 12.00\nChair 1\n");
}

// In the first file "2,Table" lacks the named column price, so the record is marked and the field
// reads as empty. In the second the header ends with a comma, which makes a third column without a
// name; it does not become a field, and rows without it are no errors.
TEST_F(Sources, AShortRowIsMarkedAsReadInErrorUnlessOnlyEmptyColumnsAreMissing) {
    Write(Path("short.csv"), "id,name,price\n1,Chair,12.00\n2,Table\n3,Lamp,25.50\n");
    Write(Path("trailing.csv"), "id,name,\n1,Chair\n2,Table\n");
    EXPECT_EQ(Run("var q = app.quorvel;\n"
                  "var a = q.createTextDataSource('Short', '" +
                  Path("short.csv") +
                  "', ',', 'LF', 'id');\n"
                  "var b = q.createTextDataSource('Trailing', '" +
                  Path("trailing.csv") +
                  "', ',', 'LF', 'id');\n"
                  "print(a.recordErrorCount, a.records[0].hasReadError, a.records[1].hasReadError,\n"
                  "      a.records[1].fields.item('price').content === '');\n"
                  "print(b.recordErrorCount, b.fieldNames.join('|'));\n"),
              "1 false true true\n0 id|name\n");
}

} // namespace
