// Watches FOLDER/drop for trigger files that never come, so that every service lists and checks the
// files waiting there. The second argument is this script, which the watched folder would run.
var folder = arguments[0];
app.quorvel.watchFolder(File(arguments[1]), File(folder + "/drop"), File(folder + "/processing"),
                        File(folder + "/processed"), File(folder + "/errors"), "*.trigger");
