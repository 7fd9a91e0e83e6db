"""One monkey play: the real program under a window manager (openbox) beside one kind of
notification area, driven through random actions a user could take, with checks after each.

    python3 -m harness.monkey PROGRAM KEY_DRIVER trayer|sni [ACTIONS_FILE]

Without ACTIONS_FILE it takes MONKEY_STEPS actions (default 1000) drawn from MONKEY_SEED
(default 1); with it, it plays the actions in the file, one a line, and leaves out those that do
not fit what the window is doing at that moment. Either way it writes the actions it took to
MONKEY_ACTIONS (if set), so that a failing play can be played again and shortened
(harness.monkey_run does that).

After every action: the program runs; the calculator can be reached (shown, minimized on the
task bar, or hidden in a notification area that runs and holds its icon); it is still the same X
window; and, when it is shown with no dialog open, a key reaches it (Ctrl+C copies the display)
and the display equals what the key driver (valkaro-keys) shows for the same keys, buttons and
pastes. At the end the program is closed as a user would and must end with status 0: a
sanitizer's report fails the play.

The keypad's buttons, the web link and the title bar's window-menu button are found once, at
the start, through the accessibility tree, by their accessible names (`valkaro-keys --keypad`
names the buttons): nothing of the face's layout is copied here.

A failure prints "monkey failure: CHECK: ..." (CHECK names the check or action that failed) and
exits 1. MONKEY_TRACE=1 prints each action with the time it took.
"""
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time

from . import waiting
from .calculator import MAIL_ADDRESS, TITLE, WEB_ADDRESS, Calculator, REACTION
from .desktop import Desktop, Skip
from .monkey_actions import KEY_TOKENS, State, draw, fits, paste_token
from .waiting import Failure, fail, wait_for

DESKTOPS = ("trayer", "sni")
SANITIZER_REPORTS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:")


class KeyDriver:
    """The engine's view: the key driver, fed a token at a time, answers with the display."""

    def __init__(self, program):
        self.program = program
        self.process = subprocess.Popen([program], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True,
                                        bufsize=1)

    def keypad(self):
        """The keypad's buttons in reading order, as (caption, accessible name)."""
        lines = subprocess.run([self.program, "--keypad"], capture_output=True, text=True, check=True).stdout
        return [tuple(line.split("\t", 1)) for line in lines.splitlines()]

    def press(self, token):
        self.process.stdin.write(token + "\n")
        answer = self.process.stdout.readline()
        if not answer:
            fail(f"the key driver gave no answer to {token!r}")
        return answer.split("\t", 1)[0]

    def close(self):
        self.process.stdin.close()
        self.process.wait(10)


def resident_kb(pid):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


def survey_face(desktop, calculator, buttons):
    """Where the keypad's buttons (by caption), the web link ("link") and the window-menu button
    ("menu") are, relative to the window's origin: from the accessibility tree."""
    from .a11y import Accessibility
    accessibility = Accessibility(desktop.env)
    roles = accessibility.pyatspi
    app = accessibility.wait_for_application(calculator.pid)
    origin_x, origin_y = calculator.origin()

    def place(role, name):
        found = wait_for(f"the accessible {name!r}", lambda: accessibility.find(app, role, name))
        x, y = accessibility.centre(found)
        return x - origin_x, y - origin_y

    places = {caption: place(roles.ROLE_PUSH_BUTTON, name) for caption, name in buttons}
    places["menu"] = place(roles.ROLE_PUSH_BUTTON, "Fenstermenü")
    link = wait_for("the web link", lambda: next(
        (a for a in accessibility.find_all(app, roles.ROLE_LABEL) if a.name and WEB_ADDRESS.endswith("//" + a.name)),
        None))
    x, y = accessibility.centre(link)
    places["link"] = (x - origin_x, y - origin_y)
    return places


