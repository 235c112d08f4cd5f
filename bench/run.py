#!/usr/bin/env python3
"""Benchmarks of whole processes, run side by side.

    python3 bench/run.py BUILD_DIR [CASE ...] [--repeat N] [--scale F] [--quorvel PATH] [--list]

Each case runs our program and a reference program on the same input, several times in turn, and
reports the median wall time and peak memory (the child's maximum resident set) of each, and for the
loads its processor time. Its goals are ratios of wall times and peaks within this one run, so they hold
on any machine; each is printed with PASS or MISS. The exit
status is 0 whatever the goals show, and 1 only when a process fails.

To add a case, write a function that takes the Bench and answers a Report, and decorate it with
@case("name", "what it measures"). Bench.measure runs the commands; Bench.quorvel() names the program
(and skips the case when it has not been built); Bench.data_dir() is where generated input goes.
"""

import argparse
import os
import random
import statistics
import subprocess
import sys
import tempfile
import time
from dataclasses import dataclass, field
from pathlib import Path
from typing import Callable, Dict, List, Optional

BENCH_DIR = Path(__file__).resolve().parent


class Skip(Exception):
    """The case cannot run here; the message says why."""


class ProcessFailed(Exception):
    """A measured process did not exit with status 0."""


@dataclass
class Run:
    seconds: float  # wall time, median of the repeats
    peak_mb: float  # maximum resident set of the child, median of the repeats
    output: str  # standard output of the last repeat
    cpu_seconds: float = 0.0  # processor time of the child, user and system, median of the repeats


@dataclass
class Goal:
    label: str
    value: float
    target: float  # the value must be at most this

    @property
    def passed(self) -> bool:
        return self.value <= self.target


@dataclass
class Report:
    columns: List[str]  # headings of the figures table
    rows: List[List[str]] = field(default_factory=list)
    goals: List[Goal] = field(default_factory=list)
    notes: List[str] = field(default_factory=list)


@dataclass
class Case:
    name: str
    title: str
    run: Callable[["Bench"], Report]


CASES: List[Case] = []


def case(name: str, title: str):
    def register(function: Callable[["Bench"], Report]):
        CASES.append(Case(name, title, function))
        return function

    return register


class Bench:
    def __init__(self, build_dir: Path, repeat: int, scale: float, quorvel: Optional[Path]):
        self.build_dir = build_dir
        self.repeat = repeat
        self.scale = scale
        self._quorvel = quorvel or build_dir / "bin" / "quorvel"

    def quorvel(self) -> Path:
        if not os.access(self._quorvel, os.X_OK):
            raise Skip("%s is missing; build it first (./dev build)" % self._quorvel)
        return self._quorvel

    def data_dir(self) -> Path:
        path = self.build_dir / "bench-data"
        path.mkdir(parents=True, exist_ok=True)
        return path

    def records(self, count: int) -> int:
        return max(1, int(count * self.scale))

    def memory_floor_mb(self) -> float:
        """The least peak that a child can show. A child starts as a copy of this process, and the
        kernel counts that copy's resident size in the child's peak, so a peak up to this one says
        only that the child needed no more."""
        return run_once(["true"])[1] / 1024.0

    def measure(self, commands: Dict[str, List[str]]) -> Dict[str, Run]:
        """Runs each command REPEAT times, taking turns, and answers the medians by name."""
        seconds: Dict[str, List[float]] = {name: [] for name in commands}
        peaks: Dict[str, List[float]] = {name: [] for name in commands}
        cpus: Dict[str, List[float]] = {name: [] for name in commands}
        outputs: Dict[str, str] = {}
        for turn in range(self.repeat):
            # Every other turn runs them the other way round. A program that ends by giving back much
            # memory slows the one after it, whose pages the kernel must make ready again: in one order
            # the same command would always follow it, and its median would show that, not itself.
            order = list(commands.items())
            if turn % 2:
                order.reverse()
            for name, command in order:
                wall, peak_kb, outputs[name], cpu = run_once(command, with_cpu=True)
                seconds[name].append(wall)
                peaks[name].append(peak_kb / 1024.0)
                cpus[name].append(cpu)
        return {
            name: Run(statistics.median(seconds[name]), statistics.median(peaks[name]), outputs[name],
                      statistics.median(cpus[name]))
            for name in commands
        }


