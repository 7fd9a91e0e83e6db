"""The Windows program under Wine, beside openbox and another program's window: its window, the
keys, the clipboard, the beep. Wine draws the window's frame itself (Decorated=N)."""
from harness.waiting import fail, wait_for


def other_window(wine, desktop, calc):
    """Notepad's window, shown: another program's, over the calculator. (Wine's notepad command
    starts notepad.exe as a process of its own.)"""
    wine.launch("notepad", name="notepad")
    return wait_for("Notepad's window", lambda: next(
        (w for w in desktop.x.client_list() if w != calc.window and desktop.x.is_viewable(w)), None))


def frame_of(x, window):
    while x.parent(window) not in (None, x.root):
        window = x.parent(window)
    return window


def test_fixed_size_and_above_another_window(free_window_manager, wine, windows_calculator, desktop):
    calc = windows_calculator.start()
    x = desktop.x
    facts = calc.facts()
    hints = x.connection.create_resource_object("window", calc.window).get_wm_normal_hints()
    size = (facts.width, facts.height)
    if (hints.min_width, hints.min_height) != size or (hints.max_width, hints.max_height) != size:
        fail(f"the window is {size}, its size hints min {hints.min_width}x{hints.min_height} "
             f"max {hints.max_width}x{hints.max_height}: expected both at its size")
    if "_NET_WM_STATE_ABOVE" not in x.atoms(calc.window, "_NET_WM_STATE"):
        fail(f"the window's _NET_WM_STATE is {x.atoms(calc.window, '_NET_WM_STATE')}, expected it above")
    notepad = other_window(wine, desktop, calc)
    wait_for("Notepad to have the keyboard", lambda: x.has_focus(notepad))
    stacking = x.stacking()
    if stacking.index(frame_of(x, calc.window)) < stacking.index(frame_of(x, notepad)):
        fail("the calculator is below Notepad, which has the keyboard; expected it on top")
    calc.focus()
    calc.type("12+3=")
    calc.expect_display("15", "after 12+3=")
    if (calc.facts().width, calc.facts().height) != size:
        fail(f"the window is {calc.facts().width}x{calc.facts().height} after typing, it was {size}")


def test_error_and_a_beep_on_division_by_zero(free_window_manager, windows_calculator):
    calc = windows_calculator.start()
    calc.focus()
    before = calc.beeps()
    calc.type("1/0=")
    calc.expect_display("Error", "after 1/0=")
    wait_for("a beep for 1/0", lambda: calc.beeps() > before)
    if calc.beeps() != before + 1:
        fail(f"{calc.beeps() - before} beeps for 1/0=, expected one")
