"""The desktop shells the scenario runs in, by the name make test-desktops gives them."""
from .budgie import Budgie
from .cinnamon import Cinnamon
from .gnome import Gnome, GnomeNoTray
from .gnome_wayland import GnomeWayland
from .i3 import I3
from .lxqt import Lxqt
from .mate import Mate
from .plasma import Plasma
from .plasma_wayland import PlasmaWayland
from .sway import Sway
from .xfce import Xfce

SHELLS = {shell.name: shell for shell in (Xfce, Lxqt, Plasma, PlasmaWayland, Gnome, GnomeNoTray, GnomeWayland, Mate, Budgie, I3, Cinnamon, Sway)}
