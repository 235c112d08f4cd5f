// The catalogue example: a price list made into pages. It reads the list, shows the kitchen and tool
// products by price, paginates them into a new document by a rule of two frames, lowers a price, brings
// the pages up to date and prints them.
//
//     quorvel run examples/catalogue.js [catalogue.csv]

var path = arguments.length > 0 ? arguments[0] : "examples/catalogue.csv";
var q = app.quorvel;
print("Quorvel " + q.version);

var source = q.createTextDataSource("Catalogue", path, ",", "LF", "sku", "UTF-8");
print("Read " + source.records.length + " products from " + path);

var view = source.views.add("Kitchen and tools");
view.filter("category", "not equals", "Textiles", true);
view.sort("price", true);
view.makeSelection(1, view.records.length);
print("Selected " + view.records.length + " products, cheapest first");

// The rule lives on the document's first page: a line of name and price, and a note shown only
// for products that run low.
var doc = app.documents.add("Catalogue");
var line = doc.pages[0].textFrames.add([72, 72, 96, 540], "\t EUR");
source.applyField("price", "first", line.parentStory.insertionPoints[1]);
source.applyField("name", "first", line.parentStory.insertionPoints[0]);
var note = doc.pages[0].textFrames.add([96, 90, 114, 540], "Only a few left");
q.setPaginationProperty(line, "rule", "Product");
q.setPaginationProperty(note, "rule", "Product");
q.setPaginationProperty(note, "stock", "Show", "0x53500kQVPaginationLessThanKey", "30");

view.paginateByRules("Product", doc);
print("Paginated onto " + (doc.pages.length - 1) + " page(s) after the rule's page");

source.records.item("C-301").fields.item("price").content = "13.90";
q.updateDocument(doc);
print("Lowered the paring knife to 13.90 and updated the links");

for (var i = 1; i < doc.pages.length; i++) {
    print("Page " + (i + 1) + ":");
    for (var j = 0; j < doc.pages[i].textFrames.length; j++)
        print("  " + doc.pages[i].textFrames[j].contents);
}
