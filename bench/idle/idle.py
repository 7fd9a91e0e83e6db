#!/usr/bin/python3 -B
"""How often the VALKARO-Rechner wakes up while it waits, beside a bare Qt window with the same
25 buttons (bench/startup/bare_qt_window) in the same seconds.

States: shown, minimized (both programs side by side), and the calculator hidden in an X tray
(trayer) and in a StatusNotifierItem host; under openbox, each round on an X server of its own
(the test harness's private desktop). The measure is context switches per minute of all the
program's threads (voluntary_ctxt_switches + nonvoluntary_ctxt_switches in
/proc/PID/task/*/status): a program that waits on nothing but its window system makes none.
Prints each round, then the medians.

Environment knobs: ROUNDS (3), SECONDS_PER_STATE (60), BUILD (build directory)."""
import os
import shutil
import statistics
import sys
import tempfile
import time

TOP = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(TOP, "tests"))

from harness import waiting  # noqa: E402
from harness.calculator import Calculator  # noqa: E402
from harness.desktop import Desktop  # noqa: E402
from harness.waiting import fail, wait_for  # noqa: E402

STATES = ("shown", "minimized", "tray-xembed", "tray-sni")
BARE_TITLE = "Bare Qt window"


def switches(pid):
    """Context switches of each thread of a process so far, by thread id: each one is a wake-up
    or a preemption."""
    counts = {}
    for tid in os.listdir(f"/proc/{pid}/task"):
        total = 0
        try:
            with open(f"/proc/{pid}/task/{tid}/status") as f:
                for line in f:
                    key, _, value = line.partition(":")
                    if key in ("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches"):
                        total += int(value)
        except OSError:
            continue  # a thread that ended meanwhile
        counts[tid] = total
    return counts


def switches_between(before, after):
    """Those of each thread since the first reading, and all of the threads that started since
    (a thread that ended meanwhile takes its own along)."""
    return sum(n - before.get(tid, 0) for tid, n in after.items())


class Round:
    def __init__(self, number, program, bare, seconds):
        self.number, self.bare, self.seconds = number, bare, seconds
        os.environ["VALKARO_PROGRAM"] = program
        self.lines = []

    def measure(self, state, *programs):
        """The programs ((name, process) pairs) side by side over the same seconds, after a
        moment to settle (the last paint, the window manager's answers)."""
        time.sleep(2)
        before = {name: switches(process.pid) for name, process in programs}
        time.sleep(self.seconds)
        for name, process in programs:
            if not process.running():
                fail(f"{name} ended while it was measured")
            count = switches_between(before[name], switches(process.pid))
            line = f"{state} {name} {count * 60 // self.seconds}"
            self.lines.append(line)
            print(f"round {self.number}: {line}", flush=True)

    def run(self):
        folder = tempfile.mkdtemp(prefix="valkaro-bench-idle-")
        desktop = Desktop(folder)
        try:
            self.run_on(desktop)
        finally:
            desktop.close()
            shutil.rmtree(folder, ignore_errors=True)
        return self.lines

    def run_on(self, desktop):
        desktop.start_x_server()
        desktop.start_window_manager()
        x = desktop.x
        bare = desktop.start("the bare Qt window", [self.bare], log="bare.log")
        bare_window = wait_for("the bare Qt window", lambda: next(
            (w for w in x.windows_of(bare.pid, shown_only=True) if x.name(w) == BARE_TITLE), None))

        desktop.start_xembed_tray()
        calc = Calculator(desktop)
        calc.window_menu_key = "Menu"  # Alt+Space is the window manager's
        calc.start()
        calc.focus()
        calc.park_pointer()
        self.measure("shown", ("ours", calc.process), ("bare-qt-window", bare))

        x.minimize(calc.window)
        x.minimize(bare_window)
        wait_for("the calculator minimized", lambda: x.wm_state(calc.window) == "Iconic")
        wait_for("the bare Qt window minimized", lambda: x.wm_state(bare_window) == "Iconic")
        self.measure("minimized", ("ours", calc.process), ("bare-qt-window", bare))

        x.activate(calc.window)
        wait_for("the calculator restored", calc.is_shown)
        calc.focus()
        calc.send_to_tray()
        calc.wait_for_tray_icon()
        calc.park_pointer()
        self.measure("tray-xembed", ("ours", calc.process))
        calc.click_tray_icon(1)
        wait_for("the calculator back from the tray", calc.is_shown)
        calc.focus()
        calc.menu_command("s")
        calc.expect_exit("after Schließen")
        desktop.stop_xembed_tray()

        desktop.start_sni_host()
        calc = Calculator(desktop)
        calc.window_menu_key = "Menu"
        calc.start()
        calc.focus()
        calc.send_to_tray()
        calc.wait_for_sni_item()
        calc.park_pointer()
        self.measure("tray-sni", ("ours", calc.process))


def median(values):
    return "-" if not values else f"{statistics.median(values):g}"


def main():
    build = os.environ.get("BUILD") or os.path.join(TOP, "build")
    if not os.path.isabs(build):
        build = os.path.join(TOP, build)
    rounds = int(os.environ.get("ROUNDS", "3"))
    seconds = int(os.environ.get("SECONDS_PER_STATE", "60"))
    program = os.path.join(build, "valkaro-rechner")
    bare = os.path.join(build, "bench", "startup", "bare_qt_window")
    for path in (program, bare):
        if not os.access(path, os.X_OK):
            print(f"bench-idle: {path} is missing: run 'make build' first", file=sys.stderr)
            return 1
    # Copies, so that a rebuild in the same build directory during the run cannot change them.
    with tempfile.TemporaryDirectory(prefix="valkaro-bench-idle-") as work:
        program = shutil.copy(program, work)
        bare = shutil.copy(bare, work)
        print(f"Context switches per minute while waiting, {rounds} rounds of {seconds} s per state", flush=True)
        results = []
        for number in range(1, rounds + 1):
            waiting.TIMEOUT = float(os.environ.get("E2E_TIMEOUT", "60"))
            try:
                lines = Round(number, program, bare, seconds).run()
            except waiting.Failure as problem:
                print(f"bench-idle: round {number}: {problem}", file=sys.stderr)
                return 1
            results += [line.split() for line in lines]
    print()
    print(f"{'state':<12} {'ours':>14} {'bare-qt-window':>14}")
    for state in STATES:
        values = {name: [int(n) for s, who, n in results if s == state and who == name]
                  for name in ("ours", "bare-qt-window")}
        print(f"{state:<12} {median(values['ours']):>14} {median(values['bare-qt-window']):>14}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
