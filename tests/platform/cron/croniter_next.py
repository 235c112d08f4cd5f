"""Answers, for each line "EXPRESSION<TAB>START<TAB>COUNT" of standard input, the COUNT times after
START (seconds since 1970, UTC) that EXPRESSION matches, as python3-croniter finds them with both day
fields required to match. Seconds come first in EXPRESSION; this croniter takes them last.
One line of times out per line in, "none" once no time is found."""
import sys

from croniter import croniter, CroniterBadDateError

for line in sys.stdin:
    expression, start, count = line.rstrip("\n").split("\t")
    fields = expression.split()
    schedule = croniter(" ".join(fields[1:] + fields[:1]), float(start), day_or=False,
                        max_years_between_matches=400)
    times = []
    for _ in range(int(count)):
        try:
            times.append(str(int(schedule.get_next(float))))
        except CroniterBadDateError:
            times.append("none")
            break
    print(" ".join(times), flush=True)
