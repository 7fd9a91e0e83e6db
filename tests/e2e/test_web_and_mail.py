"""The maker's addresses go to the desktop's opener, each as its one argument: the web command of
the window menu and the web link on the calculator's face open the same https:// address, the
e-mail command a mailto: address. The link acts like a button: on a click released over it, not
on a press released elsewhere. The link and the keys are found where a screen reader finds them."""
import pyatspi

from harness.calculator import MAIL_ADDRESS, WEB_ADDRESS
from harness.waiting import fail, wait_for

MENU_COMMANDS = [
    (("e",), "Alt+Space E (E-Mail an VALKARO)", MAIL_ADDRESS),
    (("v", "v", "Return"), "Alt+Space V V Enter (Valkaro im WWW)", WEB_ADDRESS),
    (("e",), "Alt+Space E once more", MAIL_ADDRESS),
]


def test_the_window_menu_opens_the_addresses(calculator):
    calculator.start()
    calculator.focus()
    for n, (keys, name, address) in enumerate(MENU_COMMANDS, 1):
        calculator.menu_command(*keys)
        calculator.opener.expect(n, address)
    # None of it reached the calculator.
    calculator.focus()
    calculator.expect_display("0", "after opening the addresses")


def test_the_link_opens_the_web_address_on_a_whole_click_only(calculator, accessibility):
    calculator.start()
    calculator.focus()
    app = accessibility.wait_for_application(calculator.pid)
    link = wait_for("the web link", lambda: accessibility.find(app, pyatspi.ROLE_LABEL, WEB_ADDRESS.removeprefix("https://")))
    key = wait_for("a key", lambda: accessibility.find(app, pyatspi.ROLE_PUSH_BUTTON, "Speicher löschen"))
    on_link, on_key = accessibility.centre(link), accessibility.centre(key)

    # A click on the link's text, then the pointer leaves it (no tool tip).
    calculator.hand.click_at(*on_link)
    calculator.park_pointer()
    calculator.opener.expect(1, WEB_ADDRESS)
    calculator.focus()
    calculator.expect_display("0", "after a click on the link")

    # A press and a release that are not both on the link open nothing. What follows them
    # through the opener (the e-mail command) must be the next call it gets.
    calls = 1
    for press, release, name in ((on_link, on_key, "a press on the link released over the keypad"),
                                 (on_key, on_link, "a press on the keypad released over the link")):
        calculator.hand.drag([press, release])
        calculator.park_pointer()
        calculator.focus()
        calculator.menu_command("e")
        calls += 1
        wait_for("the e-mail command to reach the opener",
                 lambda: len(calculator.opener.calls()) >= calls and calculator.opener.calls()[-1] == f"1 {MAIL_ADDRESS}")
        if len(calculator.opener.calls()) != calls:
            fail(f"{name} opened {calculator.opener.calls()[calls - 1]}")
