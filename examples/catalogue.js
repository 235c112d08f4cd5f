// The catalogue example: reads a price list, raises the prices of one category by five per cent,
// writes the list back and reads it again.
//
//     quorvel run examples/catalogue.js [catalogue.csv]

var path = arguments.length > 0 ? arguments[0] : "examples/catalogue.csv";

print("Quorvel " + app.quorvel.version);

var source = app.dataSources.add("Catalogue", "File");
source.setOption("format", "UTF-8");
source.setOption("recordsep", "\n");
source.setOption("file", path);
print("Read " + source.records.length + " products from " + source.getOption("file"));
print("Fields: " + source.fieldNames.join(", "));

function fieldOf(record, name) {
    return record.fields.item(name);
}

var raised = 0;
for (var i = 0; i < source.records.length; i++) {
    var record = source.records[i];
    if (fieldOf(record, "category").content !== "Tools")
        continue;
    var price = fieldOf(record, "price");
    price.content = (Math.round(parseFloat(price.content) * 105) / 100).toFixed(2);
    raised++;
    print("  " + fieldOf(record, "name").content + ": " + price.content + " (" + record.state + ")");
}
print("Raised " + raised + " prices");

source.save();
source.synchronize();
var unchanged = 0;
for (var j = 0; j < source.records.length; j++) {
    if (source.records[j].state === "unchanged")
        unchanged++;
}
print("After saving and reading again: " + unchanged + " of " + source.records.length + " records unchanged");
