#!/usr/bin/env python3
"""Reads tavolin-file's exports back with parsers that share nothing with it.

Builds a data file of awkward tasks, takes the tasks the program holds from
`tavolin-file print`, runs `tavolin-file export ics` and `export csv`, and
compares every task field by field with what the calendar library and the csv
module read. Usage: read_back_test.py PATH_TO_TAVOLIN_FILE
"""
import csv
import datetime
import io
import os
import re
import subprocess
import sys
import tempfile

try:
    from icalendar import Calendar
except ImportError:
    sys.exit("the calendar package is missing: run scripts/install_deps.sh (python3-icalendar)")

TOOL = sys.argv[1]
COLOURS = {0: "", 1: "Red", 2: "Yellow", 3: "Green", 4: "Purple"}
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def run(*args):
    return subprocess.run([TOOL, *args], capture_output=True)


def sealed(body):
    """Ends the text with its check line: 64-bit FNV-1a of every byte before it."""
    data = body.encode("utf-8")
    value = 0xCBF29CE484222325
    for byte in data:
        value = ((value ^ byte) * 0x100000001B3) & 0xFFFFFFFFFFFFFFFF
    return data + b"end\t%016x\n" % value


def note(prompt):
    return prompt.replace("\\", "\\\\").replace("\n", "\\n").replace("\t", "\\t")


# (area, done, group, text, colour, prompt); copies share text, mark, colour
# and prompt, as the program keeps them.
TRIP_PROMPT = 'Book\ttrain\nHotel: "Sea View", 2 nights; pay later'
TASKS = [
    ("-", 0, 0, 'Buy milk, eggs; and "bread"', 1, "Aisle 3\nAisle 5"),
    ("-", 1, 0, "Ask the C:\\Users folder", 0, ""),
    ("-", 0, 1, "Plan trip", 3, TRIP_PROMPT),
    ("-", 0, 0, "日本語のタスクを確認する" * 8, 2, "مرحبا بالعالم، هذه ملاحظة طويلة. " * 6),
    ("-", 0, 0, "🎉 Party 👨‍👩‍👧‍👦 " * 9, 0, "🙂" * 40 + "\n中文提示，包括标点；还有更多"),
    ("-", 0, 0, "Tab\there and  two spaces", 0, "first line\r\nsecond\rthird\n\n\nlast   "),
    ("-", 0, 0, "Edit C:\\new\\notes.txt, then a\\,b and x\\;y", 4, "not\\na break \\\\ double"),
    ("-", 1, 0, '"', 0, ","),
    ("2025-12-25", 0, 1, "Plan trip", 3, TRIP_PROMPT),
    ("2025-12-26", 0, 1, "Plan trip", 3, TRIP_PROMPT),
    ("2025-12-26", 1, 2, "Call, \"Sam\"; done", 0, ""),
    ("2026-01-02", 1, 2, "Call, \"Sam\"; done", 0, ""),
    ("0001-01-01", 0, 0, "Ancient task", 4, "x" * 200),
    ("9999-12-31", 1, 0, "=SUM(A1:A3)", 2, "\ttabbed\n"),
    ("-", 0, 0, "-2+3 from @someone", 0, '+1 =HYPERLINK("http://example.invalid","x")'),
    ("-", 0, 0, "@mention", 0, "\rafter a CR"),
]

# A cell that a spreadsheet would take for a formula starts with a single
# quote in the table; --raw writes it as the task holds it.
FORMULA_STARTS = ("=", "+", "-", "@", "\t", "\r")


def shown_as_text(cell):
    return "'" + cell if cell.startswith(FORMULA_STARTS) else cell


def data_file_text():
    lines = ["TAVOLIN 1", "cfg\tperiod\t14"]
    for area, done, group, text, colour, prompt in TASKS:
        if group:
            lines.append(f"copy\t{area}\t{done}\t{group}\t{text}")
        else:
            lines.append(f"task\t{area}\t{done}\t{text}")
        if colour:
            lines.append(f"cfg\tcolor\t{colour}")
        if prompt:
            lines.append(f"cfg\tnote\t{note(prompt)}")
    lines.append("cfg\tday\t2025-12-25\t2")
    return "".join(line + "\n" for line in lines)


def unescape_note(value):
    out, i = [], 0
    while i < len(value):
        c = value[i]
        if c == "\\" and i + 1 < len(value):
            nxt = value[i + 1]
            out.append("\n" if nxt == "n" else "\t" if nxt == "t" else nxt)
            i += 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


