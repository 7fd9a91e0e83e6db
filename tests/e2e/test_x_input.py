"""The harness's hand does what a user's does: keys typed through XTEST, by their keysym names
and with the modifiers a user would hold (Shift for a shifted symbol, Num Lock for the keypad's
digits), and clicks on the keypad show on the display what the engine shows for the same
buttons (valkaro-keys, the key driver); a text put on the clipboard reaches another program
unchanged both ways; and minimize, activate and close act as a task bar's and a title bar's do."""
import os
import subprocess
import threading
import time

import pyatspi
import pytest
from Xlib import X, display

from harness.clipboard import Clipboard
from harness.waiting import fail, wait_for

# Keys as typed | the buttons they stand for, as the key driver takes them | what is special
KEY_ROWS = [
    ("c 1 2 period 5 plus 7 Return", "C 1 2 , 5 + 7 =", "digits, the decimal point, + and Return"),
    ("c 9 asterisk 3 minus 4 equal", "C 9 * 3 - 4 =", "the shifted asterisk and ="),
    ("c 5 0 slash 8 percent", "C 5 0 / 8 %", "/ and the shifted %"),
    ("c KP_7 KP_Multiply 6 KP_Add 1 KP_Enter", "C 7 * 6 + 1 =", "the keypad's digit, *, + and Enter"),
    ("c 2 q underscore", "C 2 Sqrt +/-", "Sqrt and the shifted +/-"),
    ("c 4 x C 8 X", "C 4 1/x C 8 1/x", "1/x, clear and 1/x by capitals"),
    ("c 1 2 3 BackSpace m r M R", "C 1 2 3 BS M+ MR M+ MR", "BackSpace and the memory keys"),
    ("c p P Escape comma a z", "C Pi Pi", "Pi and keys that press nothing"),
]

TEXTS = ["12.5", " 7", "7 ", "a\\b\\n", "two\nlines", "Ünïcödé ÷ €"]


def engine_display(buttons):
    """What the face shows after buttons, by the key driver."""
    driver = os.environ.get("VALKARO_KEYS") or os.path.join(
        os.path.dirname(os.environ.get("VALKARO_PROGRAM", "build/valkaro-rechner")), "valkaro-keys")
    if not os.access(driver, os.X_OK):
        pytest.fail(f"{driver} is not a program: name the key driver with VALKARO_KEYS")
    answer = subprocess.run([driver], input=buttons + "\n", capture_output=True, text=True, check=True).stdout
    return answer.splitlines()[-1].split("\t")[0]


def test_keys_and_clicks_show_what_the_engine_shows(calculator, accessibility):
    calculator.start()
    calculator.focus()
    app = accessibility.wait_for_application(calculator.pid)

    def click(name):
        button = wait_for(f"the key {name}", lambda: accessibility.find(app, pyatspi.ROLE_PUSH_BUTTON, name))
        calculator.hand.click_at(*accessibility.centre(button))

    for keys, buttons, what in KEY_ROWS:
        click("Speicher löschen")  # MC: each row starts with an empty memory
        calculator.key(*keys.split())
        expected = engine_display("MC " + buttons)
        shown = calculator.read_display()
        if shown != expected:
            fail(f"{keys} ({what}) shows {shown!r}, the engine {expected!r} for {buttons}")

    calculator.key("c")
    for name in ("7", "Mal", "3", "Gleich"):
        click(name)
    calculator.expect_display(engine_display("C 7 * 3 ="), "after clicks on 7 * 3 =")


@pytest.mark.parametrize("text", TEXTS)
def test_texts_go_through_the_clipboard_unchanged(desktop, x_server, text):
    other = Clipboard(desktop.env["DISPLAY"])  # another program, on a connection of its own
    try:
        assert desktop.clipboard.put(text)
        read = wait_for("the text at the other program", lambda: other.read())
        if read != text:
            fail(f"offered {text!r}, the other program read {read!r}")
        assert other.put(text)
        wait_for("the other program to own the clipboard",
                 lambda: desktop.x.selection_owner("CLIPBOARD") == other.window.id)
        read = desktop.clipboard.read()
        if read != text:
            fail(f"the other program offered {text!r}, the harness read {read!r}")
    finally:
        other.close()


def test_minimize_activate_and_close_act_as_a_task_bar_does(window_manager, calculator):
    calculator.window_menu_key = "Menu"  # Alt+Space is the window manager's
    calculator.start()
    calculator.focus()
    x = calculator.x
    # A window manager acts on a minimize request only for a window it has taken on.
    wait_for("the window manager to list the calculator", lambda: calculator.window in x.client_list())
    x.minimize(calculator.window)
    wait_for("the calculator minimized", lambda: x.wm_state(calculator.window) == "Iconic")
    x.activate(calculator.window)
    wait_for("the calculator activated", calculator.is_shown)
    wait_for("the keyboard focus on the calculator", calculator.has_focus)
    calculator.menu_command("i")
    info = wait_for("the Info dialog", calculator.find_info)
    x.close_window(info)
    wait_for("the Info dialog closed", lambda: not x.is_viewable(info))


def test_a_click_a_window_manager_holds_ends_when_it_lets_the_click_through(desktop, x_server):
    """A window manager that gives the focus on a click holds the click (a synchronous grab of
    the button) and lets it through once it has: the window has the focus before its click. The
    hand's click ends only when the click is through, so that a key pressed next cannot overtake
    it (a menu the key opened would close at the click that came after)."""
    held = 0.5
    manager = display.Display(desktop.env["DISPLAY"])  # the window manager, on its own connection
    try:
        screen = manager.screen()
        window = screen.root.create_window(100, 100, 200, 200, 0, screen.root_depth,
                                           background_pixel=screen.white_pixel)
        window.map()
        window.grab_button(1, X.AnyModifier, False, X.ButtonPressMask, X.GrabModeSync, X.GrabModeAsync,
                           X.NONE, X.NONE)
        manager.sync()
        wait_for("the window on the screen", lambda: desktop.x.is_viewable(window.id))

        def let_through():
            manager.allow_events(X.ReplayPointer, X.CurrentTime)
            manager.sync()

        timer = threading.Timer(held, let_through)
        began = time.monotonic()
        timer.start()
        try:
            desktop.hand.click_at(200, 200)
            took = time.monotonic() - began
        finally:
            timer.join()
        if took < held:
            fail(f"the click ended after {took:.2f} s, while the window manager held it for {held} s")
    finally:
        manager.close()