def run_once(command: List[str], with_cpu: bool = False):
    """Wall seconds, peak resident kilobytes and standard output of one run of COMMAND, and with_cpu
    its processor seconds: on a busy machine they show what the wall time hides."""
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        start = time.perf_counter()
        process = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=out, stderr=err)
        _, status, usage = os.wait4(process.pid, 0)
        wall = time.perf_counter() - start
        process.returncode = os.waitstatus_to_exitcode(status)
        out.seek(0)
        err.seek(0)
        output = out.read().decode("utf-8", "replace")
        if process.returncode != 0:
            message = err.read().decode("utf-8", "replace").strip()
            raise ProcessFailed("%s exited with %d%s" % (" ".join(command), process.returncode,
                                                       (": " + message[-2000:]) if message else ""))
    if with_cpu:
        return wall, usage.ru_maxrss, output, usage.ru_utime + usage.ru_stime
    return wall, usage.ru_maxrss, output


def warm(path: Path) -> None:
    """Reads PATH once so that every measured run finds it in the page cache."""
    with open(path, "rb") as file:
        while file.read(1 << 20):
            pass


def megabytes(path: Path) -> float:
    return path.stat().st_size / 1e6


# --- Case: loading a delimited text file --------------------------------------------------------

TEXT_FORMAT_VERSION = 1  # raise when the generated data changes, so that old files are not reused
TEXT_RECORDS = 200_000
TEXT_SCALE_UP = 4

WORDS = ["north", "quartz", "ledger", "amber", "river", "Zürich", "café", "naïve", "crème", "Øresund",
         "façade", "delta", "orbit", "maple", "copper", "harbour", "élan", "tundra", "señor", "Ångström",
         "pixel", "canvas", "granite", "willow", "ember", "summit", "lagoon", "meadow", "cobalt", "prism"]
CITIES = ["Berlin", "São Paulo", "Kraków", "Reykjavík", "Montréal", "Zagreb", "Lyon", "Malmö", "Tokyo",
          "Cape Town", "Århus", "Köln", "Sevilla", "Oslo", "Łódź", "Quito"]


def quote(text: str) -> str:
    if any(c in text for c in ',"\r\n'):
        return '"' + text.replace('"', '""') + '"'
    return text


def text_record(rng: random.Random, index: int) -> str:
    words = rng.choices(WORDS, k=6)
    fields = [
        str(index + 1),                                      # id
        " ".join(words[:3]),                                 # name
        rng.choice(CITIES),                                  # city
        "SKU-%06d" % rng.randrange(1_000_000),               # sku
        "%.2f" % rng.uniform(0.5, 9999.0),                   # price
        str(rng.randrange(1000)),                            # quantity
        "%.3f" % rng.uniform(0.0, 250.0),                    # weight
        # description: sometimes with commas, sometimes with quotes, sometimes both
        rng.choice([words[2], words[2] + ", " + words[3], 'the "' + words[3] + '" one',
                    words[4] + ', "' + words[5] + '", ok']),
        "%d-%02d-%02d" % (rng.randrange(1990, 2030), rng.randrange(1, 13), rng.randrange(1, 29)),
        str(rng.randrange(-500, 500)),                       # balance
        "%.1f" % rng.uniform(0.0, 5.0),                      # rating
        rng.choice(["A", "B", "C", "D"]),                    # grade
        str(rng.randrange(100_000, 999_999)),                # code
        rng.choice(["", words[5], words[0] + ", " + words[4]]),  # note, often empty
        "%.2f" % rng.uniform(0.0, 25.0),                     # tax
        str(rng.randrange(50_000)),                          # stock
        rng.choice(["yes", "no"]),                           # active
        str(rng.randrange(1, 400)),                          # width
        str(rng.randrange(1, 400)),                          # height
        words[1].upper(),                                    # tag
    ]
    return ",".join(quote(value) for value in fields)


