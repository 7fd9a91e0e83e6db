"""The Windows program's tray icon under Wine, docked in a real XEmbed tray (trayer): Send to Tray
hides the window and docks the icon; back by a left click where it was and as it was, the icon's
menu on a right click, and "Beenden" from it ending the program with status 0, also while the
Info dialog is open. The tray keeps its width: Wine keeps an icon's window where it docked."""
import pytest

from harness.waiting import wait_for


def test_send_to_tray_docks_the_icon(free_window_manager, fixed_xembed_tray, wine, windows_calculator):
    calc = windows_calculator.start()
    calc.focus()
    calc.send_to_tray()
    calc.wait_for_tray_icon()
    wait_for("the window to stay hidden beside its icon", calc.is_unmapped)


def test_back_by_a_click_and_by_anzeigen(free_window_manager, fixed_xembed_tray, wine, windows_calculator):
    calc = windows_calculator.start()
    calc.focus()
    calc.type("12+3=")
    origin = calc.origin()
    calc.send_to_tray()
    calc.wait_for_tray_icon()
    calc.click_tray_icon(1)
    calc.expect_back("a left click on the tray icon", "15", "back from the tray by a click", origin)
    calc.type("*2=")
    calc.send_to_tray()
    calc.wait_for_tray_icon()
    calc.choose_tray_menu_item(calc.open_tray_menu(), 1)
    calc.expect_back("Anzeigen from the tray menu", "30", "back from the tray by Anzeigen", origin)


@pytest.mark.parametrize("info_open", [False, True], ids=["alone", "with-info-open"])
def test_beenden_from_the_tray_menu(info_open, free_window_manager, fixed_xembed_tray, wine, windows_calculator):
    calc = windows_calculator.start()
    calc.focus()
    calc.send_to_tray()
    calc.wait_for_tray_icon()
    if info_open:
        # The icon stays once it is in the tray; the Info dialog is opened beside it.
        calc.click_tray_icon(1)
        wait_for("the calculator back", calc.is_shown)
        calc.focus()
        calc.menu_command("i")
        wait_for("the Info dialog", calc.find_info)
    menu = calc.open_tray_menu()
    with calc.process.may_end():
        calc.choose_tray_menu_item(menu, 2)
    calc.expect_exit("after Beenden from the tray menu" + (" with the Info dialog open" if info_open else ""))
    wait_for("the tray icon to go", lambda: not calc.docked_icons())
