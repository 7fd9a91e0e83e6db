"""The calculator as a screen reader meets it: accessibility switched on, as desktops do when a
screen reader runs, on a private session bus, and everything read through AT-SPI. The controls
carry German names, the display is read with its number and tells each change as it happens, the
memory indicator says whether memory is in use, and the window menu, the Info dialog and the tray
menu read as they are captioned. Roles are asked for by their enum, never by their English names."""
from pyatspi import ROLE_LABEL, ROLE_MENU_ITEM, ROLE_PUSH_BUTTON, ROLE_TEXT

from harness.calculator import VERSION
from harness.waiting import fail, wait_for


def caption(accessible):
    """Its name as a reader says it first: a menu item names its shortcut after a tab."""
    return accessible.name.split("\t")[0]


def expect_accessible(accessibility, root, role, name, text=None):
    found = [a for a in accessibility.find_all(root, role) if caption(a) == name
             and (text is None or accessibility.text(a) == text)]
    if not found:
        fail(f"no accessible {role.value_nick if hasattr(role, 'value_nick') else role} {name!r}"
             f"{'' if text is None else f' with text {text!r}'} among:\n" + accessibility.describe_text(root))


def open_window_menu_by_reader(calculator, accessibility, app):
    """The window menu as a reader opens it: the press action of the title-bar icon. (While a
    reader listens, Qt passes each key press through the accessibility registry before the
    program sees it, and Alt+Space then does not always reach the window menu; the keyboard way
    is tested without a reader, in test_window_menu.)"""
    wait_for("no menu open", calculator.no_menu_shown)
    accessibility.press(accessibility.find(app, ROLE_PUSH_BUTTON, "Fenstermenü"))
    wait_for("the window menu from the icon's press action", calculator.find_menu)


def open_window_menu_by_click(calculator, accessibility, app):
    """The window menu as its user opens it once the reader has told where the icon is: a click
    there. The press action is proven once, on a fresh window; the later steps are about what
    the menu and the dialog read, and a second press right after the menu closed was seen lost
    (twice in some 60 loaded runs, cause unknown), so they do not hang on it."""
    icon = accessibility.find(app, ROLE_PUSH_BUTTON, "Fenstermenü")
    x, y, width, height = accessibility.extents(icon)
    origin = calculator.origin()
    calculator.icon_centre = (x + width // 2 - origin[0], y + height // 2 - origin[1])
    calculator.window_menu_key = "icon"
    calculator.open_window_menu()


def read_focused_menu(calculator, accessibility, app):
    """Pop-up menus are no children of the program's windows; readers meet them by their items
    taking the focus, here the first one as the Down key highlights it."""
    with accessibility.listen("object:state-changed:focused", app) as listener:
        calculator.key("Down")
        events = listener.wait("a menu item to take the focus", lambda events: any(
            e.detail1 and e.source.getRole() == ROLE_MENU_ITEM for e in events))
    return next(e.source.parent for e in events if e.detail1 and e.source.getRole() == ROLE_MENU_ITEM)


def test_the_calculator_reads_as_it_is_captioned(desktop, calculator, accessibility):
    # One test: a test process reads one accessibility bus (harness.a11y).
    calculator.start()
    calculator.focus()
    app = accessibility.wait_for_application(calculator.pid)

    # The display, the memory indicator and the title bar's buttons carry German names.
    expect_accessible(accessibility, app, ROLE_TEXT, "Anzeige", "0")
    expect_accessible(accessibility, app, ROLE_LABEL, "Speicher leer")
    for button in ("Fenstermenü", "Minimieren", "Schließen", "Quadratwurzel"):
        expect_accessible(accessibility, app, ROLE_PUSH_BUTTON, button)

    # Each key that changes the display raises one event carrying the new text, in order: never
    # the text before it. "+" leaves "12" on the display and raises none. The program tells a
    # change before it answers the next question, so once the display reads 15, its events are in.
    display = accessibility.find(app, ROLE_TEXT, "Anzeige")
    with accessibility.listen("object:text-changed:insert", app) as listener:
        calculator.type("12+3=")
        wait_for("the display to read 15", lambda: accessibility.text(display) == "15")
        heard = [e.any_data for e in listener.take() if e.source == display]
    if heard != ["1", "12", "3", "15"]:
        fail(f"12+3= was told as {heard}, expected ['1', '12', '3', '15']")

    # m fills the memory, and the indicator says so.
    indicator = accessibility.find(app, ROLE_LABEL, "Speicher leer")
    with accessibility.listen("object:property-change:accessible-name", app) as listener:
        calculator.type("m")
        names = lambda events: [e.source.name for e in events if e.source == indicator]  # noqa: E731
        listener.wait("the memory indicator to tell its new name", lambda events: "Speicher belegt" in names(events))
    if names(listener.events) != ["Speicher belegt"]:
        fail(f"m was told by the indicator as {names(listener.events)}, expected ['Speicher belegt']")
    expect_accessible(accessibility, app, ROLE_LABEL, "Speicher belegt")

    # The title-bar icon's press action opens the window menu, whose items read as captioned.
    open_window_menu_by_reader(calculator, accessibility, app)
    menu = read_focused_menu(calculator, accessibility, app)
    for item in ("Info ...", "Valkaro im WWW", "E-Mail an VALKARO", "Send to Tray", "Schließen"):
        expect_accessible(accessibility, menu, ROLE_MENU_ITEM, item)
    calculator.key("Escape")
    wait_for("the window menu to close", calculator.no_menu_shown)

    # The Info dialog's texts and its OK button read as shown.
    open_window_menu_by_click(calculator, accessibility, app)
    calculator.key("i")
    info = wait_for("the Info dialog", calculator.find_info)
    expect_accessible(accessibility, app, ROLE_LABEL, "VALKARO Taschenrechner")
    expect_accessible(accessibility, app, ROLE_LABEL, f"Version {VERSION}")
    expect_accessible(accessibility, app, ROLE_PUSH_BUTTON, "OK")
    calculator.key("Return")
    wait_for("the Info dialog to close", lambda: not calculator.x.is_viewable(info))

    # The tray menu's items read as captioned.
    desktop.start_xembed_tray()
    open_window_menu_by_click(calculator, accessibility, app)
    calculator.key("t")
    calculator.wait_for_tray_icon()
    calculator.open_tray_menu()
    menu = read_focused_menu(calculator, accessibility, app)
    expect_accessible(accessibility, menu, ROLE_MENU_ITEM, "Anzeigen")
    expect_accessible(accessibility, menu, ROLE_MENU_ITEM, "Beenden")
