"""Under i3, a tiling window manager without minimize or task bar that floats the calculator:
each trip into the tray and back brings the window back exactly where it was (i3 puts a window
that maps again beside the place it asks for), and the shown window carries no
_NET_WM_STATE_HIDDEN, by which pagers and switchers would take it for minimized."""
from harness.waiting import Failure, fail, wait_for


def test_trips_into_the_tray_bring_the_window_back_where_it_was(i3, xembed_tray, calculator):
    calculator.start()
    calculator.focus()
    calculator.type("12+3=")
    calculator.expect_display("15")
    origin = calculator.origin()
    for trip in (1, 2, 3):
        calculator.send_to_tray()
        calculator.wait_for_tray_icon()
        calculator.click_tray_icon(1)
        calculator.park_pointer()
        when = f"after trip {trip} into the tray"
        calculator.expect_back("a left click on the tray icon to show the window", "15", when)
        # The calculator asks i3 again once the window is shown, so it may be seen on its way.
        try:
            wait_for(f"the window back at {origin} {when}", lambda: calculator.origin() == origin)
        except Failure:
            fail(f"{when} the window is at {calculator.origin()}, it was at {origin}")
        state = calculator.x.atoms(calculator.window, "_NET_WM_STATE")
        if "_NET_WM_STATE_HIDDEN" in state:
            fail(f"{when} the shown window's _NET_WM_STATE is {state}, with _NET_WM_STATE_HIDDEN")