class Monkey:
    def __init__(self, desktop, program_kind, key_driver):
        self.desktop = desktop
        self.kind = program_kind
        self.engine = key_driver
        self.calculator = Calculator(desktop)
        self.x, self.hand = desktop.x, desktop.hand
        self.state = State(icon=self.tray_live)
        self.check = "setup"  # what is being checked or done; named in a failure
        self.step = 0
        self.action = None
        self.expected = "0"
        self.opened = 0
        self.first = None
        self.info = None
        self.places = {}

    # --- The desktop parts --------------------------------------------------------------------

    def host_processes(self):
        d = self.desktop
        return [d.xembed_tray] if self.kind == "trayer" else [d.sni_host, d.sni_watcher]

    def start_host(self):
        if self.kind == "trayer":
            self.desktop.start_xembed_tray()
        else:
            self.desktop.start_sni_host()
        self.state.host = "up"

    def kill_host(self):
        """Killed outright, as a crashing panel goes (the watcher, if any, ends normally)."""
        host, *rest = self.host_processes()
        host.unwatch()
        host.popen.kill()
        host.popen.wait()
        for process in rest:
            process.stop()
        wait_for("the notification area to go", lambda: not self.desktop.tray_available())
        self.state.host = "down"
        if self.state.window == "tray":
            # Hidden in it, the calculator comes back to the task bar: minimized and listed
            # there (WM_STATE alone once said Iconic before the window manager listed it).
            first = self.first
            wait_for("the calculator back from a tray that went", lambda: self.x.is_viewable(first) or (
                self.x.wm_state(first) == "Iconic" and self.x.in_task_bar(first)))

    def tray_live(self):
        if self.state.host != "up" or not all(p.running() for p in self.host_processes()):
            return False
        if self.kind == "trayer":
            return bool(self.calculator.docked_icons())
        return self.calculator.sni_item() is not None

    def window_report(self):
        """The calculator's window and icon as they are now, for a failure's text."""
        try:
            x, first = self.x, self.first
            facts = x.facts(first)
            icon = self.calculator.docked_icons() if self.kind == "trayer" else self.calculator.sni_item()
            return (f"--- the calculator's window {first:#x}: {facts}, WM_STATE {x.wm_state(first)}, "
                    f"{'on' if x.in_task_bar(first) else 'not on'} the task bar; its icon: {icon or 'none'}; "
                    f"the notification area: {'there' if self.desktop.tray_available() else 'gone'}")
        except Exception as problem:  # the report must not hide the failure
            return f"--- (no report on the window: {problem})"

    # --- Checks after every step --------------------------------------------------------------

    def top_level_windows(self):
        """Where a window of the calculator's could show: the root's children and the window
        manager's clients (taken into its frames). A docked tray icon, which may carry the title
        too, is neither. Cheaper than a walk through the whole tree after every step."""
        return set(self.x.children(self.x.root)) | set(self.x.client_list())

    def is_main_window(self, w):
        """Shown, titled as the calculator, managed by the window manager (menus and tool tips,
        which may carry the program's name as their title, bypass it), of the normal type."""
        facts = self.x.facts(w)
        if facts is None or not facts.viewable or facts.override or self.x.name(w) != TITLE:
            return False
        types = self.x.atoms(w, "_NET_WM_WINDOW_TYPE")
        return not types or "_NET_WM_WINDOW_TYPE_NORMAL" in types

    def tool_tip_shown(self):
        return any(self.x.pid(w) == self.calculator.pid and self.x.is_viewable(w)
                   and "_NET_WM_WINDOW_TYPE_TOOLTIP" in self.x.atoms(w, "_NET_WM_WINDOW_TYPE")
                   for w in self.x.children(self.x.root))

    def click_control(self, place):
        """As a hand does: the pointer to the control, and the click once no tool tip (of the
        control it rested on before) covers it; a tool tip goes when the pointer leaves."""
        x, y = self.x.origin(self.first)
        self.hand.move(x + place[0], y + place[1])
        wait_for("the tool tip to go", lambda: not self.tool_tip_shown())
        self.hand.click()

    def observe(self):
        """Sets the window's state from what the X server says; fails when the calculator cannot
        be reached or is not its first window."""
        self.check = "alive"
        if not self.calculator.process.running():
            fail(f"the program ended (status {self.calculator.process.status})")
        self.check = "same-window"
        facts = self.x.facts(self.first)
        if facts is None:
            fail(f"the calculator's first X window {self.first:#x} is gone")
        for w in self.top_level_windows():
            if w != self.first and self.x.pid(w) == self.calculator.pid and self.is_main_window(w):
                fail(f"the calculator shows as X window {w:#x}, not as its first one {self.first:#x}")
        self.check = "reachable"
        if facts.viewable:
            self.state.window = "shown"
        elif self.x.wm_state(self.first) == "Iconic":
            if not self.x.in_task_bar(self.first):
                fail("the calculator is minimized but not on the task bar")
            self.state.window = "minimized"
        else:
            self.state.window = "tray"
            # The icon may take a moment to dock after the window went.
            wait_for("the calculator's icon in a running notification area", self.tray_live)

    def check_display(self):
        """Copies the display with Ctrl+C, which also shows that a key reaches the calculator, and
        compares it with the engine's. A marker goes on the clipboard first only when the
        clipboard already holds the expected text, so that an old copy cannot pass for a new one."""
        if self.state.window != "shown" or self.state.info != "closed":
            return
        self.check = "locked"
        self.ensure_focus()
        clipboard = self.desktop.clipboard
        before = clipboard.read()
        if before == self.expected:
            before = f"marker-{self.step}"
            self.calculator.put_on_clipboard(before)
        self.hand.key("ctrl+c")
        deadline = time.monotonic() + 5
        while True:
            shown = clipboard.read()
            if shown and shown != before:
                break
            if time.monotonic() > deadline:
                fail(f"Ctrl+C put nothing new on the clipboard: the key did not reach the calculator, or it still "
                     f"shows {before!r} (the engine: {self.expected!r})")
            time.sleep(waiting.POLL)
        self.check = "display"
        if shown != self.expected:
            fail(f"the display shows {shown!r}, the engine {self.expected!r}")

    # --- Actions --------------------------------------------------------------------------------

    def ensure_focus(self):
        if not self.calculator.has_focus():
            self.calculator.focus()

    def press(self, token):
        self.expected = self.engine.press(token)

    def window_menu(self, *keys):
        self.ensure_focus()
        self.calculator.menu_command(*keys)

    def expect_next_opened(self, address):
        self.opened += 1
        self.calculator.opener.expect(self.opened, address)

    def do_key(self, name):
        self.hand.key(name)
        token = KEY_TOKENS[name]
        if self.state.info == "closed" and token:
            self.press(token)

    def do_click(self, caption):
        self.click_control(self.places[caption])
        self.press(caption)

    def do_paste(self, text):
        self.calculator.put_on_clipboard(text)
        self.ensure_focus()
        self.hand.key("ctrl+v")
        self.press(paste_token(text))

    def do_menu(self, what):
        command, _, key = what.partition(" ")
        calc, first = self.calculator, self.first
        if command == "info":
            self.window_menu("i")
            self.info = wait_for("the Info dialog", calc.find_info)
            self.state.info = "open"
        elif command == "web":
            self.window_menu("v", "v", "Return")
            self.expect_next_opened(WEB_ADDRESS)
        elif command == "mail":
            self.window_menu("e")
            self.expect_next_opened(MAIL_ADDRESS)
        elif command == "tray":
            self.window_menu("t")
            # With no notification area the calculator goes to the task bar instead.
            wait_for("Send to Tray to hide the window", lambda: not self.x.is_viewable(first))
        elif command == "minimize":
            self.window_menu("n")
            wait_for("Minimieren to minimize the window", lambda: self.x.wm_state(first) == "Iconic")
        elif command == "move":
            before = self.x.origin(first)
            self.window_menu("v", "Return")
            self.hand.key("Right", "Down", "Escape")
            wait_for("Escape to put the window back", lambda: self.x.origin(first) == before)
        elif command == "greyed":
            # Wiederherstellen, Größe ändern and Maximieren are greyed on a shown window.
            self.ensure_focus()
            calc.open_window_menu()
            self.hand.key(key, "Escape")
            wait_for("the window menu to close", calc.no_menu_shown)
        else:
            fail(f"unknown window menu command {what!r}")

    def do_link(self):
        self.click_control(self.places["link"])
        self.calculator.park_pointer()
        self.expect_next_opened(WEB_ADDRESS)

    def do_wm(self, what):
        first = self.first
        if what == "minimize":
            self.x.minimize(first)
            wait_for("the window manager to minimize the calculator", lambda: self.x.wm_state(first) == "Iconic")
        else:
            self.x.activate(first)  # a click on its task-bar button
            wait_for("the calculator restored from the task bar", lambda: self.x.is_viewable(first))

    def do_back(self, how):
        """Back from the tray (or, shown, to the front) by the icon or its menu."""
        calc = self.calculator
        if self.kind == "trayer":
            calc.wait_for_tray_icon()
            time.sleep(REACTION)
            if how == "click":
                calc.click_tray_icon(1)
            else:
                calc.choose_tray_menu_item(calc.open_tray_menu(), 1)
        else:
            calc.wait_for_sni_icon()
            time.sleep(REACTION)
            if how == "click":
                calc.click_sni_icon(1)
            else:
                menu = calc.open_host_menu()
                time.sleep(REACTION)
                calc.click_menu_item(menu, 1, 2)
                wait_for("the host's menu to close", lambda: not calc.host_popups())
        calc.park_pointer()
        wait_for("the calculator back from the tray", lambda: self.x.is_viewable(self.first))

    def do_info(self, what):
        x, info = self.x, self.info
        if what == "ok":
            wait_for("the keyboard focus on the Info dialog", lambda: x.has_focus(info))
            self.hand.key("Return")
            wait_for("OK to close the Info dialog", lambda: not x.is_viewable(info))
            self.state.info = "closed"
        elif what == "close":
            x.close_window(info)
            wait_for("the Info dialog to close", lambda: not x.is_viewable(info))
            self.state.info = "closed"
        elif what == "minimize":
            x.minimize(info)
            wait_for("the Info dialog to be minimized", lambda: x.wm_state(info) == "Iconic")
            self.state.info = "minimized"
        else:
            # Its owner's task-bar button. The calculator, which waits for the dialog, brings it
            # back normal and active once it sees itself restored: a moment after its window is
            # back, so the dialog is waited for, not looked for once.
            x.activate(self.first)
            wait_for("the calculator back from the task bar", lambda: x.is_viewable(self.first))

            def shown_normal():
                found = self.calculator.find_info()
                return found if found and x.wm_state(found) == "Normal" else None
            self.info = wait_for("the Info dialog shown normal", shown_normal)
            self.state.info = "open"

    def act(self, action):
        kind, _, what = action.partition(" ")
        self.check = action
        handlers = {"key": self.do_key, "click": self.do_click, "paste": self.do_paste, "menu": self.do_menu,
                    "wm": self.do_wm, "back": self.do_back, "info": self.do_info}
        if kind == "link":
            self.do_link()
        elif kind == "host":
            self.kill_host() if what == "kill" else self.start_host()
        elif kind in handlers:
            handlers[kind](what)
        else:
            fail(f"unknown action {action!r}")

    # --- The play -------------------------------------------------------------------------------

    def setup(self, buttons):
        self.desktop.start_session_bus()
        self.desktop.switch_on_accessibility()
        self.desktop.start_window_manager()
        self.start_host()
        calc = self.calculator
        calc.start()
        self.first = calc.window
        self.places = survey_face(self.desktop, calc, buttons)
        calc.window_menu_key, calc.icon_centre = "icon", self.places["menu"]
        calc.focus()
        self.check_display()

    def run(self, actions_out, steps=0, seed=1, planned=None, trace=False):
        """Draws steps actions from seed, or plays planned; writes each to actions_out."""
        rng = random.Random(seed)
        keypad = [caption for caption, _ in self.engine.keypad()]
        self.setup(self.engine.keypad())
        rss_start = resident_kb(self.calculator.pid)
        started = time.monotonic()
        taken = 0
        total = len(planned) if planned is not None else steps
        for self.step in range(1, total + 1):
            if planned is not None:
                self.action = planned[self.step - 1]
                if not self.action or not fits(self.action, self.state):
                    continue
            else:
                self.action = draw(rng, self.state, keypad)
            actions_out.write(self.action + "\n")
            actions_out.flush()
            t0 = time.monotonic()
            self.act(self.action)
            t1 = time.monotonic()
            taken += 1
            self.observe()
            t2 = time.monotonic()
            self.check_display()
            if trace:
                print(f"step {self.step} {self.action}: act {t1 - t0:.2f}s, look {t2 - t1:.2f}s, "
                      f"display {time.monotonic() - t2:.2f}s", file=sys.stderr, flush=True)
        seconds = time.monotonic() - started
        rss_end = resident_kb(self.calculator.pid)
        self.end()
        rate = taken / seconds if seconds > 0 else taken
        return (f"monkey: {self.kind}: {taken} actions in {seconds:.0f}s ({rate:.1f} a second), resident memory "
                f"{rss_start} kB at the start, {rss_end} kB at the end")

    def end(self):
        """As a user ends it: the dialog closed, then Beenden from the tray or Schließen."""
        self.action = "end"
        self.check = "end"
        if self.state.info == "minimized":
            self.do_info("restore")
        if self.state.info == "open":
            self.do_info("ok")
        self.observe()
        self.check = "end"
        if self.state.window == "minimized":
            self.do_wm("restore")
        if self.state.window in ("shown", "minimized"):
            self.window_menu("s")
        elif self.kind == "trayer":
            self.calculator.wait_for_tray_icon()
            self.calculator.choose_tray_menu_item(self.calculator.open_tray_menu(), 2)
        else:
            self.calculator.wait_for_sni_item().click_menu("Beenden")
        self.check = "exit"
        status = self.calculator.wait_for_exit()
        log = self.calculator.log_text()
        if any(report in log for report in SANITIZER_REPORTS):
            fail("a sanitizer reported a fault")
        if status != 0:
            fail(f"the program ended with status {status}")


