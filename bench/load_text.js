// Reads a UTF-8 delimited text file into a data source and prints how many records it holds.
var source = app.dataSources.add("bench", "File");
source.setOption("format", "UTF-8");
source.setOption("file", arguments[0]);
print(source.records.length);
