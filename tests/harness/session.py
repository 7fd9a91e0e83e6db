"""A command in a private session of its own, made by the same code as the pytest fixtures:

    python3 -m harness.session [OPTIONS] -- COMMAND [ARGS...]
    tests/private-session [OPTIONS] -- COMMAND [ARGS...]      (the same, as one program)

    --no-x-server     no X server (by default: Xvfb, DISPLAY set, key repeat off)
    --window-manager  openbox on it
    --session-bus     a private session bus (DBUS_SESSION_BUS_ADDRESS)
    --no-session-bus  none at all: DBUS_SESSION_BUS_ADDRESS=disabled:, so that no program
                      looks for one or starts one (by default the variable is unset)
    --accessibility   a private session bus with accessibility switched on, as a desktop
                      does when a screen reader runs: Qt programs describe themselves on it
    --home DIR        DIR as HOME, emptied first and left holding only the marker
                      .valkaro-test-home, which tests/home-untouched looks for afterwards
                      (by default: a new home with empty XDG folders, gone afterwards)

The command gets HOME, the XDG folders and XDG_RUNTIME_DIR of its own; the caller's desktop
(DISPLAY, WAYLAND_DISPLAY, its session bus) is taken out of its environment, the rest (the
locale, the sanitizers' options, PATH) it keeps, and so its standard input and output. Whatever
happens, every part started for it ends after it, and its folders go (all but --home). The exit
status is the command's (128 + N when signal N ended it); a part that cannot start exits 2
with the reason."""
import argparse
import os
import shutil
import signal
import subprocess
import sys
import tempfile

from .desktop import Desktop, Skip
from .waiting import Failure

MARKER = ".valkaro-test-home"


def marked_home(folder):
    """folder, emptied, holding only the marker; its absolute path."""
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder, mode=0o700)
    open(os.path.join(folder, MARKER), "w").close()
    return os.path.abspath(folder)


def use_home(desktop, home):
    """Makes home the home of everything the desktop starts (not only the command)."""
    desktop.home = home
    desktop.env.update(HOME=home, XDG_CONFIG_HOME=f"{home}/.config", XDG_CACHE_HOME=f"{home}/.cache",
                       XDG_DATA_HOME=f"{home}/.local/share", XDG_STATE_HOME=f"{home}/.local/state")


def parse(argv):
    parser = argparse.ArgumentParser(prog="harness.session", description=__doc__.split("\n\n")[0],
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--no-x-server", dest="x_server", action="store_false")
    parser.add_argument("--window-manager", action="store_true")
    bus = parser.add_mutually_exclusive_group()
    bus.add_argument("--session-bus", action="store_true")
    bus.add_argument("--no-session-bus", action="store_true")
    bus.add_argument("--accessibility", action="store_true")
    parser.add_argument("--home")
    parser.add_argument("command", nargs=argparse.REMAINDER)
    options = parser.parse_args(argv)
    if options.command[:1] == ["--"]:
        options.command = options.command[1:]
    if not options.command:
        parser.error("no command given")
    if options.window_manager and not options.x_server:
        parser.error("--window-manager needs the X server")
    return options


def run(options):
    caller_locale = os.environ.get("LC_ALL")
    folder = tempfile.mkdtemp(prefix="valkaro-session-")
    os.chmod(folder, 0o700)
    desktop = Desktop(folder)
    # The caller's locale, as the command would have it without us.
    if caller_locale is None:
        desktop.env.pop("LC_ALL", None)
    else:
        desktop.env["LC_ALL"] = caller_locale
    if options.home:
        use_home(desktop, marked_home(options.home))
    command = None
    ending = []

    def end_command(number, _frame):
        ending.append(number)
        if command is not None and command.poll() is None:
            command.send_signal(signal.SIGTERM)

    for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(number, end_command)
    try:
        if options.x_server:
            desktop.start_x_server()
        if options.session_bus or options.accessibility:
            desktop.start_session_bus()
            if options.accessibility:
                desktop.switch_on_accessibility()
            desktop.close_bus()
        elif options.no_session_bus:
            desktop.env["DBUS_SESSION_BUS_ADDRESS"] = "disabled:"
        if options.window_manager:
            desktop.start_window_manager()
        # This process needs no connection of its own while the command runs: the X server
        # does not reset when its last client leaves (-noreset).
        desktop.close_x()
        if ending:
            return 128 + ending[0]
        try:
            command = subprocess.Popen(options.command, env=desktop.env)
        except OSError as problem:
            print(f"harness.session: cannot run {options.command[0]}: {problem.strerror}", file=sys.stderr)
            return 127 if isinstance(problem, FileNotFoundError) else 126
        while True:
            try:
                status = command.wait()
                break
            except InterruptedError:
                continue
        return 128 - status if status < 0 else status
    except (Skip, Failure) as problem:
        print(f"harness.session: {problem}", file=sys.stderr)
        for process in desktop.processes.started:
            print(process.tail(20), file=sys.stderr)
        return 2
    finally:
        if command is not None and command.poll() is None:
            command.terminate()
            command.wait()
        desktop.close()
        shutil.rmtree(folder, ignore_errors=True)


def main(argv=None):
    return run(parse(sys.argv[1:] if argv is None else argv))


if __name__ == "__main__":
    sys.exit(main())
