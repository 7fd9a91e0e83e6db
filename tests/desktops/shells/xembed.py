"""For shells whose notification area docks X windows (XEmbed) and hosts no StatusNotifierItems:
the calculator's icon there is a window of its own, taken into the tray's window, and its menu is
the calculator's own pop-up, opened at the pointer on a right click."""
from harness.waiting import fail, wait_for

from .base import centre


class XEmbedTray:
    """Mixed in before Shell: the tray's parts of a shell with an XEmbed notification area."""

    def wait_for_tray_host(self):
        wait_for("the shell's notification area (an owner of the XEmbed tray selection)", self.x.xembed_tray_owner)

    def tray_item(self, calculator):
        """The icon's window, once exactly one is docked."""
        icons = calculator.docked_icons()
        return icons[0] if len(icons) == 1 else None

    def wait_for_tray_item(self, calculator):
        return wait_for("the calculator's icon docked in the tray", lambda: self.tray_item(calculator))

    def tray_icon(self, calculator):
        icon = self.tray_item(calculator)
        facts = icon and self.x.facts(icon)
        return (facts.x, facts.y, facts.width, facts.height) if facts and facts.width and facts.height else None

    def choose_from_tray_menu(self, calculator, icon, label):
        """A right click on the icon opens the calculator's own menu at the pointer; label is
        clicked there."""
        calculator.hand.click_at(*centre(icon), 3)
        menu = wait_for("the tray icon's menu", calculator.find_menu)
        facts = calculator.x.facts(menu)
        box = facts and (facts.x, facts.y, facts.width, facts.height)
        # Opened at the pointer, a menu that would leave the screen or cover the panel opens
        # above or beside the pointer, an edge on the icon or on the free area beside the panel.
        area = self.x.work_area()
        if box is None or gap(box, icon) > max(1, gap(icon, area) if area else 0):
            fail(f"the tray menu at {box} is not at the icon {icon}")
        entries = ("Anzeigen", "Beenden")
        if label not in entries:
            fail(f"the tray menu has no item {label!r}, only {entries}")
        # Beenden ends the calculator, maybe before the menu is seen closed: the caller looks at its
        # status.
        with calculator.process.may_end():
            calculator.choose_tray_menu_item(menu, entries.index(label) + 1)
            wait_for("the tray's menu to close", lambda: not calculator.x.is_viewable(menu))


def gap(a, b):
    """The distance between two boxes (x, y, width, height) along the axis they are farther
    apart on; 0 when they touch or overlap."""
    dx = max(a[0] - (b[0] + b[2]), b[0] - (a[0] + a[2]), 0)
    dy = max(a[1] - (b[1] + b[3]), b[1] - (a[1] + a[3]), 0)
    return max(dx, dy)

