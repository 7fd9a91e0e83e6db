"""The calculator keeps one X window from start to exit, whatever happens to it: the Info dialog
opened and closed, a minimize and restore by the window manager, both ways back from the tray,
and a notification area that goes away. Window managers, task bars, screen readers and user
scripts that hold on to the window would otherwise lose it. Under a window manager (openbox),
once with each kind of notification area."""
import pytest

from harness.trays import KINDS
from harness.waiting import fail, wait_for


@pytest.mark.parametrize("kind", KINDS)
def test_the_calculator_keeps_its_one_x_window(desktop, window_manager, calculator, kind):
    tray = KINDS[kind](desktop, calculator)
    calculator.window_menu_key = "Menu"  # Alt+Space is the window manager's
    tray.start()
    calculator.start()
    calculator.focus()
    calculator.type("12+3=")
    first = calculator.window

    def still_the_same_window(step):
        # A window of the calculator shown, the first or another: a new one fails below.
        wait_for(f"the calculator shown after {step}",
                 lambda: any(calculator.x.is_viewable(w) for w in calculator.main_windows()))
        windows = calculator.main_windows()
        if windows != [first]:
            fail(f"after {step} the calculator's windows are {[hex(w) for w in windows] or 'none'}, "
                 f"expected only the first one, {first:#x}")
        wait_for(f"the keyboard focus on the calculator after {step}", calculator.has_focus)

    def info_open_and_close():
        calculator.menu_command("i")
        calculator.close_info("Return")

    still_the_same_window("the start")
    # The Info dialog first: since it was shown, the calculator's stay-on-top flag has been
    # switched off and on again.
    info_open_and_close()
    still_the_same_window(f"the Info dialog ({tray.name})")

    calculator.x.minimize(first)
    wait_for("the calculator minimized", lambda: calculator.x.wm_state(first) == "Iconic")
    calculator.x.activate(first)  # a click on its task-bar button
    still_the_same_window(f"a minimize and restore by the window manager ({tray.name})")

    for way_back, way in ((tray.click_icon, "a click on the icon"),
                          (tray.show_from_menu, "Anzeigen from the icon's menu")):
        calculator.send_to_tray()
        tray.find_icon()
        way_back()
        calculator.park_pointer()
        still_the_same_window(f"Send to Tray and back by {way} ({tray.name})")
        info_open_and_close()
        still_the_same_window(f"the Info dialog after the tray ({tray.name})")

    calculator.send_to_tray()
    tray.find_icon()
    tray.stop()
    wait_for("the calculator back on the task bar, minimized", lambda: calculator.x.wm_state(first) == "Iconic")
    calculator.x.activate(first)
    still_the_same_window(f"the {tray.name} host went away")
    calculator.expect_display("15", f"after the round trips ({tray.name})")

    calculator.menu_command("s")
    calculator.expect_exit("after Schließen")
