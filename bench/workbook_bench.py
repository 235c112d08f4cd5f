#!/usr/bin/env python3
"""Times the workbook kit against Python's readers on large books, as ratios within one run.

    bench/workbook_bench.py [BUILD_BIN]   (default build/release/bin, after `cmake --build --preset release`)

An xlsx of 100,000 x 20 cells (written by openpyxl) must load into records in at most 0.25 of the time of
openpyxl's read-only mode, within 300 MiB; an xls of 60,000 x 20 cells in at most 0.5 of xlrd's time."""
import subprocess
import sys
import tempfile
import time
from pathlib import Path

import openpyxl
import xlrd

ROOT = Path(__file__).resolve().parent.parent
BIN = Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "build" / "release" / "bin"
LOADER = BIN / "workbook_load"


def ours(path):
    output = subprocess.run([str(LOADER), str(path)], check=True, capture_output=True, text=True).stdout.split()
    return int(output[0]), float(output[1]), int(output[2])


def openpyxl_read_only(path):
    start = time.perf_counter()
    book = openpyxl.load_workbook(path, read_only=True)
    rows = [[cell for cell in row] for sheet in book.worksheets for row in sheet.iter_rows(values_only=True)]
    return sum(map(len, rows)), time.perf_counter() - start


def xlrd_read(path):
    start = time.perf_counter()
    book = xlrd.open_workbook(str(path), on_demand=False)
    rows = [sheet.row_values(r) for sheet in book.sheets() for r in range(sheet.nrows)]
    return sum(map(len, rows)), time.perf_counter() - start


def main():
    folder = Path(tempfile.mkdtemp(prefix="workbook-bench-"))
    xlsx = folder / "large.xlsx"
    book = openpyxl.Workbook(write_only=True)
    sheet = book.create_sheet("Data")
    for row in range(100_000):
        sheet.append([f"text {row}" if column % 2 == 0 else row * 7 + column for column in range(20)])
    book.save(xlsx)
    xls = folder / "large.xls"
    subprocess.run([str(LOADER), "write-xls", str(xls), "60000", "20"], check=True)

    failed = False
    cells, seconds, memory = ours(xlsx)
    theirs_cells, theirs = openpyxl_read_only(xlsx)
    ratio = seconds / theirs
    print(f"xlsx 100000x20: {cells} cells in {seconds:.3f} s, {memory} MiB; openpyxl read-only "
          f"{theirs_cells} cells in {theirs:.3f} s; ratio {ratio:.3f} (limit 0.25)")
    failed |= ratio > 0.25 or memory > 300
    cells, seconds, memory = ours(xls)
    theirs_cells, theirs = xlrd_read(xls)
    ratio = seconds / theirs
    print(f"xls 60000x20: {cells} cells in {seconds:.3f} s, {memory} MiB; xlrd {theirs_cells} cells in "
          f"{theirs:.3f} s; ratio {ratio:.3f} (limit 0.5)")
    failed |= ratio > 0.5
    for path in folder.iterdir():
        path.unlink()
    folder.rmdir()
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
