"""A tray host's own menu, for hosts that show the item's exported menu as a pop-up of theirs on
a right click on the icon: found as a new pop-up menu window on the screen, gone through with the
keyboard to the item's place in the exported menu."""
from harness.waiting import fail, wait_for

from .base import centre

MENU_TYPES = {"_NET_WM_WINDOW_TYPE_POPUP_MENU", "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU"}


def shown_menus(x):
    """Every shown pop-up menu on the screen: top-level windows that bypass the window manager
    and call themselves menus, whoever shows them (a shell's menus may carry no process id)."""
    menus = set()
    for w in x.children(x.root):
        facts = x.facts(w)
        if facts is not None and facts.viewable and facts.override \
                and MENU_TYPES & set(x.atoms(w, "_NET_WM_WINDOW_TYPE")):
            menus.add(w)
    return menus


def choose_from_host_menu(calculator, icon, label):
    """Opens the host's menu with a right click on icon, goes down to label and chooses it with
    the keyboard; returns once the menu has closed."""
    labels = [text for _, text in calculator.item.menu()]
    if label not in labels:
        fail(f"the exported menu has no item {label!r}, only {labels}")
    x = calculator.x
    before = shown_menus(x)
    calculator.hand.click_at(*centre(icon), 3)
    menu = wait_for("the tray's menu", lambda: (lambda new: new.pop() if len(new) == 1 else None)(
        shown_menus(x) - before))
    # Beenden ends the calculator, maybe before the menu is seen closed: the caller looks at its
    # status.
    with calculator.process.may_end():
        calculator.key(*["Down"] * (labels.index(label) + 1), "Return")
        wait_for("the tray's menu to close", lambda: not x.is_viewable(menu))
