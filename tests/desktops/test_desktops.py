"""The calculator in whole desktop shells: each shell started headless on the test's own X server
(or the Xwayland it brings), session bus, home and runtime folder, with accessibility on as for a
user with a screen reader; then the scenario (scenario.py) drives the calculator in it. One test
per shell, named after it (shells/__init__.py):

    /usr/bin/python3 -B -m pytest tests/desktops/test_desktops.py --program build/valkaro-rechner -k xfce

A process reads one accessibility bus (harness.a11y), so a process runs one shell:
tests/desktops/run-all (make test-desktops) starts one for each. DESKTOP_PICTURES=DIR keeps
DIR/NAME.png, the calculator beside its tray icon, for the README."""
import os

import pytest

from harness import a11y
from harness.calculator import Calculator
from harness.desktop import Skip
from harness.plugin import SANITIZER_REPORT
from harness.waiting import Failure

from scenario import Run, run_scenario
from shells import SHELLS


class Session:
    """What a shell's test started, ended after the test whatever happened: the calculator first,
    then the shell while its X server is still there."""

    def __init__(self, desktop):
        self.desktop = desktop
        self.shell = self.calculator = None
        self.shell_started = False

    def end(self):
        problems = []
        if self.calculator is not None and self.calculator.process is not None:
            self.calculator.stop()
            report = SANITIZER_REPORT.search(self.calculator.log_text())
            if report:
                problems.append("the program's sanitizers reported a fault:" + self.calculator.process.tail(80))
        if self.shell_started:
            self.shell.stop()
        return problems


@pytest.fixture
def session(desktop):
    saved = dict(os.environ)
    started = Session(desktop)
    try:
        yield started
        problems = started.end()
    finally:
        # pyatspi and python-xlib find their servers through this process's environment.
        os.environ.clear()
        os.environ.update(saved)
    if problems:
        pytest.fail("\n".join(problems), pytrace=False)


def phase(shell, name, action):
    """A part of the run before the scenario, named in its failure as a step is."""
    try:
        return action()
    except Failure as failure:
        raise Failure(f"{shell.name}: {name}: {failure}") from None


def start_shell(shell, desktop):
    desktop.env["XDG_SESSION_TYPE"] = "x11"
    if not shell.own_x_server:
        desktop.start_x_server()
        shell.x = desktop.x
    desktop.start_session_bus()
    # As a desktop does when a screen reader runs. The accessibility bus starts before the shell:
    # its panels take it up only if it is there when they start.
    desktop.switch_on_accessibility()
    desktop.bus.call("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress")
    if not shell.own_x_server:
        shell.a11y = a11y.Accessibility(desktop.env)
    shell.start()
    shell.x = desktop.x
    if shell.a11y is None:
        shell.a11y = a11y.Accessibility(desktop.env)


@pytest.mark.parametrize("name", SHELLS)
def test_scenario(name, desktop, session):
    shell = session.shell = SHELLS[name](desktop)
    try:
        shell.require()
    except Skip as why:
        pytest.skip(f"{name}: {why}")
    print(f"\n== {shell.title}")
    session.shell_started = True
    try:
        phase(shell, "start", lambda: start_shell(shell, desktop))
        if shell.has_tray:
            phase(shell, "tray-host", shell.wait_for_tray_host)
        calculator = session.calculator = Calculator(desktop)
        # Keys and clicks go as the shell declares (through its compositor, in a Wayland session).
        calculator.hand = shell.hand(calculator)
        picture = os.environ.get("DESKTOP_PICTURES")
        run_scenario(Run(shell, calculator, os.path.join(picture, f"{name}.png") if picture else None))
    except BaseException:
        try:
            shell.failure_pictures(desktop.logs)
        except Exception as problem:  # the picture must not hide the failure
            print(f"(no picture from the shell: {problem})")
        raise
