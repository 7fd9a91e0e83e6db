"""The two kinds of notification area, behind one interface, for tests that run the same steps
beside each: start and stop its host, find the calculator's icon there, click it, and choose
Anzeigen from the icon's menu."""


class XEmbedTray:
    name = "XEmbed (trayer)"

    def __init__(self, desktop, calculator):
        self.desktop, self.calculator = desktop, calculator

    def start(self):
        self.desktop.start_xembed_tray()

    def stop(self):
        self.desktop.stop_xembed_tray()

    def find_icon(self):
        self.calculator.wait_for_tray_icon()

    def click_icon(self, button=1):
        self.calculator.click_tray_icon(button)

    def show_from_menu(self):
        menu = self.calculator.open_tray_menu()
        self.calculator.choose_tray_menu_item(menu, 1)


class SniTray:
    name = "StatusNotifierItem"

    def __init__(self, desktop, calculator):
        self.desktop, self.calculator = desktop, calculator

    def start(self):
        self.desktop.start_sni_host()

    def stop(self):
        self.desktop.stop_sni_host()

    def find_icon(self):
        self.calculator.wait_for_sni_icon()

    def click_icon(self, button=1):
        self.calculator.click_sni_icon(button)

    def show_from_menu(self):
        self.calculator.show_from_host_menu()


KINDS = {"xembed": XEmbedTray, "sni": SniTray}