TEXT_HEADER = ("id,name,city,sku,price,quantity,weight,description,date,balance,rating,grade,code,note,"
               "tax,stock,active,width,height,tag")


def text_files(bench: Bench, counts: List[int]) -> Dict[int, Path]:
    """The generated files for COUNTS records, made in one pass when any is missing: every file
    holds the first records of the same stream."""
    paths = {count: bench.data_dir() / ("text-v%d-%d.csv" % (TEXT_FORMAT_VERSION, count)) for count in counts}
    missing = [count for count in counts if not paths[count].exists()]
    if missing:
        print("  generating %s records of text ..." % " and ".join("{:,}".format(c) for c in missing),
              flush=True)
        rng = random.Random(20261229)
        files = {count: open(str(paths[count]) + ".part", "w", encoding="utf-8", newline="") for count in missing}
        try:
            for file in files.values():
                file.write(TEXT_HEADER + "\r\n")
            for index in range(max(missing)):
                line = text_record(rng, index) + "\r\n"
                for count, file in files.items():
                    if index < count:
                        file.write(line)
        finally:
            for file in files.values():
                file.close()
        for count in missing:
            os.replace(str(paths[count]) + ".part", paths[count])
    return paths


PYTHON_CSV = """
import csv, gc, sys
gc.disable()
with open(sys.argv[1], newline="", encoding="utf-8") as file:
    rows = list(csv.reader(file))
print(len(rows))
"""


def counted(output: str) -> Optional[int]:
    lines = output.strip().splitlines()
    try:
        return int(lines[-1]) if lines else None
    except ValueError:
        return None


def bound(bench: Bench, name: str) -> Path:
    """One of the plainest programs that do a load's reading and nothing else, built beside ours."""
    path = bench.build_dir / "bin" / name
    if not os.access(path, os.X_OK):
        raise Skip("%s is missing; build it first (./dev build)" % path)
    return path


# The two routes into a text data source that scripts take: the one the README teaches, and a data
# source of the file provider given its options.
TEXT_ROUTES = {"create": "load_text_create.js", "add": "load_text.js"}


@case("load_text", "loading a UTF-8 delimited text file: quorvel run bench/load_text_create.js and "
                   "bench/load_text.js against the plainest reading and Python's csv")
