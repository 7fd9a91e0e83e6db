"""The Windows program's system menu under Wine, which draws the window's frame and opens Windows'
own system menu (Wine adds "About Wine" at its end): opened by Alt+Space and by a click on the
caption's icon, each of the program's four items reaches its handler. The addresses come from the
build (VALKARO_WEB_ADDRESS, VALKARO_CONTACT_ADDRESS)."""
import os

import pytest

from harness.calculator import PLAIN_SPOT
from harness.waiting import wait_for

WEB = "https://" + os.environ.get("VALKARO_WEB_ADDRESS", "")
MAIL = "mailto:" + os.environ.get("VALKARO_CONTACT_ADDRESS", "")


@pytest.mark.parametrize("opened_by", ["alt+space", "icon"])
def test_each_item_reaches_its_handler(opened_by, free_window_manager, fixed_xembed_tray, wine, windows_calculator):
    calc = windows_calculator
    calc.window_menu_key = opened_by
    calc.start()
    calc.focus()
    calc.type("12+3=")

    # Info: modal, the calculator takes no key meanwhile; Enter closes it.
    calc.menu_command("i")
    wait_for("the Info dialog", calc.find_info)
    calc.hand.click_in(calc.window, *PLAIN_SPOT)
    calc.type("9")
    calc.close_info()
    calc.expect_back("the calculator after the Info dialog", "15", "after the Info dialog, 9 typed while it was open")

    calc.menu_command("v")
    wine.expect_opened(1, WEB)
    calc.menu_command("e")
    wine.expect_opened(2, MAIL)

    calc.send_to_tray()
    calc.wait_for_tray_icon()
