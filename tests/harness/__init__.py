"""The harness of the tests that drive the real program: one module per job.

    waiting      wait_for, the one upper bound of every wait, the failure it raises
    processes    the processes a test starts: their logs, watched while the test waits, ended after
    xwindows     the X server in-process (python-xlib): window facts, properties, the tree, focus,
                 the window manager's and a task bar's view, EWMH requests
    xinput       a hand on the keyboard and the mouse, through XTEST
    clipboard    the clipboard as another program holds and reads it
    pictures     screenshots as PNG, "has something been drawn here"
    bus          a D-Bus session bus (dbus-python): calls, properties, names
    sni          StatusNotifierItem: the watcher, an item, its exported menu
    a11y         the accessibility tree (pyatspi): roles by enum, names, extents, events
    desktop      the parts of a private desktop: X server, home, session bus, window manager,
                 tray hosts, Wayland compositor, accessibility
    wine         a Wine session for the Windows build: its prefix, server, settings, registry
    calculator   the program under test as a user meets it: its windows, menus, display, tray icon
    plugin       the pytest fixtures, the failure reports, the skip status for CTest
"""
