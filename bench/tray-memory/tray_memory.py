#!/usr/bin/python3 -B
"""The calculator's resident memory over many trips into the notification area and back: Send
to Tray from the window menu, a left click on the icon, the window shown again. Beside an X
tray (trayer) and beside a StatusNotifierItem host, each on a private X server under openbox
(the test harness's desktop). Prints the resident memory (VmRSS) at the start, after the first
trip (the icon is made then) and every TRIPS_STEP trips, and the growth per trip after the
first.

Environment knobs: TRIPS (100), TRIPS_STEP (10), HOSTS ("xembed sni"), BUILD (build directory),
VALKARO_PROGRAM (the program, e.g. the sanitized one)."""
import os
import shutil
import sys
import tempfile

TOP = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(TOP, "tests"))

from harness.calculator import Calculator  # noqa: E402
from harness.desktop import Desktop  # noqa: E402
from harness.monkey import resident_kb  # noqa: E402
from harness.trays import KINDS  # noqa: E402
from harness.waiting import wait_for  # noqa: E402


def measure(kind, trips, step):
    folder = tempfile.mkdtemp(prefix="valkaro-tray-memory-")
    desktop = Desktop(folder)
    try:
        desktop.start_x_server()
        desktop.start_session_bus()
        desktop.start_window_manager()
        calculator = Calculator(desktop)
        calculator.window_menu_key = "Menu"  # Alt+Space is the window manager's
        tray = KINDS[kind](desktop, calculator)
        tray.start()
        calculator.start()
        calculator.focus()
        print(f"{tray.name}: start {resident_kb(calculator.pid)} kB", flush=True)
        after_first = None
        for trip in range(1, trips + 1):
            calculator.send_to_tray()
            tray.find_icon()
            tray.click_icon()
            wait_for("the window to come back", calculator.is_shown)
            if trip == 1 or trip % step == 0 or trip == trips:
                rss = resident_kb(calculator.pid)
                after_first = after_first or rss
                print(f"{tray.name}: after {trip} trips {rss} kB", flush=True)
        if trips > 1:
            print(f"{tray.name}: {(rss - after_first) / (trips - 1):.1f} kB a trip after the first", flush=True)
    finally:
        desktop.close()
        shutil.rmtree(folder, ignore_errors=True)


def main():
    build = os.environ.get("BUILD", os.path.join(TOP, "build"))
    os.environ.setdefault("VALKARO_PROGRAM", os.path.join(build, "valkaro-rechner"))
    trips, step = int(os.environ.get("TRIPS", "100")), int(os.environ.get("TRIPS_STEP", "10"))
    for kind in os.environ.get("HOSTS", "xembed sni").split():
        measure(kind, trips, step)


if __name__ == "__main__":
    main()
