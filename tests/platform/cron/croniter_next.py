"""Answers, for each line "EXPRESSION<TAB>START<TAB>COUNT" of standard input, the COUNT times after
START (seconds since 1970, UTC) that EXPRESSION matches, as croniter finds them with both day fields
required to match. Seconds come first in EXPRESSION; croniter's six-field form takes them last. A
seconds field of 0 is dropped instead: croniter's five-field form is its main one, and its six-field
form takes a day of the week 7 but never matches it.
One line out per line in: the times, "none" once no time is found, or "refused: MESSAGE"."""
import sys

from croniter import croniter, CroniterBadCronError, CroniterBadDateError


def schedule(expression, start):
    fields = expression.split()
    text = " ".join(fields[1:] if fields[0] == "0" else fields[1:] + fields[:1])
    try:
        return croniter(text, start, day_or=False, max_years_between_matches=400)
    except TypeError:  # a version without the search limit
        return croniter(text, start, day_or=False)


for line in sys.stdin:
    expression, start, count = line.rstrip("\n").split("\t")
    try:
        found = schedule(expression, float(start))
    except (CroniterBadCronError, ValueError) as error:
        print("refused: %s" % error, flush=True)
        continue
    times = []
    for _ in range(int(count)):
        try:
            times.append(str(int(found.get_next(float))))
        except CroniterBadDateError:
            times.append("none")
            break
    print(" ".join(times), flush=True)
