var source = app.dataSources.add("bench", "File");
source.setOption("file", arguments[0]);
print(source.records.length);
