"""The scenario every desktop shell goes through, step by step, the same in each: a list of named
steps, each a function of the run, each depending on the ones before. What differs between shells
is declared by the shell's class (shells/base.py): where its tray icon is, how it brings a window
back from the tray or the task bar, how its tray menu is used, which steps cannot apply there and
which it adds.

A failure inside a step reads "SHELL: STEP: what was seen", e.g. "lxqt: menu-icon: the Info dialog
has a task-bar entry of its own"."""
import math
import os
import re
import time
from collections import namedtuple

from harness.calculator import INFO_TITLE, TITLE
from harness.waiting import Failure, fail, wait_for, wait_until_gone

# What the calculator holds through the scenario: 12+3= gives 15, M+ keeps it, C clears, 7=.
SHOWN = "7"
REMEMBERED = "15"

Step = namedtuple("Step", "name text run")


class Run:
    """One shell's run of the scenario: the shell, the calculator in it, and what the steps learn
    on the way (where the window is, where the tray icon is)."""

    def __init__(self, shell, calculator, picture=None, report=print):
        self.shell, self.calculator = shell, calculator
        self.report = report
        self.x = calculator.x
        self.a11y = shell.a11y
        self.screen = shell.screen()
        self.picture = picture
        self.origin = None
        self.icon = None

    def titles(self):
        return self.shell.task_bar_titles(self.calculator)

    def in_task_bar(self, title):
        return title in self.titles()

    def park_pointer(self):
        self.shell.park_pointer(self.calculator)

    def shown_normal(self):
        """The calculator is shown and the window manager has it in the normal state."""
        c = self.calculator
        return c.is_shown() and self.x.wm_state(c.window) == "Normal"

    def kept_on_top(self):
        return self.shell.keeps_on_top(self.calculator)

    def check(self, name, ok, seen):
        """A check of the scenario: fails with seen unless ok, or, where the shell declares it a
        known lack of its own, reports it and goes on."""
        if ok:
            return
        why = self.shell.known_lacks.get(name)
        if why is None:
            fail(seen)
        self.report(f"known lack: {self.shell.name}: {name}: {seen} ({why})")

    def expect_at_origin(self, where):
        self.check("placement", self.calculator.origin() == self.origin,
                   f"back from {where} the window is at {self.calculator.origin()}, it was at {self.origin}")

    def x_scale(self):
        """The scale X programs take from the screen resolution the desktop publishes (Xft.dpi
        in the root window's resources), 1 where it publishes none."""
        resources = self.x.text(self.x.root, "RESOURCE_MANAGER") or ""
        match = re.search(r"^Xft\.dpi:\s*([0-9.]+)", resources, re.MULTILINE)
        return float(match.group(1)) / 96 if match else 1

    def work_area(self):
        """The free area of the screen the window manager leaves beside the panels."""
        screen = self.x.screen
        return self.shell.work_area() or (0, 0, screen.width_in_pixels, screen.height_in_pixels)

    def title_bar_icon(self):
        """Where the title-bar icon is on the screen, as a screen reader tells it."""
        app = self.a11y.wait_for_application(self.calculator.pid)
        pyatspi = self.a11y.pyatspi
        icon = wait_for("the title-bar icon on the accessibility bus",
                        lambda: self.a11y.find(app, pyatspi.ROLE_PUSH_BUTTON, "Fenstermenü"))
        x, y, width, height = self.a11y.extents(icon)
        # Qt may tell places in its own pixels where it scales by the screen resolution: the
        # window's own place on the bus and in X give the scale a screen reader has to apply.
        frame = icon
        while frame.parent is not None and frame.parent.getRole() != pyatspi.ROLE_APPLICATION:
            frame = frame.parent
        facts = self.calculator.facts()
        fx, fy, fwidth, _ = self.a11y.extents(frame) if frame is not None else (0, 0, 0, 0)
        if fwidth <= 0 or facts is None or fwidth == facts.width:
            return x, y, width, height
        scale = facts.width / fwidth
        return (facts.x + round((x - fx) * scale), facts.y + round((y - fy) * scale),
                round(width * scale), round(height * scale))

    def wait_for_tray_icon(self):
        self.shell.wait_for_tray_item(self.calculator)
        self.icon = wait_for("the tray icon's place in the shell", lambda: self.shell.tray_icon(self.calculator))
        return self.icon


