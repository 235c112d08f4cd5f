// The watched-folder example: watches FOLDER/drop for order files. An order file (*.order) that has
// stopped growing is moved with the files lying beside it to FOLDER/processing, process.js runs on them,
// and they go on to FOLDER/processed, or with an "Error Ticket.xml" into a dated folder of FOLDER/errors.
//
//     quorvel serve examples/watched-folder/watch.js FOLDER
//
// Then drop an order, for example `printf 'lamp 2\nchair 4\n' > FOLDER/drop/monday.order`; an order whose
// name holds "reject" fails. Stop the server with Ctrl-C: a running job finishes first.

var folder = arguments.length > 0 ? arguments[0] : "watched";

app.quorvel.watchFolder(File("examples/watched-folder/process.js"), File(folder + "/drop"),
                        File(folder + "/processing"), File(folder + "/processed"), File(folder + "/errors"),
                        "*.order");
print("Watching " + folder + "/drop for *.order files.");
