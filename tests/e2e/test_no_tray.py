"""Send to Tray with no notification area: the window cannot go to the tray, so it is minimized
instead and stays within reach: still mapped, the program running, the calculation intact;
Wiederherstellen in the window menu restores it."""
from harness.waiting import fail, wait_for


def test_send_to_tray_without_a_tray_minimizes_and_wiederherstellen_restores(desktop, calculator):
    if desktop.tray_available():
        fail("a notification area is there; this test needs none")
    calculator.start()
    calculator.focus()
    calculator.type("12+3=")
    calculator.expect_display("15")

    calculator.menu_command("t")
    wait_for("Send to Tray to minimize the window", calculator.is_iconic)
    if not calculator.is_shown():
        fail(f"Send to Tray without a tray left the window {calculator.facts()}")
    if not calculator.process.running():
        fail("the program ended on Send to Tray without a tray")
    if calculator.docked_icons():
        fail("an icon docked somewhere with no tray")

    calculator.focus()
    calculator.expect_display("15", "after Send to Tray without a tray")
    calculator.menu_command("w")
    wait_for("Wiederherstellen to restore the window", lambda: not calculator.is_iconic())
    if not calculator.is_shown():
        fail(f"the restored window is {calculator.facts()}")
    wait_for("the keyboard focus on the calculator after Wiederherstellen", calculator.has_focus)
    calculator.type("*2=")
    calculator.expect_display("30", "after restoring and *2=")
