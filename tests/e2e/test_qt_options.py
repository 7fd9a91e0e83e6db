"""Qt's own options reach Qt: started without DISPLAY, the calculator opens on the X server that
-display names, through the platform -platform names, with the window class instance -name gives;
then it works as ever."""
from harness.waiting import fail


def test_qt_options_reach_qt_and_the_calculator_works(desktop, calculator):
    calculator.start("-platform", "xcb", "-display", desktop.env["DISPLAY"], "-name", "rechner-probe",
                     "-style", "fusion", env={"DISPLAY": None, "QT_QPA_PLATFORM": None})
    window_class = calculator.x.wm_class(calculator.window)
    if not window_class or window_class[0] != "rechner-probe":
        fail(f"the window class is {window_class}, its instance not the -name rechner-probe")
    calculator.focus()
    calculator.type("12+3=")
    calculator.expect_display("15", "after a start with Qt's options")
    calculator.menu_command("s")
    calculator.expect_exit("after Schließen")
