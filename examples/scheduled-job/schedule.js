// The scheduled-job example: runs report.js every ten seconds. A run that fails adds a dated line to
// report.log beside the script.
//
//     quorvel serve examples/scheduled-job/schedule.js
//
// Stop the server with Ctrl-C.

app.quorvel.schedule(File("examples/scheduled-job/report.js"), "*/10 * * * * *");
print("report.js runs every ten seconds; failures go to examples/scheduled-job/report.log.");