def load_text(bench: Bench) -> Report:
    quorvel = bench.quorvel()
    plain = bound(bench, "bound_text")
    small, large = bench.records(TEXT_RECORDS), bench.records(TEXT_RECORDS) * TEXT_SCALE_UP
    paths = text_files(bench, [small, large])
    report = Report(["data", "records", "file MB", "program", "s", "cpu s", "MB"])
    runs = {}
    for label, count in (("1x", small), ("%dx" % TEXT_SCALE_UP, large)):
        path = paths[count]
        warm(path)
        commands = {route: [str(quorvel), "run", str(BENCH_DIR / script), str(path)]
                    for route, script in TEXT_ROUTES.items()}
        commands["bound"] = [str(plain), str(path)]
        commands["python"] = [sys.executable, "-c", PYTHON_CSV, str(path)]
        runs[label] = measured = bench.measure(commands)
        for name, run in measured.items():
            program = "quorvel (%s)" % name if name in TEXT_ROUTES else name
            report.rows.append([label, "{:,}".format(count), "%.1f" % megabytes(path), program,
                                "%.3f" % run.seconds, "%.3f" % run.cpu_seconds, "%.1f" % run.peak_mb])
        # The header is a record to csv.reader and the field names to the data source.
        if counted(measured["python"].output) != count + 1:
            report.notes.append("python read %s rows of %s, expected %d"
                                % (measured["python"].output.strip(), path.name, count + 1))
        for name in list(TEXT_ROUTES) + ["bound"]:
            if counted(measured[name].output) != count:
                report.notes.append("%s printed %r for %s, expected %d records"
                                    % (name, measured[name].output.strip(), path.name, count))
        for name, run in measured.items():
            if run.peak_mb <= 1.1 * bench.memory_floor_mb():
                report.notes.append("the peak of %s %s is at the harness's own size and may be less" % (name, label))
        plainest, theirs = measured["bound"], measured["python"]
        for route in TEXT_ROUTES:
            ours = measured[route]
            report.goals.append(Goal("time %s, %s / bound" % (label, route), ours.seconds / plainest.seconds, 1.4))
            report.goals.append(Goal("memory %s, %s / bound" % (label, route), ours.peak_mb / plainest.peak_mb, 1.6))
            report.goals.append(Goal("time %s, %s / python" % (label, route), ours.seconds / theirs.seconds, 0.4))
            report.goals.append(Goal("memory %s, %s / python" % (label, route), ours.peak_mb / theirs.peak_mb, 1.25))
    big = "%dx" % TEXT_SCALE_UP
    for route in TEXT_ROUTES:
        report.goals.append(Goal("scaling: %s time %s / time 1x" % (route, big),
                                 runs[big][route].seconds / runs["1x"][route].seconds, 4.5))
    return report


# --- Case: a view of a large data source --------------------------------------------------------

VIEW_RECORDS = 200_000
VIEW_SCALE_DOWN = 4
VIEW_FIGURES = ["load", "compute", "walkSource", "walkView", "filter", "sort"]


def view_figures(bench: Bench, quorvel: Path, path: Path) -> Dict[str, float]:
    """The medians of the milliseconds that bench/view.js prints over REPEAT runs, and its counts."""
    import json
    runs = []
    for _ in range(bench.repeat):
        _, _, output = run_once([str(quorvel), "run", str(BENCH_DIR / "view.js"), str(path)])
        runs.append(json.loads(output.strip().splitlines()[-1]))
    figures = {name: statistics.median(run[name] for run in runs) for name in VIEW_FIGURES}
    figures["records"] = runs[-1]["records"]
    figures["filtered"] = runs[-1]["filtered"]
    return figures


