// Times, in one process, reading a delimited text file into a data source, then a view of it: its first
// items, a filter, a sort, and walks through all records by index, of the data source and of the view.
// Prints one line of milliseconds as JSON.
function since(start) { return Date.now() - start; }

var start = Date.now();
var source = app.dataSources.add("bench", "File");
source.setOption("file", arguments[0]);
var count = source.records.length;
var load = since(start);

start = Date.now();
var view = source.views.add("bench view");
var items = view.itemCount;
var compute = since(start);

start = Date.now();
var sourceRecords = source.records;
for (var i = 0; i < count; ++i)
    sourceRecords[i].name;
var walkSource = since(start);

start = Date.now();
var viewRecords = view.records;
for (var j = 0; j < items; ++j)
    viewRecords[j].name;
var walkView = since(start);

start = Date.now();
view.filter("price", ">", "5000", true);
var filtered = view.itemCount;
var filter = since(start);

start = Date.now();
view.sort("name", true);
view.itemCount;
var sort = since(start);

print(JSON.stringify({records: count, filtered: filtered, load: load, compute: compute, walkSource: walkSource,
                      walkView: walkView, filter: filter, sort: sort}));
