"""A notification area of the D-Bus kind (a StatusNotifierItem host, as the big desktops and many
panels have): after Send to Tray the calculator's item is registered under the application's
title, and the menu it exports holds Anzeigen and Beenden, which such a host shows on a right
click. A host without menus of its own (swaybar) asks for the menu with ContextMenu(x, y), and it
opens there, wherever the pointer is. Anzeigen chosen there, the host's left click, and Anzeigen
from the menu asked for bring the window back as it was; Beenden, as a host sends it, ends the
program and takes the item away."""
import pytest

from harness import sni
from harness.calculator import TITLE
from harness.waiting import fail, wait_for


def start_and_send_to_tray(calculator):
    calculator.start()
    calculator.focus()
    calculator.type("12+3=")
    calculator.expect_display("15")
    origin = calculator.origin()
    calculator.send_to_tray()
    calculator.wait_for_sni_item()
    return origin


def test_the_item_is_titled_and_exports_anzeigen_and_beenden(sni_host, calculator):
    start_and_send_to_tray(calculator)
    menu = [label for _, label in calculator.item.menu()]
    if menu != ["Anzeigen", "Beenden"]:
        fail(f"the exported menu holds {menu}, expected ['Anzeigen', 'Beenden']")
    # Hosts list the item by its title (in their settings, among hidden items); the X window
    # class stays the program's name, which the desktop entry gives as StartupWMClass.
    title = calculator.item.property("Title")
    if title != TITLE:
        fail(f"the item's title is {title!r}, expected {TITLE!r}")
    window_class = calculator.x.wm_class(calculator.window)
    if window_class != ("valkaro-rechner", "valkaro-rechner"):
        fail(f"the window's class is {window_class}")


def open_menu_as_host_asks(calculator, at):
    """ContextMenu(x, y) as a host calls it, with the pointer elsewhere (under Xwayland the X
    pointer stays where it last was over an X window); the menu, once it has opened at 'at'."""
    calculator.park_pointer()
    calculator.item.call("ContextMenu", *at, signature="ii")
    menu = wait_for("the tray menu after ContextMenu", calculator.find_menu)
    if calculator.x.origin(menu) != at:
        fail(f"the tray menu opened at {calculator.x.origin(menu)}, expected {at} as ContextMenu named")
    return menu


def show_from_context_menu(calculator):
    menu = open_menu_as_host_asks(calculator, (400, 300))
    calculator.choose_tray_menu_item(menu, 1)


# The host names the place in the screen's pixels; Qt scales its own coordinates on a dense
# screen.
@pytest.mark.parametrize("scale", [1, 2])
def test_the_menu_opens_where_the_host_asks_for_it(sni_host, calculator, scale):
    calculator.start(env={"QT_SCALE_FACTOR": str(scale)})
    calculator.focus(scale)
    calculator.send_to_tray()
    calculator.wait_for_sni_item()
    open_menu_as_host_asks(calculator, (640, 512))
    calculator.key("Escape")
    wait_for("Escape to close the tray menu", calculator.no_menu_shown)


WAYS_BACK = {
    "Anzeigen from the host's menu": lambda calculator: calculator.show_from_host_menu(),
    "a left click on the host's icon": lambda calculator: calculator.click_sni_icon(1),
    "Anzeigen from the menu a host asks for with ContextMenu(x, y)": show_from_context_menu,
}


@pytest.mark.parametrize("way", WAYS_BACK)
def test_the_window_comes_back_as_it_was(sni_host, calculator, way):
    origin = start_and_send_to_tray(calculator)
    calculator.wait_for_sni_icon()
    WAYS_BACK[way](calculator)
    calculator.park_pointer()
    calculator.expect_back(f"{way} to show the window", "15", f"after {way}", origin)
    if calculator.sni_item() is None:
        fail(f"the item left the watcher after {way}")
    # The calculator goes on from where it was.
    calculator.type("*2=")
    calculator.expect_display("30", f"after {way} and *2=")


def test_beenden_from_the_exported_menu_ends_the_program(sni_host, calculator):
    start_and_send_to_tray(calculator)
    calculator.item.click_menu("Beenden")
    calculator.expect_exit("after Beenden from the exported menu")
    wait_for("the item to leave the watcher", lambda: not sni.items(calculator.desktop.bus))
