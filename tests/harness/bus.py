"""A D-Bus session bus, asked through dbus-python: method calls and properties with a timeout,
names and the processes behind them."""
import dbus

CALL_TIMEOUT = 10.0


class Bus:
    def __init__(self, address):
        self.address = address
        self.connection = dbus.bus.BusConnection(address)

    def close(self):
        self.connection.close()

    def call(self, service, path, interface, method, *args, signature=None):
        """The answer of one method call, as Python values (None if it has none)."""
        answer = self.connection.call_blocking(service, path, interface, method, signature, args,
                                               timeout=CALL_TIMEOUT)
        return plain(answer)

    def property(self, service, path, interface, name):
        return self.call(service, path, "org.freedesktop.DBus.Properties", "Get", interface, name, signature="ss")

    def set_property(self, service, path, interface, name, value):
        self.call(service, path, "org.freedesktop.DBus.Properties", "Set", interface, name, value, signature="ssv")

    def has_owner(self, name):
        return self.call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                         "NameHasOwner", name, signature="s")

    def pid_of(self, name):
        """The process behind a bus name, or None when it has gone."""
        try:
            return self.call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                             "GetConnectionUnixProcessID", name, signature="s")
        except dbus.DBusException:
            return None


def plain(value):
    """dbus-python's types as plain Python ones."""
    if isinstance(value, (dbus.String, dbus.ObjectPath)):
        return str(value)
    if isinstance(value, dbus.Boolean):
        return bool(value)
    if isinstance(value, (dbus.Byte, dbus.Int16, dbus.Int32, dbus.Int64, dbus.UInt16, dbus.UInt32, dbus.UInt64)):
        return int(value)
    if isinstance(value, dbus.Double):
        return float(value)
    if isinstance(value, dict):
        return {plain(k): plain(v) for k, v in value.items()}
    if isinstance(value, (list, tuple)):
        return [plain(v) for v in value] if not isinstance(value, dbus.Struct) else tuple(plain(v) for v in value)
    return value


Error = dbus.DBusException