@case("view", "a view of a data source: filter, sort and walks by index against the load, in one process")
def view(bench: Bench) -> Report:
    quorvel = bench.quorvel()
    large = bench.records(VIEW_RECORDS)
    small = max(1, large // VIEW_SCALE_DOWN)
    paths = text_files(bench, [small, large])
    report = Report(["data", "records", "shown", "load ms", "items ms", "walk source ms", "walk view ms",
                     "filter ms", "sort ms"])
    figures = {}
    for label, count in (("1x", small), ("%dx" % VIEW_SCALE_DOWN, large)):
        warm(paths[count])
        figures[label] = result = view_figures(bench, quorvel, paths[count])
        report.rows.append([label, "{:,}".format(count), "{:,}".format(result["filtered"])] +
                           ["%.0f" % result[name] for name in VIEW_FIGURES])
        if result["records"] != count:
            report.notes.append("the view script read %d records of %s, expected %d"
                                % (result["records"], paths[count].name, count))
    big = figures["%dx" % VIEW_SCALE_DOWN]
    load = max(big["load"], 1.0)
    report.goals.append(Goal("filter time / load time, %s" % "{:,}".format(large), big["filter"] / load, 1.0))
    report.goals.append(Goal("sort time / load time, %s" % "{:,}".format(large), big["sort"] / load, 1.0))
    for name, label in (("walkSource", "data source"), ("walkView", "view")):
        ratio = big[name] / max(figures["1x"][name], 1.0)
        report.goals.append(Goal("scaling: walk of the %s, time %dx / time 1x" % (label, VIEW_SCALE_DOWN),
                                 ratio, VIEW_SCALE_DOWN * 1.25))
    return report


# --- Excel workbooks ------------------------------------------------------------------------------

XLSX_ROWS = 100_000
XLS_ROWS = 60_000
WORKBOOK_COLUMNS = 20

# Reads every sheet as openpyxl's read-only mode or xlrd does, and prints the rows after the header.
PYTHON_XLSX = """
import sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1], read_only=True)
rows = [list(row) for sheet in book.worksheets for row in sheet.iter_rows(values_only=True)]
print(len(rows) - 1)
"""
PYTHON_XLS = """
import sys, xlrd
book = xlrd.open_workbook(sys.argv[1])
rows = [sheet.row_values(r) for sheet in book.sheets() for r in range(sheet.nrows)]
print(len(rows) - 1)
"""
PYTHON_WRITE_XLSX = """
import sys, openpyxl
book = openpyxl.Workbook(write_only=True)
sheet = book.create_sheet("Data")
rows, columns = int(sys.argv[2]), int(sys.argv[3])
sheet.append(["field %d" % column for column in range(columns)])
for row in range(rows):
    sheet.append(["text %d" % row if column % 2 == 0 else row * 7 + column for column in range(columns)])
book.save(sys.argv[1])
"""


def workbook_files(bench: Bench, xlsx_rows: int, xls_rows: int) -> Dict[str, Path]:
    """The xlsx from openpyxl, the xls from the workbook kit's loader; both kept between runs."""
    loader = bench.build_dir / "bin" / "workbook_load"
    if not os.access(loader, os.X_OK):
        raise Skip("%s is missing; build the tests too" % loader)
    xlsx = bench.data_dir() / ("excel-%dx%d.xlsx" % (xlsx_rows, WORKBOOK_COLUMNS))
    xls = bench.data_dir() / ("excel-%dx%d.xls" % (xls_rows, WORKBOOK_COLUMNS))
    if not xlsx.exists():
        subprocess.run([sys.executable, "-c", PYTHON_WRITE_XLSX, str(xlsx), str(xlsx_rows), str(WORKBOOK_COLUMNS)],
                       check=True)
    if not xls.exists():
        subprocess.run([str(loader), "write-xls", str(xls), str(xls_rows + 1), str(WORKBOOK_COLUMNS)], check=True,
                       stdout=subprocess.DEVNULL)
    return {"xlsx": xlsx, "xls": xls}


@case("load_excel", "loading workbooks into records: quorvel run bench/load_excel.js against the plainest "
                    "reading of an xlsx, openpyxl and xlrd")
def load_excel(bench: Bench) -> Report:
    quorvel = bench.quorvel()
    plain = bound(bench, "bound_xlsx")
    xlsx_rows, xls_rows = bench.records(XLSX_ROWS), bench.records(XLS_ROWS)
    paths = workbook_files(bench, xlsx_rows, xls_rows)
    report = Report(["data", "rows", "file MB", "program", "s", "cpu s", "MB"])
    for label, rows, python, time_goal in (("xlsx", xlsx_rows, PYTHON_XLSX, 0.25), ("xls", xls_rows, PYTHON_XLS, 0.15)):
        path = paths[label]
        warm(path)
        commands = {
            "quorvel": [str(quorvel), "run", str(BENCH_DIR / "load_excel.js"), str(path)],
            "python": [sys.executable, "-c", python, str(path)],
        }
        if label == "xlsx":
            commands["bound"] = [str(plain), str(path)]
        runs = bench.measure(commands)
        for name, run in runs.items():
            report.rows.append([label, "{:,}".format(rows), "%.1f" % megabytes(path), name,
                                "%.3f" % run.seconds, "%.3f" % run.cpu_seconds, "%.1f" % run.peak_mb])
        for name in ("quorvel", "python"):
            run = runs[name]
            if counted(run.output) is None or counted(run.output) < rows:
                report.notes.append("%s printed %r for %s, expected at least %d records"
                                    % (name, run.output.strip(), path.name, rows))
        ours, theirs = runs["quorvel"], runs["python"]
        if label == "xlsx":
            report.goals.append(Goal("time xlsx, quorvel / bound", ours.seconds / runs["bound"].seconds, 1.3))
        report.goals.append(Goal("time %s, quorvel / python" % label, ours.seconds / theirs.seconds, time_goal))
        if label == "xlsx":
            report.goals.append(Goal("quorvel peak MiB, xlsx", ours.peak_mb, 200.0))
    return report


@case("write_back", "one changed cell written back into each workbook against reading it: bench/write_back.js")
def write_back(bench: Bench) -> Report:
    import write_back as module
    return module.run(bench, Report, Goal, workbook_files(bench, bench.records(XLSX_ROWS), bench.records(XLS_ROWS)))


WATCH_FILES = 2500
WATCH_SCALE_UP = 4
WATCH_SECONDS = 7.0  # four services of the drop folder, one every two seconds


def serve_cpu_seconds(command: List[str], seconds: float) -> float:
    """The processor time of `quorvel serve` over a fixed time, stopped with SIGTERM as a person would."""
    import signal
    child = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    time.sleep(seconds)
    child.send_signal(signal.SIGTERM)
    _, status, usage = os.wait4(child.pid, 0)
    if os.waitstatus_to_exitcode(status) != 0:
        raise ProcessFailed("%s: %s" % (" ".join(command), child.stderr.read().decode(errors="replace")))
    return usage.ru_utime + usage.ru_stime


@case("watch_folder", "servicing a drop folder of waiting files: quorvel serve bench/watch_folder.js, processor time")
def watch_folder(bench: Bench) -> Report:
    quorvel = bench.quorvel()
    small = max(1, int(WATCH_FILES * bench.scale))
    counts = {"empty": 0, "1x": small, "%dx" % WATCH_SCALE_UP: small * WATCH_SCALE_UP}
    report = Report(["drop folder", "files", "quorvel cpu s", "servicing cpu s"])
    spent = {}
    for label, count in counts.items():
        folder = bench.data_dir() / ("watch-%d" % count)
        drop = folder / "drop"
        drop.mkdir(parents=True, exist_ok=True)
        for index in range(count):
            (drop / ("waiting-%06d.dat" % index)).touch()
        script = str(BENCH_DIR / "watch_folder.js")
        command = [str(quorvel), "serve", script, str(folder), script]
        spent[label] = statistics.median(serve_cpu_seconds(command, WATCH_SECONDS) for _ in range(bench.repeat))
    for label, count in counts.items():
        servicing = max(spent[label] - spent["empty"], 1e-3)
        report.rows.append([label, "{:,}".format(count), "%.3f" % spent[label], "%.3f" % servicing])
    big = "%dx" % WATCH_SCALE_UP
    report.goals.append(Goal("scaling: servicing time %s / time 1x" % big,
                             max(spent[big] - spent["empty"], 1e-3) / max(spent["1x"] - spent["empty"], 1e-3),
                             5.0))
    return report


# --- Case: paginating records and updating the pages --------------------------------------------

PAGINATE_RECORDS = 2_500
PAGINATE_SCALE_UP = 4


@case("paginate", "paginating every record by a rule of two tagged frames, then updating the pages "
                  "after a change of every price: quorvel run bench/paginate.js")
def paginate(bench: Bench) -> Report:
    quorvel = bench.quorvel()
    small = bench.records(PAGINATE_RECORDS)
    large = small * PAGINATE_SCALE_UP
    paths = text_files(bench, [small, large])
    report = Report(["data", "records", "quorvel s", "quorvel MB"])
    runs = {}
    for label, count in (("1x", small), ("%dx" % PAGINATE_SCALE_UP, large)):
        runs[label] = bench.measure({"quorvel": [str(quorvel), "run", str(BENCH_DIR / "paginate.js"),
                                                 str(paths[count])]})["quorvel"]
        report.rows.append([label, "{:,}".format(count), "%.3f" % runs[label].seconds,
                            "%.1f" % runs[label].peak_mb])
        # The script prints how many copies show the changed price: all of them.
        if counted(runs[label].output) != count:
            report.notes.append("quorvel printed %r for %d records" % (runs[label].output.strip(), count))
    big = "%dx" % PAGINATE_SCALE_UP
    report.goals.append(Goal("scaling: time %s / time 1x" % big, runs[big].seconds / runs["1x"].seconds, 5.0))
    return report


# --- Printing -----------------------------------------------------------------------------------

def table(headings: List[str], rows: List[List[str]]) -> List[str]:
    widths = [max(len(row[i]) for row in [headings] + rows) for i in range(len(headings))]

    def line(row):
        # the first column is a label, the others are figures
        return "  " + "  ".join(cell.ljust(widths[i]) if i == 0 else cell.rjust(widths[i])
                                for i, cell in enumerate(row)).rstrip()

    return [line(headings)] + [line(row) for row in rows]


def print_report(report: Report) -> None:
    for text in table(report.columns, report.rows):
        print(text)
    print()
    goals = [[goal.label, "%.2f" % goal.value, "<= %.2f" % goal.target, "PASS" if goal.passed else "MISS"]
             for goal in report.goals]
    for text in table(["goal", "value", "target", "result"], goals):
        print(text)
    for note in report.notes:
        print("  warning: " + note)


def main(argv: List[str]) -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("build_dir", type=Path, help="the build folder, e.g. build/release")
    parser.add_argument("cases", nargs="*", help="the cases to run (default: all)")
    parser.add_argument("--repeat", type=int, default=3, help="runs of each command; the median counts")
    parser.add_argument("--scale", type=float, default=1.0, help="multiplies the size of generated data")
    parser.add_argument("--quorvel", type=Path, help="the program to measure instead of BUILD_DIR/bin/quorvel")
    parser.add_argument("--list", action="store_true", help="list the cases and exit")
    args = parser.parse_args(argv)

    if args.list:
        for entry in CASES:
            print("%-12s %s" % (entry.name, entry.title))
        return 0
    unknown = [name for name in args.cases if name not in {entry.name for entry in CASES}]
    if unknown:
        parser.error("no such case: %s (see --list)" % ", ".join(unknown))
    if args.repeat < 1 or args.scale <= 0:
        parser.error("--repeat must be at least 1 and --scale above 0")

    bench = Bench(args.build_dir.resolve(), args.repeat, args.scale,
                  args.quorvel.resolve() if args.quorvel else None)
    selected = [entry for entry in CASES if not args.cases or entry.name in args.cases]
    passed = missed = 0
    skipped, failed = [], []
    for entry in selected:
        print("== %s: %s" % (entry.name, entry.title), flush=True)
        try:
            report = entry.run(bench)
        except Skip as reason:
            print("  skipped: %s" % reason)
            skipped.append(entry.name)
        except ProcessFailed as failure:
            print("  FAILED: %s" % failure)
            failed.append(entry.name)
        else:
            print_report(report)
            passed += sum(goal.passed for goal in report.goals)
            missed += sum(not goal.passed for goal in report.goals)
        print()

    summary = "%d goals: %d PASS, %d MISS" % (passed + missed, passed, missed)
    if skipped:
        summary += "; skipped: " + ", ".join(skipped)
    if failed:
        summary += "; failed: " + ", ".join(failed)
    print(summary)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
