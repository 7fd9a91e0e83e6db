"""Under a window manager that keeps Alt+Space for its own window menu (openbox, as GNOME, KDE and
Xfce do), the calculator's window menu is still there by keyboard: the Menu key and Shift+F10
open it under the title-bar icon, and its letters choose the commands."""
import pyatspi

from harness.calculator import INFO_TITLE
from harness.waiting import fail, wait_for


def window_manager_menu_shown(calculator):
    """A pop-up menu of the window manager is shown (its window menu, say)."""
    ours = set(calculator.windows())
    return any(calculator.x.is_viewable(w) and w not in ours
               and "_NET_WM_WINDOW_TYPE_POPUP_MENU" in calculator.x.atoms(w, "_NET_WM_WINDOW_TYPE")
               for w in calculator.x.walk(max_depth=1))


def test_alt_space_is_the_window_managers(window_manager, calculator):
    calculator.start()
    calculator.focus()
    calculator.key("alt+space")
    wait_for("the window manager's menu on Alt+Space", lambda: window_manager_menu_shown(calculator))
    if not calculator.no_menu_shown():
        fail("Alt+Space opened the calculator's window menu beside the window manager's")
    calculator.key("Escape")
    wait_for("Escape to close the window manager's menu", lambda: not window_manager_menu_shown(calculator))


def test_menu_and_shift_f10_open_the_window_menu_under_the_icon(window_manager, calculator, accessibility):
    calculator.start()
    calculator.focus()
    # Where the icon is, as a screen reader tells it: the menu belongs at its bottom-left corner.
    app = accessibility.wait_for_application(calculator.pid)
    icon = wait_for("the title-bar icon", lambda: accessibility.find(app, pyatspi.ROLE_PUSH_BUTTON, "Fenstermenü"))
    x, y, _, height = accessibility.extents(icon)
    calculator.type("12+3")

    for key in ("Menu", "shift+F10"):
        calculator.window_menu_key = key
        menu = calculator.open_window_menu()
        if calculator.x.origin(menu) != (x, y + height):
            fail(f"{key} opened the menu at {calculator.x.origin(menu)}, expected under the icon at {(x, y + height)}")
        calculator.key("i")
        wait_for("the window menu to close", calculator.no_menu_shown)
        info = wait_for("the Info dialog", calculator.find_info)
        wait_for("the keyboard focus on the Info dialog", lambda: calculator.has_focus(info))
        calculator.key("Return")
        wait_for("Enter to close the Info dialog", lambda: not calculator.shown_windows_titled(INFO_TITLE))
        wait_for("the keyboard focus back on the calculator", calculator.has_focus)

    calculator.type("=")
    calculator.expect_display("15", "after the window menu and the Info dialog")
