#!/usr/bin/env python3
"""A new player's first day from the command line, on one store with a set clock: the tutorial and
the garage, street, ranking and boss races, a rewarded video, an exchange, the quick boost, the
first criminal busted and the next one opening three hours later. Every balance change along the way
is accounted for: the races' reports, the video's logged payout, the exchange's and the boost's
prices from the data; the balances at the end are their sum.

Usage: first_day.py ZARVEK DATA_DIR
"""
import datetime
import json
import os
import re
import sqlite3
import subprocess
import sys
import tempfile

zarvek, data = sys.argv[1], sys.argv[2]
work = tempfile.mkdtemp()
store = os.path.join(work, "day.sqlite")
shops = json.load(open(os.path.join(data, "shops.json")))
DAY = "2026-12-23"
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what)


def run(clock, *args):
    """One process on the store; returns (JSON lines of stdout, stderr)."""
    cmd = [zarvek, "--headless", "--prefs", store, "--seed", "3", "--now", f"{DAY}T{clock}", *args]
    p = subprocess.run(cmd, capture_output=True, text=True, timeout=300)
    if p.returncode != 0:
        print(p.stderr[-2000:])
        sys.exit(f"{' '.join(cmd)}: exit {p.returncode}")
    return [json.loads(line) for line in p.stdout.splitlines() if line.startswith("{")], p.stderr


balance = {"coins": 0, "gold": 0, "tokens": 0}


def race(clock, kind, expected_types):
    reports, _ = run(clock, "--race", kind, "--win", "yes", "--autoplay", "perfect", "--report")
    check([r["raceType"] for r in reports] == expected_types, f"{kind}: reports {reports}")
    for r in reports:
        # Nothing but the race itself moved the balances since the last step.
        check(r["coinsBefore"] == balance["coins"] and r["goldBefore"] == balance["gold"],
              f"{r['raceType']} started from {r['coinsBefore']}/{r['goldBefore']}, expected {balance}")
        check(r["won"], f"{r['raceType']} lost")
        balance["coins"] += r["coinsAfter"] - r["coinsBefore"]
        balance["gold"] += r["goldAfter"] - r["goldBefore"]
    return reports


def state(clock):
    lines, _ = run(clock, "--seconds", "6", "--state")
    return lines[-1]


def moment(text):
    return datetime.datetime.fromisoformat(text)


# The tutorial (through the first-run panel, the assistant and the garage it opens), then a race of
# each kind the day offers.
race("14:00:00", "street", ["FirstRun", "StreetRace"])
race("14:10:00", "ranking", ["RankingRace"])
race("14:20:00", "boss", ["BossRace"])
race("14:30:00", "street", ["StreetRace"])

# The shops, through the top bar's free-reward button: a silver video watched to its end (5 s),
# silver turned into gold, then the quick boost bought on the race menu.
offer = shops["silverToGold"][1]
boost = shops["quickBoost"]
_, log = run("14:40:00", "--tap", "FreeReward.TopBar", "--tap", "ShowSilverRewardVideo", "--tap", "Close@14",
             "--tap", "RewardCollectedBack", "--tap", "ShowSilverExchangeMenu", "--tap", "MyOffer.Silver.2",
             "--tap", "ExchangedPopUPBack", "--tap", "BackButton.SilverExchangeMenu",
             "--tap", "BackButton.VideoAddViewPopUp", "--tap", "Race", "--tap", "QuickBoost", "--tap", "QuickBoost")
paid = [int(n) for n in re.findall(r"rewarded video paid (\d+) coins", log)]
check(len(paid) == 1 and 600 <= paid[0] <= 998, f"one silver video paying 600-998, logged {paid}")
balance["coins"] += sum(paid) - offer["silver"]
balance["gold"] += offer["gold"] - boost["gold"]
with sqlite3.connect(store) as db:
    bonus = db.execute("select value from prefs where key = 'P_PowerBonus'").fetchone()
check(bonus is not None and int(bonus[0]) == boost["races"], f"the boost's races: {bonus}")

# The day's first criminal, then the wait for the second.
first = state("14:50:00")["mostWanted"]
check([s["state"] for s in first["slots"]] == ["open", "closed", "closed"], f"a fresh file: {first}")
portraits = [s["portrait"] for s in first["slots"]]
check(len(set(portraits)) == 3 and all(1 <= p <= 22 for p in portraits), f"three portraits: {portraits}")
race("15:00:00", "mostwanted", ["MostWanted"])
waiting = state("16:00:00")["mostWanted"]
check([s["state"] for s in waiting["slots"]] == ["busted", "waiting", "closed"], f"after the bust: {waiting}")
opens = moment(waiting["slots"][1]["opens"])
# The bust lands during the race that started at 15:00; the wait is three hours from it.
check(moment(f"{DAY}T18:00:00") < opens < moment(f"{DAY}T18:03:00"), f"the second opens at {opens}")
before = state((opens - datetime.timedelta(minutes=1)).strftime("%H:%M:%S"))["mostWanted"]
check(before["slots"][1]["state"] == "waiting", f"a minute before: {before}")
after = state((opens + datetime.timedelta(minutes=1)).strftime("%H:%M:%S"))
check(after["mostWanted"]["slots"][1]["state"] == "open", f"a minute after: {after['mostWanted']}")

# Everything paid and bought along the way, and nothing else.
final = {k: after[k] for k in balance}
check(final == balance, f"balances {final}, the payouts and purchases sum to {balance}")
print("first day:", final)
sys.exit(1 if failures else 0)
