"""StatusNotifierItem, the notification area of the D-Bus kind: the watcher that hosts register
with, the items registered there, an item's properties and the menu it exports (dbusmenu)."""
from . import bus as dbus_bus

WATCHER = "org.kde.StatusNotifierWatcher"
WATCHER_PATH = "/StatusNotifierWatcher"
ITEM = "org.kde.StatusNotifierItem"
MENU = "com.canonical.dbusmenu"


def host_registered(bus):
    """Whether a host shows the watcher's items: Qt then puts its icon there (over D-Bus)."""
    try:
        return bool(bus.property(WATCHER, WATCHER_PATH, WATCHER, "IsStatusNotifierHostRegistered"))
    except dbus_bus.Error:
        return False


def items(bus):
    """The registered items as (service, path) pairs. An entry is a bus name, or a bus name and
    the item's object path joined by "/" (or, by GNOME's watcher, "@/")."""
    try:
        entries = bus.property(WATCHER, WATCHER_PATH, WATCHER, "RegisteredStatusNotifierItems")
    except dbus_bus.Error:
        return []
    found = []
    for entry in entries:
        entry = entry.replace("@/", "/", 1)
        service, slash, path = entry.partition("/")
        found.append((service, "/" + path if slash else "/StatusNotifierItem"))
    return found


class Item:
    def __init__(self, bus, service, path):
        self.bus, self.service, self.path = bus, service, path

    def __repr__(self):
        return f"<item {self.service}{self.path}>"

    def property(self, name):
        return self.bus.property(self.service, self.path, ITEM, name)

    def call(self, method, *args, signature=None):
        return self.bus.call(self.service, self.path, ITEM, method, *args, signature=signature)

    def menu_path(self):
        try:
            path = self.property("Menu")
        except dbus_bus.Error:
            return None
        return path if path and path != "/" else None

    def menu(self):
        """The exported menu's visible items as (id, label) pairs, as a host shows them."""
        path = self.menu_path()
        if path is None:
            return []
        _, layout = self.bus.call(self.service, path, MENU, "GetLayout", 0, -1, [], signature="iias")
        _, _, children = layout
        entries = []
        for child in children:
            item_id, properties, _ = child
            if properties.get("visible", True) and "label" in properties:
                entries.append((item_id, properties["label"]))
        return entries

    def click_menu(self, label):
        """Sends the exported menu's item LABEL a click, as a host does when the user chooses it."""
        for item_id, item_label in self.menu():
            if item_label == label:
                self.bus.call(self.service, self.menu_path(), MENU, "Event", item_id, "clicked", 0, 0,
                              signature="isvu")
                return
        raise AssertionError(f"the exported menu has no item {label!r}: {self.menu()}")


def items_of(bus, pid):
    """The items registered by process pid."""
    return [Item(bus, service, path) for service, path in items(bus) if bus.pid_of(service) == pid]
