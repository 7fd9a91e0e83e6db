"""Send to Tray with a notification area of the X kind: the window goes away and an icon appears
in the tray. A left click on the icon, or Anzeigen from its menu, brings the window back where it
was, with the keyboard and the calculation as they were; the icon stays, and only one."""
import pytest

from harness.waiting import fail


def show_from_tray_menu(calculator):
    menu = calculator.open_tray_menu()
    calculator.choose_tray_menu_item(menu, 1)


WAYS_BACK = {
    "a left click on the tray icon": lambda calculator: calculator.click_tray_icon(1),
    "Anzeigen from the tray icon's menu": show_from_tray_menu,
}


@pytest.mark.parametrize("way", WAYS_BACK)
def test_send_to_tray_hides_the_window_and_the_icon_brings_it_back(xembed_tray, calculator, way):
    calculator.start()
    calculator.focus()
    calculator.type("12+3=")
    calculator.expect_display("15")
    origin = calculator.origin()
    expected = 15
    for round_trip in (1, 2):  # and once more, from where the first left it
        calculator.send_to_tray()
        calculator.wait_for_tray_icon()
        WAYS_BACK[way](calculator)
        calculator.park_pointer()
        calculator.expect_back(f"{way} to show the window", str(expected), f"after {way}", origin)
        icons = calculator.docked_icons()
        if len(icons) != 1:
            fail(f"after {way} {len(icons)} icons are docked, expected one")
        if not calculator.no_menu_shown():
            fail(f"a menu stayed open after {way}")
        # The calculator goes on from where it was.
        calculator.type("*2=")
        expected *= 2
        calculator.expect_display(str(expected), f"after {way} and *2=")
