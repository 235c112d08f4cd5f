// Paginates every record of a delimited text file by a rule of two tagged frames, changes every price
// and updates the pages from the records; prints the number of records when the copies show the change.
//
//     quorvel run bench/paginate.js FILE

var q = app.quorvel;
var source = q.createTextDataSource("Bench", arguments[0], ",", "CR/LF", "id", "UTF-8");
var view = source.views.add("All");
view.makeSelection(1, view.records.length);

var doc = app.documents.add("Bench");
var name = doc.pages[0].textFrames.add([36, 36, 48, 400], "");
var price = doc.pages[0].textFrames.add([36, 410, 48, 576], " EUR");
source.applyField("name", "first", name.parentStory.insertionPoints[0]);
source.applyField("price", "first", price.parentStory.insertionPoints[0]);
q.setPaginationProperty(name, "rule", "Line");
q.setPaginationProperty(price, "rule", "Line");
view.paginateByRules("Line", doc);

for (var i = 0; i < source.records.length; i++)
    source.records[i].fields.item("price").content = "1.00";
q.updateDocument(doc);

// The first and the last copy of the price show the change; then every record counts as done.
var pages = doc.pages;
var first = pages[1].textFrames, last = pages[pages.length - 1].textFrames;
var done = first[1].contents === "1.00 EUR" && last[last.length - 1].contents === "1.00 EUR";
print(done ? source.records.length : 0);
