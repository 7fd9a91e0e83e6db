"""-iconic on the command line starts the calculator minimized; without it, it starts normally.
Wiederherstellen from the window menu brings a minimized start back."""
from harness.waiting import fail, wait_for


def test_a_normal_start_is_not_minimized(calculator):
    calculator.start()
    if calculator.is_iconic():
        fail("started without arguments the window is minimized")
    calculator.focus()
    calculator.menu_command("s")
    calculator.expect_exit("after Schließen")


def test_iconic_starts_minimized_and_wiederherstellen_restores(calculator):
    calculator.start("-iconic")
    if not calculator.is_iconic():
        fail("started with -iconic the window is not minimized")
    calculator.focus()
    calculator.menu_command("w")
    wait_for("Wiederherstellen to restore the window", lambda: not calculator.is_iconic())
    calculator.type("7*6=")
    calculator.expect_display("42", "after a minimized start and Wiederherstellen")
    calculator.focus()
    calculator.menu_command("s")
    calculator.expect_exit("after Schließen")
