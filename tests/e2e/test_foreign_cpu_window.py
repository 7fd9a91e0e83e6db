"""The calculator built for another processor, run under qemu-user (E2E_EMULATOR) on the test's own
X server: it answers --version, its window maps, typed keys calculate, the window menu opens and
the Info dialog shows; Schließen ends it normally. E2E_MACHINE names the processor the program
must be built for (aarch64), VALKARO_VERSION the version it must answer."""
import os
import shutil
import subprocess

import pytest

from harness.calculator import program_command
from harness.waiting import TIMEOUT, fail, wait_for


def test_the_foreign_program_answers_calculates_and_closes(calculator):
    emulator, program = program_command()
    if not emulator:
        fail("E2E_EMULATOR names no emulator")
    if shutil.which(emulator[0]) is None:
        pytest.skip(f"{emulator[0]} is not installed")
    machine_wanted = os.environ.get("E2E_MACHINE", "aarch64")
    # The program under test really is the foreign one, not a native build that happens to run.
    header = subprocess.run(["readelf", "-h", program], capture_output=True, text=True, check=True).stdout
    machine = next((line.split(":", 1)[1].strip() for line in header.splitlines() if "Machine:" in line), "")
    if machine_wanted not in machine.lower():
        fail(f"{program} is built for {machine!r}, not {machine_wanted}")

    answer = subprocess.run([*emulator, program, "--version"], capture_output=True, text=True,
                            timeout=TIMEOUT).stdout.strip()
    if answer != f"valkaro-rechner {os.environ['VALKARO_VERSION']}":
        fail(f"--version answered {answer!r}")

    calculator.start()
    calculator.focus()
    calculator.type("12+3=")
    calculator.expect_display("15")

    calculator.open_window_menu()
    calculator.key("i")
    wait_for("the window menu to close", calculator.no_menu_shown)
    calculator.close_info("Return")
    wait_for("the keyboard focus back on the calculator", calculator.has_focus)
    calculator.expect_display("15", "after the Info dialog")

    calculator.menu_command("s")
    calculator.expect_exit("after Schließen")
