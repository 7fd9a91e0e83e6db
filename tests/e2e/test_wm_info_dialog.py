"""The Info dialog under a window manager (openbox): it belongs to the calculator (transient for
it, and left out of the task bar), and while it is open the calculator takes no input.
Minimizing it never locks the calculator: back from the task bar, the dialog comes up normal and
active, or the calculator takes keys again and Info shows it so. Once it is closed, the calculator
goes on."""
import pyatspi

from harness.waiting import fail, wait_for


def test_the_info_dialog_belongs_to_the_calculator_and_holds_its_input(window_manager, calculator, accessibility):
    calculator.window_menu_key = "Menu"  # Alt+Space is the window manager's
    calculator.start()
    calculator.focus()
    app = accessibility.wait_for_application(calculator.pid)
    one = wait_for("the key 1", lambda: accessibility.find(app, pyatspi.ROLE_PUSH_BUTTON, "1"))
    calculator.type("12+3")
    x = calculator.x
    app_window = calculator.window

    calculator.menu_command("i")
    info = wait_for("the Info dialog", calculator.find_info)
    owner = x.transient_for(info)
    if owner != app_window:
        fail(f"the Info dialog is transient for {hex(owner) if owner else 'nothing'}, not for the calculator ({app_window:#x})")
    if not x.in_task_bar(app_window):
        fail("the calculator has no task-bar button")
    if x.in_task_bar(info):
        fail(f"the Info dialog has a task-bar button of its own: its _NET_WM_STATE is {x.atoms(info, '_NET_WM_STATE')}, "
             "without _NET_WM_STATE_SKIP_TASKBAR")

    # While the dialog is open the calculator is not kept on top, so the dialog lies in front.
    def on_top():
        return "_NET_WM_STATE_ABOVE" in x.atoms(app_window, "_NET_WM_STATE")
    wait_for("the calculator no longer kept on top", lambda: not on_top())

    # Minimized, as by its minimize box; the window manager may take the calculator along.
    x.minimize(info)
    wait_for("the Info dialog to be minimized", lambda: x.wm_state(info) == "Iconic")
    x.activate(app_window)  # a click on the calculator's task-bar button
    wait_for("the calculator back from the task bar", calculator.is_shown)
    if not x.is_viewable(info):
        calculator.menu_command("i")
    info = wait_for("the Info dialog shown normal",
                    lambda: (lambda w: w if w and x.wm_state(w) == "Normal" else None)(calculator.find_info()))
    wait_for("the keyboard focus on the Info dialog", lambda: calculator.has_focus(info))

    # Neither a click on the calculator's 1 nor keys reach it while the dialog is open.
    calculator.hand.click_at(*accessibility.centre(one))
    calculator.park_pointer()
    calculator.type("9")
    calculator.key("Return")
    wait_for("Enter to close the Info dialog", lambda: not x.is_viewable(info))
    wait_for("the keyboard focus back on the calculator", calculator.has_focus)
    wait_for("the calculator on top again", on_top)
    calculator.type("=")
    calculator.expect_display("15", "after the Info dialog was closed (input reached the calculator while it was open)")
