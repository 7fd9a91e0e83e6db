"""The Windows program's tray icon under Wine, docked in a real XEmbed tray (trayer): Send to Tray
hides the window and docks the icon. (Under Wine 8 with trayer a click on the docked icon
reaches no window of Wine's, so the way back from the tray and the icon's menu are not driven
here.)"""
from harness.waiting import wait_for


def test_send_to_tray_docks_the_icon(free_window_manager, xembed_tray, wine, windows_calculator):
    calc = windows_calculator.start()
    calc.focus()
    calc.send_to_tray()
    calc.wait_for_tray_icon()
    wait_for("the window to stay hidden beside its icon", calc.is_unmapped)
