"""The pytest side of the harness: one fixture per part of the private desktop, each torn down
whatever happens; a failure's report with the ends of the logs, and the logs, the screen's
picture and the window tree kept in a folder of the test's own (printed with the failure); exit
status 77 for CTest when every test was skipped because a desktop part is not installed.

    desktop         the test's folder, home, XDG and runtime folders, and what it started
    x_server        Xvfb; desktop.x (window facts), desktop.hand (input), desktop.clipboard
    session_bus     a private session bus; desktop.bus
    window_manager  openbox
    i3              i3, a tiling window manager, in its place
    xembed_tray     trayer (notification area, X kind)
    fixed_xembed_tray  the same, of a fixed width (for Wine's icons)
    sni_host        StatusNotifierWatcher and host (notification area, D-Bus kind)
    weston          headless Wayland compositor
    accessibility   accessibility switched on; an a11y.Accessibility for this session
    calculator      the program under test (not yet started: calculator.start())
    free_window_manager  openbox leaving Alt+Space to the programs (Wine's own system menu)
    wine            a Wine session on the test's X server (harness.wine)
    windows_calculator   the Windows program in that session (not yet started)
"""
import os
import re
import shutil
import tempfile

import pytest

from . import a11y, desktop as desktop_parts
from .calculator import Calculator, program_command
from .windows_calculator import WindowsCalculator
from .wine import Wine

DESKTOP = pytest.StashKey()
KEEP = pytest.StashKey()
SANITIZER_REPORT = re.compile(r"^(SUMMARY: \w+Sanitizer|\S+:\d+:\d+: runtime error:)", re.M)


def pytest_addoption(parser):
    parser.addoption("--program", help="the program under test (default: VALKARO_PROGRAM, else build/valkaro-rechner)")


def pytest_configure(config):
    if config.getoption("program"):
        os.environ["VALKARO_PROGRAM"] = os.path.abspath(config.getoption("program"))


def _keep_folder(item):
    base = os.environ.get("E2E_KEEP_DIR") or os.path.join(tempfile.gettempdir(), "valkaro-test-failures")
    name = re.sub(r"[^A-Za-z0-9_.-]+", "_", item.nodeid.split("/")[-1])
    return os.path.join(os.path.abspath(base), name)


@pytest.hookimpl(hookwrapper=True)
def pytest_runtest_makereport(item, call):
    outcome = yield
    report = outcome.get_result()
    desktop = item.stash.get(DESKTOP, None)
    if not report.failed or desktop is None or KEEP in item.stash:
        return
    keep = _keep_folder(item)
    shutil.rmtree(keep, ignore_errors=True)
    os.makedirs(keep)
    item.stash[KEEP] = keep
    saved = desktop.failure_report(keep)
    for name in sorted(os.listdir(desktop.logs)):
        path = os.path.join(desktop.logs, name)
        with open(path, errors="replace") as f:
            lines = f.read().splitlines()
        if lines:
            report.sections.append((f"{name} (last 60 lines)", "\n".join(lines[-60:])))
    report.sections.append(("kept", f"logs, the screen's picture and the window tree: {keep}\n" + "\n".join(saved)))


def pytest_sessionfinish(session, exitstatus):
    """CTest takes 77 for skipped (SKIP_RETURN_CODE): every test skipped, none failed."""
    reporter = session.config.pluginmanager.get_plugin("terminalreporter")
    stats = reporter.stats if reporter else {}
    if exitstatus == 0 and stats.get("skipped") and not stats.get("passed"):
        session.exitstatus = 77


@pytest.fixture
def desktop(request):
    folder = tempfile.mkdtemp(prefix="valkaro-e2e-")
    parts = desktop_parts.Desktop(folder)
    request.node.stash[DESKTOP] = parts
    yield parts
    parts.close()
    keep = request.node.stash.get(KEEP, None)
    if keep:
        # The whole logs, now that every part has ended.
        shutil.copytree(parts.logs, os.path.join(keep, "logs"), dirs_exist_ok=True)
    shutil.rmtree(folder, ignore_errors=True)


@pytest.fixture
def x_server(desktop):
    process = desktop.start_x_server()
    yield desktop.x
    desktop.close_x()
    process.stop()


@pytest.fixture
def session_bus(desktop):
    process = desktop.start_session_bus()
    yield desktop.bus
    desktop.close_bus()
    process.stop()


@pytest.fixture
def window_manager(desktop, x_server):
    process = desktop.start_window_manager()
    yield process
    process.stop()


@pytest.fixture
def i3(desktop, x_server):
    process = desktop.start_i3()
    yield process
    process.stop()


@pytest.fixture
def xembed_tray(desktop, x_server):
    process = desktop.start_xembed_tray()
    yield process
    if desktop.xembed_tray is not None:
        desktop.xembed_tray.stop()


@pytest.fixture
def fixed_xembed_tray(desktop, x_server):
    """trayer of a fixed width, for Wine: Wine keeps an icon's window where it docked, so in a
    tray that grows as the icon docks, the pointer over the icon misses Wine's window."""
    process = desktop.start_xembed_tray(width=100)
    yield process
    if desktop.xembed_tray is not None:
        desktop.xembed_tray.stop()


@pytest.fixture
def sni_host(desktop, x_server, session_bus):
    process = desktop.start_sni_host()
    yield process
    desktop.sni_host.stop()
    desktop.sni_watcher.stop()


@pytest.fixture
def weston(desktop):
    process = desktop.start_weston()
    yield process
    process.stop()


@pytest.fixture
def accessibility(desktop, x_server, session_bus):
    desktop.switch_on_accessibility()
    saved = dict(os.environ)
    try:
        yield a11y.Accessibility(desktop.env)
    finally:
        os.environ.clear()
        os.environ.update(saved)


@pytest.fixture
def free_window_manager(desktop, x_server):
    process = desktop.start_window_manager(free_keys=("A-space",))
    yield process
    process.stop()


@pytest.fixture
def wine(desktop, x_server):
    session = Wine(desktop).start()
    yield session
    session.stop()


@pytest.fixture
def windows_calculator(desktop, wine):
    _, program = program_command()
    if not os.path.isfile(program):
        pytest.fail(f"{program} is not there: build it (make windows), or name it with --program or VALKARO_PROGRAM")
    calc = WindowsCalculator(desktop, wine)
    yield calc
    calc.close()


@pytest.fixture
def calculator(desktop, x_server):
    _, program = program_command()
    if not os.access(program, os.X_OK):
        pytest.fail(f"{program} is not a program: build it, or name it with --program or VALKARO_PROGRAM")
    calc = Calculator(desktop)
    yield calc
    if calc.process is not None:
        calc.stop()
        report = SANITIZER_REPORT.search(calc.log_text())
        if report:
            pytest.fail("the program's sanitizers reported a fault:" + calc.process.tail(80), pytrace=False)
