"""The mouse through the X server: a quick double click on a key types it twice, clicks on the
keypad calculate, and dragging the title bar moves the window. The keys and the title bar are
found where a screen reader finds them, by their names."""
import pyatspi

from harness.waiting import wait_for


def test_clicks_calculate_and_a_drag_on_the_title_bar_moves_the_window(calculator, accessibility):
    calculator.start()
    app = accessibility.wait_for_application(calculator.pid)

    def key(name):
        button = wait_for(f"the key {name}", lambda: accessibility.find(app, pyatspi.ROLE_PUSH_BUTTON, name))
        return accessibility.centre(button)

    one, plus, equals = key("1"), key("Plus"), key("Gleich")
    calculator.hand.click_at(*one, repeat=2)
    wait_for("the keyboard focus on the calculator after a click", calculator.has_focus)
    calculator.expect_display("11", "after a double click on 1")
    calculator.hand.click_at(*plus)
    calculator.hand.click_at(*one, repeat=2)
    calculator.hand.click_at(*equals)
    calculator.expect_display("22", "after 11 + 11 =")

    window_x, window_y = calculator.origin()
    # The title bar: the part of the window that holds the title-bar icon.
    icon = wait_for("the title-bar icon", lambda: accessibility.find(app, pyatspi.ROLE_PUSH_BUTTON, "Fenstermenü"))
    x, y = accessibility.centre(icon.parent)
    calculator.hand.drag([(x, y), (x + 30, y + 20), (x + 40, y + 30)])
    wait_for("the window to follow the drag", lambda: calculator.origin() == (window_x + 40, window_y + 30))
    calculator.expect_display("22", "after moving the window")

    calculator.focus()
    calculator.menu_command("s")
    calculator.expect_exit("after Schließen")
