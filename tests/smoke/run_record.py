#!/usr/bin/env python3
"""Race recordings through the real program: a street race's run is in its store and exports as
per-step telemetry ending at the recorded finish; the same race killed with SIGKILL as soon as the
game says its run is saved leaves a sound store holding the same run; an unknown run id or a file
that cannot be written exits 2 with a message.

Usage: run_record.py ZARVEK
"""
import os
import re
import signal
import sqlite3
import struct
import subprocess
import sys
import tempfile

zarvek = sys.argv[1]
work = tempfile.mkdtemp()
RACE = ["--headless", "--seed", "7", "--now", "2026-12-23T20:00:00", "--race", "street", "--win", "yes",
        "--autoplay", "perfect", "--report"]
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what)


def f32(x):
    return struct.unpack("f", struct.pack("f", float(x)))[0]


def runs(store):
    db = sqlite3.connect(store)
    try:
        return db.execute("SELECT id, car, opponent, race_type, won, finish, season, data FROM runs").fetchall()
    finally:
        db.close()


def export(store, run_id, csv):
    return subprocess.run([zarvek, "--prefs", store, "--export-run", str(run_id), csv], capture_output=True,
                          text=True, timeout=60)


# A whole race: the report names its run, and the run is in the file.
clean = os.path.join(work, "clean.sqlite")
p = subprocess.run([zarvek, "--prefs", clean, *RACE], capture_output=True, text=True, timeout=120)
check(p.returncode == 0, "the race exits 0 (got %d)" % p.returncode)
report = [line for line in p.stdout.splitlines() if '"StreetRace"' in line]
m = re.search(r'"runId":(\d+)', report[-1] if report else "")
check(m is not None, "the street race's report has a runId: %r" % report)
run_id = int(m.group(1)) if m else 1
rows = {r[0]: r for r in runs(clean)}
check(run_id in rows, "run %d is in the store" % run_id)
run = rows.get(run_id)

csv = os.path.join(work, "clean.csv")
e = export(clean, run_id, csv)
check(e.returncode == 0, "--export-run exits 0: %s" % e.stderr[-500:])
lines = open(csv).read().splitlines() if os.path.exists(csv) else []
check(len(lines) > 100, "the export has a row per step (%d lines)" % len(lines))
if run and len(lines) > 1:
    last = f32(lines[-1].split(",")[0])
    check(last == f32(run[5]), "the last row's time %r is the recorded finish %r" % (last, run[5]))

# The same race killed right after its run was committed.
killed_store = os.path.join(work, "killed.sqlite")
killed = False
for attempt in range(5):
    for suffix in ("", "-wal", "-shm"):
        if os.path.exists(killed_store + suffix):
            os.remove(killed_store + suffix)
    g = subprocess.Popen([zarvek, "--prefs", killed_store, *RACE], stdout=subprocess.DEVNULL,
                         stderr=subprocess.PIPE, text=True)
    for line in g.stderr:
        if re.search(r"Run \d+ recorded", line):
            g.send_signal(signal.SIGKILL)
            break
    g.wait(timeout=120)
    if g.returncode == -signal.SIGKILL:
        killed = True
        break
check(killed, "the game was killed before it ended on its own")
db = sqlite3.connect(killed_store)
check(db.execute("PRAGMA integrity_check").fetchone()[0] == "ok", "the killed store is sound")
db.close()
after = {r[0]: r for r in runs(killed_store)}
check(run_id in after, "the killed store holds run %d" % run_id)
if run and run_id in after:
    check(after[run_id][:7] == run[:7], "the killed store's run is the race's: %r vs %r" % (after[run_id][:7], run[:7]))
    csv_killed = os.path.join(work, "killed.csv")
    e = export(killed_store, run_id, csv_killed)
    check(e.returncode == 0 and open(csv_killed).read() == "\n".join(lines) + "\n",
          "the killed store's run exports the same telemetry")

# Refusals.
e = export(clean, 999, os.path.join(work, "none.csv"))
check(e.returncode == 2 and "no run 999" in e.stderr, "an unknown id exits 2 (%d: %s)" % (e.returncode, e.stderr[-300:]))
check(not os.path.exists(os.path.join(work, "none.csv")), "an unknown id writes no file")
e = export(clean, run_id, os.path.join(work, "missing", "x.csv"))
check(e.returncode == 2 and "cannot write" in e.stderr, "an unwritable file exits 2 (%d: %s)" % (e.returncode, e.stderr[-300:]))
e = subprocess.run([zarvek, "--export-run", "abc", "x.csv"], capture_output=True, text=True, timeout=60)
check(e.returncode == 2 and "--export-run" in e.stderr, "a run id that is no number exits 2")

# The run watched again: the race's own report line, paying nothing; an unknown run exits 2.
import json
before = runs(clean)
w = subprocess.run([zarvek, "--headless", "--prefs", clean, "--seed", "9", "--replay", str(run_id), "--report"],
                   capture_output=True, text=True, timeout=120)
check(w.returncode == 0, "--replay exits 0 (%d: %s)" % (w.returncode, w.stderr[-300:]))
watched = [json.loads(l) for l in w.stdout.splitlines() if l.startswith("{")]
raced = json.loads(report[-1]) if report else {}
check(len(watched) == 1 and watched[0].get("replay") is True and raced.get("replay") is False,
      "the replay's line says so, the race's says not")
if watched and raced:
    differ = sorted(k for k in raced if raced[k] != watched[0].get(k))
    check(differ == ["coinsBefore", "replay"], "only coinsBefore and replay differ: %r" % differ)
    check(watched[0]["coinsAfter"] == watched[0]["coinsBefore"], "the replay pays nothing")
check(runs(clean) == before, "the replay records no run")
w = subprocess.run([zarvek, "--headless", "--prefs", clean, "--replay", "999"], capture_output=True, text=True, timeout=60)
check(w.returncode == 2 and "no run 999" in w.stderr, "an unknown run exits 2 (%d: %s)" % (w.returncode, w.stderr[-300:]))

print("run_record: run %d, %d rows, killed %s, failures %d" % (run_id, max(len(lines) - 1, 0), killed, len(failures)))
sys.exit(1 if failures else 0)
