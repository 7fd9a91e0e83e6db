"""The notification area may come after the calculator (a panel that starts late) or go and come
back (a panel that restarts). Send to Tray asks for it each time, and the icon finds its way into
the new one."""


def test_the_icon_finds_a_late_and_a_restarted_tray(desktop, calculator):
    calculator.start()
    calculator.focus()
    calculator.type("12+3=")

    # A tray host started after the program takes the icon.
    desktop.start_xembed_tray()
    calculator.send_to_tray()
    calculator.wait_for_tray_icon()

    # The tray host goes away while the window is in it, a new one starts: the icon moves in
    # there and brings the window back as before.
    desktop.stop_xembed_tray()
    desktop.start_xembed_tray()
    calculator.wait_for_tray_icon()
    calculator.click_tray_icon(1)
    calculator.park_pointer()
    calculator.expect_back("a left click on the icon in the new tray to show the window", "15",
                           "after the tray host restarted")