def held_tasks(printed):
    """The tasks as the printed data file gives them, in file order, ids from 1."""
    tasks = []
    for line in printed.split("\n"):
        fields = line.split("\t", 3)
        if fields[0] in ("task", "copy") and len(fields) == 4:
            group, text = 0, fields[3]
            if fields[0] == "copy":
                group_text, text = text.split("\t", 1)
                group = int(group_text)
            tasks.append({"id": len(tasks) + 1, "date": None if fields[1] == "-" else fields[1],
                          "done": fields[2] == "1", "group": group, "text": text, "colour": "", "prompt": ""})
        elif fields[0] == "cfg" and len(fields) == 3 and tasks:
            if fields[1] == "color":
                tasks[-1]["colour"] = COLOURS[min(int(fields[2]), 4)]
            elif fields[1] == "note":
                tasks[-1]["prompt"] = unescape_note(fields[2])
    return tasks


def strict_text(value):
    """TEXT unescaped in one pass from the left, as the calendar format defines it."""
    out, i = [], 0
    while i < len(value):
        if value[i] == "\\" and i + 1 < len(value):
            nxt = value[i + 1]
            out.append("\n" if nxt in "nN" else nxt)
            i += 2
        else:
            out.append(value[i])
            i += 1
    return "".join(out)


def library_reads_exactly(text):
    # The calendar package unescapes TEXT twice, so it misreads a backslash
    # written before another backslash, a comma, a semicolon or an n; such
    # values are compared through strict_text alone.
    return re.search(r"\\[\\,;nN]", text) is None


def raw_to_dos(ics):
    """Each VTODO's properties, unfolded and unescaped by the format's own rules."""
    to_dos, current = [], None
    for line in ics.replace(b"\r\n ", b"").split(b"\r\n"):
        name, _, value = line.decode("utf-8").partition(":")
        if name == "BEGIN" and value == "VTODO":
            current = {}
        elif name == "END" and value == "VTODO":
            to_dos.append(current)
            current = None
        elif current is not None:
            current[name.split(";")[0]] = value
    return to_dos


def check_calendar(ics, tasks):
    check(ics.endswith(b"\r\n") and b"\n" not in ics.replace(b"\r\n", b""), "ics: a line does not end in CR LF")
    for number, physical in enumerate(ics.split(b"\r\n")[:-1], 1):
        check(len(physical) <= 75, f"ics: physical line {number} has {len(physical)} octets")
        try:
            physical.decode("utf-8")
        except UnicodeDecodeError:
            failures.append(f"ics: physical line {number} splits a UTF-8 sequence")
    calendar = Calendar.from_ical(ics)
    check(str(calendar.get("VERSION")) == "2.0", "ics: VERSION is not 2.0")
    check(str(calendar.get("PRODID", "")) != "", "ics: no PRODID")
    to_dos = calendar.walk("VTODO")
    raw = raw_to_dos(ics)
    check(len(to_dos) == len(tasks) == len(raw), f"ics: {len(to_dos)} to-dos for {len(tasks)} tasks")
    first_of_group = {}
    for task in tasks:
        if task["group"]:
            first_of_group.setdefault(task["group"], task["id"])
    for task, to_do, props in zip(tasks, to_dos, raw):
        tag = f"ics task {task['id']}"
        uid = f"task-{task['id']}@tavolin"
        check(str(to_do.get("UID")) == uid, f"{tag}: UID {to_do.get('UID')!r}")
        check(to_do.decoded("DTSTAMP") == datetime.datetime(1970, 1, 1, tzinfo=datetime.timezone.utc),
              f"{tag}: DTSTAMP")
        for name, expected in (("SUMMARY", task["text"]), ("DESCRIPTION", task["prompt"])):
            if library_reads_exactly(expected):
                check(str(to_do.get(name, "")) == expected, f"{tag}: {name} {str(to_do.get(name, ''))!r}")
            check(strict_text(props.get(name, "")) == expected, f"{tag}: {name} as the format reads it")
        check(("DESCRIPTION" in to_do) == (task["prompt"] != ""), f"{tag}: DESCRIPTION for an empty prompt")
        if task["date"]:
            check(to_do["DUE"].params.get("VALUE") == "DATE", f"{tag}: DUE is not a DATE")
            check(to_do.decoded("DUE") == datetime.date.fromisoformat(task["date"]), f"{tag}: DUE")
        else:
            check("DUE" not in to_do, f"{tag}: an undated task has a DUE")
        status = "COMPLETED" if task["done"] else "NEEDS-ACTION"
        check(str(to_do.get("STATUS")) == status, f"{tag}: STATUS {to_do.get('STATUS')!r}")
        categories = [str(c) for c in to_do["CATEGORIES"].cats] if "CATEGORIES" in to_do else []
        check(categories == ([task["colour"]] if task["colour"] else []), f"{tag}: CATEGORIES {categories}")
        first = first_of_group.get(task["group"])
        if first is not None and first != task["id"]:
            related = to_do.get("RELATED-TO")
            check(str(related) == f"task-{first}@tavolin", f"{tag}: RELATED-TO {related!r}")
            check(related is not None and related.params.get("RELTYPE") == "SIBLING", f"{tag}: RELTYPE")
        else:
            check("RELATED-TO" not in to_do, f"{tag}: RELATED-TO on a task that is no later copy")


