# GNOME Shell 43 as it comes: without the AppIndicator extension there is no notification area
# at all, and Send to Tray leaves the calculator minimized on the task bar (the overview's
# windows and the dash), within reach.
source "$(dirname "${BASH_SOURCE[0]}")/gnome.sh"

SHELL_TITLE="GNOME Shell 43 (X11, no AppIndicator extension)"
GNOME_EXTENSIONS="[]"

shell_has_tray() { false; }
