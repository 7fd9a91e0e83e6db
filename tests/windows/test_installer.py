"""The installer under Wine, as a silent install by an administrator runs it: /S installs the
program with a Start-menu entry and an entry in the list of installed programs, the installed
program calculates, and the uninstaller's /S takes all of it away again. The installer and the version come from the build
(VALKARO_SETUP, VALKARO_PACKAGED_EXE, VALKARO_VERSION); which entry and which link are the
program's is seen by what the install added."""
import filecmp
import os

from harness.waiting import fail, wait_for

UNINSTALL = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall"
START_MENU = r"C:\ProgramData\Microsoft\Windows\Start Menu\Programs"
# Where Wine and the uninstaller keep their passing files; what lies there is not the program's.
PASSING = ("windows/temp", "users/")


def files_of(root):
    """Every file and folder under root, relative, but those in passing places."""
    found = set()
    for folder, folders, files in os.walk(root):
        for name in folders + files:
            path = os.path.relpath(os.path.join(folder, name), root)
            if not path.lower().startswith(PASSING):
                found.add(path)
    return found


def test_silent_install_and_uninstall(free_window_manager, wine, windows_calculator):
    setup = os.environ["VALKARO_SETUP"]
    drive_c = wine.unix_path("C:")
    start_menu = wine.unix_path(START_MENU)
    entries_before = wine.registry_subkeys(UNINSTALL) or []
    files_before = files_of(drive_c)

    wine.run_to_end("setup", [setup, "/S"])

    added = sorted(set(wine.registry_subkeys(UNINSTALL) or []) - set(entries_before))
    if len(added) != 1:
        fail(f"the install added {added} to the list of installed programs, expected one entry")
    entry = wine.registry_values(UNINSTALL + "\\" + added[0])
    for name, expected in (("DisplayVersion", os.environ["VALKARO_VERSION"]), ("DisplayName", added[0])):
        if entry.get(name) != expected:
            fail(f"the entry's {name} is {entry.get(name)!r}, expected {expected!r}: {entry}")
    if not entry.get("Publisher"):
        fail(f"the entry names no publisher: {entry}")

    folder = wine.unix_path(entry.get("InstallLocation", ""))
    program = os.path.join(folder, "valkaro-rechner.exe")
    if not os.path.isfile(program) or not filecmp.cmp(program, os.environ["VALKARO_PACKAGED_EXE"], shallow=False):
        fail(f"{program} is not the packaged program; the folder holds {sorted(os.listdir(folder))}")
    size = sum(os.path.getsize(os.path.join(folder, name)) for name in os.listdir(folder))
    estimated = int(entry.get("EstimatedSize", "0"), 0)
    if abs(estimated - size / 1024) > 4:
        fail(f"the entry's EstimatedSize is {estimated} KB, the installed files take {size / 1024:.0f} KB")

    links = [name for name in os.listdir(start_menu) if name.endswith(".lnk")]
    if len(links) != 1:
        fail(f"the Start menu holds {links}, expected one link")
    with open(os.path.join(start_menu, links[0]), "rb") as f:
        link = f.read()
    if b"valkaro-rechner.exe" not in link and "valkaro-rechner.exe".encode("utf-16-le") not in link:
        fail(f"the Start-menu link {links[0]} does not lead to valkaro-rechner.exe")

    calc = windows_calculator
    calc.program = program
    calc.start()
    calc.focus()
    calc.type("12+3=")
    calc.expect_display("15", "in the installed program after 12+3=")
    with calc.process.may_end():
        calc.key("alt+F4")
    calc.expect_exit("after Alt+F4")

    uninstaller = entry.get("QuietUninstallString", "")
    if not uninstaller.endswith(" /S"):
        fail(f"the entry's QuietUninstallString is {uninstaller!r}, expected the uninstaller with /S")
    # The uninstaller copies itself into the temporary folder, starts that copy and returns at once.
    wine.run_to_end("uninstall", [wine_argument(uninstaller[:-3]), "/S"])
    wait_for("the uninstaller's copy to remove the program's folder", lambda: removed(folder))
    left = sorted(files_of(drive_c) - files_before)
    if left:
        fail(f"the uninstall left {left}")
    entries_after = wine.registry_subkeys(UNINSTALL) or []
    if entries_after != entries_before:
        fail(f"the list of installed programs is {entries_after} after the uninstall, expected {entries_before}")


def removed(folder):
    """Whether folder is gone; fails at once when it is there and no uninstaller runs any more."""
    if not os.path.exists(folder):
        return True
    if not uninstaller_running() and os.path.exists(folder):
        fail(f"the uninstaller ended and left {folder}: {sorted(os.listdir(folder))}")
    return False


def uninstaller_running():
    """An NSIS uninstaller's copy runs: it is started from a temporary folder with "_?=" and the
    folder it uninstalls."""
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as f:
                if b"_?=" in f.read():
                    return True
        except OSError:
            pass  # ended meanwhile
    return False


def wine_argument(command):
    """A command line's program, without the quotes around it."""
    return command.strip().strip('"')