# --- The steps -----------------------------------------------------------------------------------

def centred(run):
    c = run.calculator
    c.start()
    facts = c.facts()
    if facts is None:
        fail("the calculator window went away")
    ax, ay, aw, ah = run.work_area()
    # Twice the distance between the centres, so that an odd size may leave half a pixel. Where
    # the desktop sets a screen resolution other than 96 dpi, Qt places windows in whole pixels of
    # that scale, each more than one of the screen's.
    dx = 2 * facts.x + facts.width - 2 * ax - aw
    dy = 2 * facts.y + facts.height - 2 * ay - ah
    slack = math.ceil(2 * run.x_scale()) if run.x_scale() != 1 else 1
    run.check("centring", -slack <= dx <= slack and -slack <= dy <= slack,
              f"the window is at {facts.width}x{facts.height}+{facts.x}+{facts.y}, "
              f"not centred in the free area {aw}x{ah}+{ax}+{ay}")
    c.focus()
    c.type("12+3=")
    c.expect_display("15")
    c.type("mc7=")
    c.expect_display(SHOWN)
    run.origin = c.origin()


def other_window(run):
    for w in run.x.walk():
        if run.x.is_viewable(w) and (run.x.wm_class(w) or ("",))[0] == "other-window":
            return w
    return None


def above(run):
    """Another program's window, larger than the calculator and over the same place, is raised and
    given the focus, as a click on its task-bar entry does (a click on the window itself may only
    flash it where the window manager guards against windows taking the focus)."""
    c = run.calculator
    ax, ay, aw, ah = run.work_area()
    # Xt leaves the focus to the window manager unless told that the window takes input.
    other = c.desktop.start("another program's window", [
        "xmessage", "-geometry", f"700x560+{ax + aw // 2 - 350}+{ay + ah // 2 - 280}", "-name", "other-window",
        "-xrm", "*input: true", "another program's window"], log="other-window.log")
    # xmessage sets no _NET_WM_PID: it is found by the instance name given to it.
    window = wait_for("the other window", lambda: other_window(run))
    wait_for("the window manager to list the other window", lambda: window in run.x.client_list())
    run.x.activate(window)
    wait_for("the focus on the other window", lambda: run.x.has_focus(window))
    run.park_pointer()
    facts = c.facts()
    centre = (facts.x + facts.width // 2, facts.y + facts.height // 2)
    wait_for("the calculator above the other window", lambda: run.shell.window_seen_at(*centre) == c.window)
    if c.has_focus():
        fail("the calculator kept the focus when the other window took it")
    other.stop()
    c.focus()


def menu_key(run):
    c = run.calculator
    c.window_menu_key = "Menu"
    menu = c.open_window_menu()
    x, y, width, height = run.title_bar_icon()
    where = run.x.origin(menu)
    if where != (x, y + height):
        fail(f"the Menu key opened the menu at {where}, expected under the title-bar icon at {(x, y + height)}")
    c.key("Escape")
    wait_for("Escape to close the window menu", c.no_menu_shown)
    wait_for("the keyboard focus back on the calculator", c.has_focus)


def menu_icon(run):
    c = run.calculator
    x, y, width, height = run.title_bar_icon()
    origin = c.origin()
    c.window_menu_key = "icon"
    c.icon_centre = (x + width // 2 - origin[0], y + height // 2 - origin[1])
    c.menu_command("i")
    info = wait_for("the Info dialog", c.find_info)
    owner = run.x.transient_for(info)
    if owner != c.window:
        fail(f"the Info dialog is transient for {owner and hex(owner) or 'nothing'}, not for the calculator")
    wait_for("the keyboard focus on the Info dialog", lambda: c.has_focus(info))
    # Once the window manager lists the dialog, the task bar has heard of it.
    wait_for("the window manager to list the Info dialog", lambda: info in run.x.client_list())
    titles = run.titles()
    if TITLE not in titles:
        fail(f"the task bar has no entry for the calculator while the Info dialog is open (it shows {titles})")
    run.check("dialog-task-bar", INFO_TITLE not in titles,
              f"the Info dialog has a task-bar entry of its own (its _NET_WM_STATE holds "
              f"{run.x.atoms(info, '_NET_WM_STATE')})")
    c.key("Return")
    wait_for("Enter to close the Info dialog", lambda: not run.x.is_viewable(info))
    wait_for("the keyboard focus back on the calculator", c.has_focus)
    wait_for("the calculator on top again after the Info dialog", run.kept_on_top)
    c.expect_display(SHOWN, "after the Info dialog")


def minimize(run):
    c = run.calculator
    c.menu_command("n")
    wait_for("the calculator minimized", lambda: run.x.wm_state(c.window) == "Iconic")
    wait_for("the minimized calculator's task-bar entry", lambda: run.in_task_bar(TITLE))
    run.shell.restore_from_task_bar(c)
    wait_for("the calculator back from the task bar", run.shown_normal)
    run.park_pointer()
    run.expect_at_origin("the task bar")
    expect_not_hidden(run, "the task bar")
    wait_for("the keyboard focus on the calculator", c.has_focus)
    c.expect_display(SHOWN, "back from the task bar")
    wait_for("the calculator on top after the task bar", run.kept_on_top)


def minimize_refused(run):
    """Where the window manager has no minimize, Minimieren leaves the window shown, and the
    window menu goes on offering Minimieren as for a shown window: chosen by its key again, it
    closes the menu, where a grey item would leave the menu open."""
    c = run.calculator
    c.menu_command("n")
    if not run.shown_normal():
        fail(f"the window manager minimized the calculator (its state is {run.x.wm_state(c.window)})")
    c.open_window_menu()
    c.key("n")
    try:
        wait_for("Minimieren to close the window menu", c.no_menu_shown)
    except Failure:
        c.key("Escape")
        fail("after a minimize the window manager refused, the window menu has Minimieren grey (its key left the "
             "menu open), as for a minimized window")
    if not run.shown_normal():
        fail(f"the window manager minimized the calculator (its state is {run.x.wm_state(c.window)})")


def expect_not_hidden(run, where):
    """A shown window carries no _NET_WM_STATE_HIDDEN, by which pagers and switchers take a window
    for minimized."""
    window = run.calculator.window
    try:
        wait_until_gone("_NET_WM_STATE_HIDDEN to leave the shown window",
                        lambda: "_NET_WM_STATE_HIDDEN" in run.x.atoms(window, "_NET_WM_STATE"))
    except Failure:
        fail(f"back from {where} the shown window's _NET_WM_STATE is {run.x.atoms(window, '_NET_WM_STATE')}, "
             "with _NET_WM_STATE_HIDDEN")


def tray(run):
    c = run.calculator
    before = run.screen.picture()
    c.menu_command("t")
    if not run.shell.has_tray:
        # No tray to go to: the window waits on the task bar instead, within reach.
        wait_for("Send to Tray without a tray to minimize the calculator",
                 lambda: run.x.wm_state(c.window) == "Iconic")
        wait_for("the minimized calculator's task-bar entry", lambda: run.in_task_bar(TITLE))
        return
    wait_for("Send to Tray to hide the calculator", c.is_unmapped)
    wait_until_gone("the calculator in the tray to leave the task bar", lambda: run.in_task_bar(TITLE))
    icon = run.wait_for_tray_icon()
    wait_for(f"the icon drawn at {icon}",
             lambda: (lambda now: now.painted(icon) and now.differs(before, icon))(run.screen.picture()))


def tray_restore(run):
    c = run.calculator
    if run.shell.has_tray:
        run.shell.restore_from_tray(c, run.icon)
    else:
        run.shell.restore_from_task_bar(c)
    run.park_pointer()
    wait_for("the calculator back from the tray", run.shown_normal)
    run.expect_at_origin("the tray")
    expect_not_hidden(run, "the tray")
    wait_for("the calculator's task-bar entry back", lambda: run.in_task_bar(TITLE))
    wait_for("the keyboard focus on the calculator", c.has_focus)
    c.expect_display(SHOWN, "back from the tray")
    if run.shell.has_tray and run.shell.tray_item(c) is None:
        fail("the tray item went when the calculator came back")
    wait_for("the calculator on top after the tray", run.kept_on_top)
    c.type("r")
    c.expect_display(REMEMBERED, "after MR, back from the tray")


def tray_quit(run):
    c = run.calculator
    if not run.shell.has_tray:
        # Nothing in a tray to choose Beenden from: the window menu's Close ends it.
        c.menu_command("s")
        status = c.wait_for_exit()
        if status != 0:
            fail(f"Close ended the program with status {status}")
        return
    c.menu_command("t")
    wait_for("Send to Tray to hide the calculator", c.is_unmapped)
    icon = run.wait_for_tray_icon()
    # The picture the icon's going is measured against shows the icon, not its place before the
    # icon is drawn there.
    with_icon = wait_for(f"the icon drawn at {icon}",
                         lambda: (lambda now: now if now.painted(icon) else None)(run.screen.picture()))
    run.shell.choose_from_tray_menu(c, icon, "Beenden")
    status = c.wait_for_exit()
    if status != 0:
        fail(f"Beenden ended the program with status {status}")
    wait_until_gone("the tray item to go", lambda: run.shell.tray_item(c))
    wait_for("the icon to go from the tray", lambda: run.screen.picture().differs(with_icon, icon))


STEPS = [
    Step("centred", "the calculator starts centred on the screen's free area", centred),
    Step("above", "it stays above another window that is raised and has the focus", above),
    Step("menu-key", "the Menu key opens its window menu under the title-bar icon", menu_key),
    Step("menu-icon", "a click on the title-bar icon opens the window menu; Info opens from it without a "
                      "task-bar entry of its own", menu_icon),
    Step("minimize", "it minimizes to the task bar and comes back on top with its display", minimize),
    Step("minimize-refused", "where the window manager has no minimize, Minimieren leaves it shown and its "
                             "window menu as for a shown window", minimize_refused),
    Step("tray", "Send to Tray puts its icon into the tray (registered and drawn), the window and its task-bar "
                 "entry go", tray),
    Step("tray-restore", "it comes back from the tray where it was, on top, with its display and memory",
         tray_restore),
    Step("tray-quit", "Beenden from the tray menu ends the program and the icon goes", tray_quit),
]


def steps_for(shell):
    """The scenario's steps with the shell's own ones where it puts them."""
    steps = [step for step in STEPS if not (step.name == "minimize-refused" and shell.minimizes)]
    for step, before in shell.own_steps():
        steps.insert([s.name for s in steps].index(before), step)
    return steps


def take_picture_for_docs(run):
    """The picture for the README: the calculator back on the screen and its icon in the tray,
    with a margin around both; the rest of the (empty) screen is left out."""
    margin = 24
    facts = run.calculator.facts()
    left, top, right, bottom = facts.x, facts.y, facts.x + facts.width, facts.y + facts.height
    icon = run.shell.tray_icon(run.calculator) if run.shell.has_tray else None
    if icon:
        left, top = min(left, icon[0]), min(top, icon[1])
        right, bottom = max(right, icon[0] + icon[2]), max(bottom, icon[1] + icon[3])
    screen = run.x.screen
    left, top = max(left - margin, 0), max(top - margin, 0)
    right, bottom = min(right + margin, screen.width_in_pixels), min(bottom + margin, screen.height_in_pixels)
    run.park_pointer()
    os.makedirs(os.path.dirname(os.path.abspath(run.picture)), exist_ok=True)
    run.screen.save(run.picture, (left, top, right - left, bottom - top))


def run_scenario(run, report=print):
    """Runs the shell's steps in order; a failure names the shell and the step."""
    shell = run.shell
    for step in steps_for(shell):
        if step.name in shell.skipped_steps:
            report(f"skipped: {shell.name}: {step.name}: {step.text} ({shell.skipped_steps[step.name]})")
            continue
        started = time.monotonic()
        try:
            step.run(run)
            if step.name == "tray-restore" and run.picture:
                take_picture_for_docs(run)
        except Failure as failure:
            raise Failure(f"{shell.name}: {step.name}: {failure}") from None
        except Exception as problem:
            raise Failure(f"{shell.name}: {step.name}: {type(problem).__name__}: {problem}") from problem
        report(f"ok: {shell.name}: {step.name}: {step.text} ({time.monotonic() - started:.1f} s)")
