"""The notification area goes away while the calculator hides in it (the panel crashes or
restarts): the calculator comes back minimized to the task bar with its values, as where there is
no tray at all. Once a notification area is back, nothing more is needed: Send to Tray goes there
again. Both kinds of notification area, under a window manager (openbox)."""
import pytest

from harness.trays import KINDS
from harness.waiting import wait_for


@pytest.mark.parametrize("kind", KINDS)
def test_the_calculator_comes_back_minimized_and_goes_to_a_new_tray(desktop, window_manager, calculator, kind):
    tray = KINDS[kind](desktop, calculator)
    calculator.window_menu_key = "Menu"  # Alt+Space is the window manager's
    # The D-Bus kind needs the session bus before the program starts.
    tray.start()
    calculator.start()
    calculator.focus()
    calculator.type("12+3=")
    calculator.send_to_tray()
    tray.find_icon()

    tray.stop()
    wait_for("the calculator back on the task bar, minimized", lambda: calculator.x.wm_state(calculator.window) == "Iconic")
    # A task bar follows the window's properties as they change: the entry must come.
    wait_for(f"the calculator's entry on the task bar with the {tray.name} host gone",
             lambda: calculator.x.in_task_bar(calculator.window))
    calculator.x.activate(calculator.window)  # a click on its task-bar button
    calculator.expect_back("the calculator restored from the task bar", "15", f"after the {tray.name} host went away")

    tray.start()
    calculator.send_to_tray()
    tray.find_icon()
    tray.click_icon(1)
    calculator.park_pointer()
    calculator.expect_back("a click on the icon in the new host to show the window", "15",
                           f"after the {tray.name} host came back")

    calculator.menu_command("s")
    calculator.expect_exit("after Schließen")
