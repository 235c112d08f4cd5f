var source = app.dataSources.add("bench", "Excel");
source.setOption("file", arguments[0]);
print(source.records.length);
