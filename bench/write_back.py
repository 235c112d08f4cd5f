"""The write_back case: one changed cell written back into the large workbooks, timed inside one process
against the read of the same workbook."""
import shutil
import statistics
import subprocess
from pathlib import Path

BENCH_DIR = Path(__file__).resolve().parent
GOAL = 2.0  # the write-back takes at most twice the time of the read


def run(bench, report, goal, paths):
    quorvel = bench.quorvel()
    result = report(["data", "records", "read s", "write-back s"])
    for label in ("xlsx", "xls"):
        # A copy of its own, which every run changes.
        copy = bench.data_dir() / ("write-back." + label)
        shutil.copyfile(paths[label], copy)
        reads, saves, count = [], [], 0
        for _ in range(bench.repeat):
            output = subprocess.run([str(quorvel), "run", str(BENCH_DIR / "write_back.js"), str(copy)],
                                    check=True, capture_output=True, text=True).stdout.split()
            count, read, save = int(output[0]), int(output[1]), int(output[2])
            reads.append(read / 1000.0)
            saves.append(save / 1000.0)
        read, save = statistics.median(reads), statistics.median(saves)
        result.rows.append([label, "{:,}".format(count), "%.3f" % read, "%.3f" % save])
        result.goals.append(goal("write-back / read, %s" % label, save / read, GOAL))
    return result
