// Runs on the schedule that schedule.js sets. Runs from the fortieth second of a minute
// fail, to show the log.

var second = new Date().getSeconds();
print("Report at " + new Date().toString());
if (second >= 40)
    throw new Error("No report after the fortieth second.");