def play(program, key_driver, kind, replay=None):
    """One play on a desktop of its own; prints its summary or its failure; the exit status."""
    steps, seed = os.environ.get("MONKEY_STEPS", "1000"), os.environ.get("MONKEY_SEED", "1")
    if not (steps.isdigit() and seed.isdigit()):
        print("monkey: MONKEY_STEPS and MONKEY_SEED are whole numbers", file=sys.stderr)
        return 2
    planned = None
    if replay is not None:
        with open(replay, encoding="utf-8") as f:
            planned = [line.rstrip("\n") for line in f]
    # A stuck wait is a failure; under the sanitizers nothing here takes more than a few seconds.
    waiting.TIMEOUT = float(os.environ.get("E2E_TIMEOUT", "30"))
    waiting.POLL = float(os.environ.get("E2E_POLL", "0.02"))
    os.environ["VALKARO_PROGRAM"] = os.path.abspath(program)
    folder = tempfile.mkdtemp(prefix="valkaro-monkey-")
    desktop = Desktop(folder)
    engine = KeyDriver(key_driver)
    actions_path = os.environ.get("MONKEY_ACTIONS") or os.path.join(folder, "actions")
    monkey = None
    try:
        desktop.start_x_server()
        monkey = Monkey(desktop, kind, engine)
        with open(actions_path, "w", encoding="utf-8") as actions_out:
            print(monkey.run(actions_out, int(steps), int(seed), planned,
                             trace=bool(os.environ.get("MONKEY_TRACE"))), flush=True)
        return 0
    except Skip as why:
        print(f"monkey: skipped: {why}")
        return 77
    except (Failure, Exception) as problem:
        text = str(problem) if isinstance(problem, Failure) else f"{type(problem).__name__}: {problem}"
        check = monkey.check if monkey else "setup"
        step = f"step {monkey.step}: {monkey.action or 'start'}" if monkey else "start"
        print(f"monkey failure: {check}: {text} ({step})", file=sys.stderr)
        if monkey and monkey.first:
            print(monkey.window_report(), file=sys.stderr)
        for name in ("program.log", "openbox.log", "trayer.log", "sni-host.log"):
            path = os.path.join(desktop.logs, name)
            if os.path.exists(path):
                with open(path, errors="replace") as f:
                    tail = f.read().splitlines()[-60:]
                if tail:
                    print(f"--- {name}:", *tail, sep="\n", file=sys.stderr)
        return 1
    finally:
        engine.close()
        desktop.close()
        shutil.rmtree(folder, ignore_errors=True)


def main(argv):
    if not 3 <= len(argv) <= 4 or argv[2] not in DESKTOPS:
        print("usage: python3 -m harness.monkey PROGRAM KEY_DRIVER trayer|sni [ACTIONS_FILE]", file=sys.stderr)
        return 2
    for path in argv[:2]:
        if not os.access(path, os.X_OK):
            print(f"monkey: {path} is not a program", file=sys.stderr)
            return 2
    if len(argv) == 4 and not os.access(argv[3], os.R_OK):
        print(f"monkey: cannot read {argv[3]}", file=sys.stderr)
        return 2
    return play(argv[0], argv[1], argv[2], argv[3] if len(argv) == 4 else None)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
