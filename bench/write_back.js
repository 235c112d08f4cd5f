// Reads a workbook into a data source, changes one cell of its last record and writes it back; prints
// the record count and the milliseconds of the read and of the write-back.
var started = Date.now();
var source = app.dataSources.add("bench", "Excel");
source.setOption("file", arguments[0]);
var count = source.records.length;
var read = Date.now();
// A new number at each run, so that every run has a change to write.
source.records[count - 1].fields[1].content = String(read % 1000000);
source.save();
print(count + " " + (read - started) + " " + (Date.now() - read));
