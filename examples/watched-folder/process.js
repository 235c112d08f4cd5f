// Runs on each order that arrives in the watched folder. pTriggerFile is the order in the processing
// folder, pSupportingFiles the files that came with it; an error sends the batch to the errors folder.

print("Order " + pTriggerFile.path + " with " + pSupportingFiles.length + " supporting files");
var source = app.dataSources.add("Order " + pTriggerFile.path, "File");
source.setOption("format", "UTF-8");
source.setOption("recordsep", "\n");
source.setOption("file", pTriggerFile.path);
if (pTriggerFile.path.indexOf("reject") >= 0)
    throw new Error("The order " + pTriggerFile.path + " was rejected.");
print("  " + source.records.length + " lines");
source.remove();
