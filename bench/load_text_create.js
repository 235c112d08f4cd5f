// Reads a UTF-8 delimited text file as the README shows and prints how many records it holds.
var source = app.quorvel.createTextDataSource("bench", arguments[0], ",", "CR/LF", "", "UTF-8");
print(source.records.length);