def check_table(table, tasks, raw=False):
    check(table.startswith(b"\xef\xbb\xbf"), "csv: no byte-order mark")
    check(table.endswith(b"\r\n"), "csv: the last row does not end in CR LF")
    rows = list(csv.reader(io.StringIO(table.decode("utf-8-sig"), newline="")))
    check(rows[:1] == [["date", "done", "colour", "text", "prompt"]], f"csv: header {rows[:1]}")
    check(len(rows) == len(tasks) + 1, f"csv: {len(rows) - 1} rows for {len(tasks)} tasks")
    for task, row in zip(tasks, rows[1:]):
        expected = [task["date"] or "", "1" if task["done"] else "0", task["colour"], task["text"], task["prompt"]]
        if not raw:
            expected = [shown_as_text(cell) for cell in expected]
        check(row == expected, f"csv{' --raw' if raw else ''} task {task['id']}: {row!r} is not {expected!r}")
    if not raw:
        # Such a cell is also quoted, so that the quote stays part of the text.
        for line in table.decode("utf-8-sig").split("\r\n"):
            for start in ("'=", "'+", "'@", "'-"):
                check(f",{start}" not in line, f"csv: an unquoted neutralised cell in {line!r}")


def main():
    with tempfile.TemporaryDirectory() as folder:
        data = os.path.join(folder, "Tavolin-data.txt")
        with open(data, "wb") as out:
            out.write(sealed(data_file_text()))
        checked = run("check", data)
        check(checked.returncode == 0, f"check: {checked.stdout!r}")
        # The program's own text of the file: its tasks normalised and in the
        # order the program keeps them, which is the order ids are given in
        # when that text is loaded. The exports are made from it.
        printed = run("print", data)
        check(printed.returncode == 0, "print failed")
        data = os.path.join(folder, "printed.txt")
        with open(data, "wb") as out:
            out.write(printed.stdout)
        tasks = held_tasks(printed.stdout.decode("utf-8"))
        check(len(tasks) == len(TASKS), f"print shows {len(tasks)} tasks")

        for kind, checker in (("ics", check_calendar), ("csv", check_table)):
            target = os.path.join(folder, "tasks." + kind)
            written = run("export", kind, data, target)
            check(written.returncode == 0, f"export {kind} to a file: {written.stderr!r}")
            to_stdout = run("export", kind, data)
            check(to_stdout.returncode == 0, f"export {kind}: {to_stdout.stderr!r}")
            with open(target, "rb") as exported:
                content = exported.read()
            check(content == to_stdout.stdout, f"export {kind}: the file and standard output differ")
            check(run("export", kind, data).stdout == content, f"export {kind}: a second run differs")
            checker(content, tasks)

        # --raw gives every cell exactly as the task holds it.
        target = os.path.join(folder, "raw.csv")
        written = run("export", "csv", "--raw", data, target)
        check(written.returncode == 0, f"export csv --raw to a file: {written.stderr!r}")
        with open(target, "rb") as exported:
            content = exported.read()
        check(run("export", "csv", "--raw", data).stdout == content, "export csv --raw: the file and standard output differ")
        check_table(content, tasks, raw=True)

        # A damaged file is not exported: exit 1, nothing written.
        damaged = os.path.join(folder, "damaged.txt")
        with open(data, "rb") as source:
            body = bytearray(source.read())
        body[body.index(b"Plan trip")] = ord("p")
        with open(damaged, "wb") as out:
            out.write(bytes(body))
        for kind in ("ics", "csv"):
            target = os.path.join(folder, "damaged." + kind)
            refused = run("export", kind, damaged, target)
            check(refused.returncode == 1, f"export {kind} of a damaged file: exit {refused.returncode}")
            check(not os.path.exists(target), f"export {kind} of a damaged file wrote {target}")
            check(run("export", kind, damaged).stdout == b"", f"export {kind} of a damaged file printed tasks")

    if failures:
        print("\n".join(failures))
        return 1
    print(f"read back {len(TASKS)} tasks from both exports")
    return 0


if __name__ == "__main__":
    sys.exit(main())
