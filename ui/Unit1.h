#pragma once
// The calculator window: background picture, display box, display, memory indicator, slogan,
// web link and the keypad. It owns the calculator and turns every click and key into a call
// on it through the keypad table.

#include "CalculatorSession.h"
#include "platform/FormFrame.h"
#include "platform/Messages.h"
#include "platform/TrayIcon.h"

#include <array>
#include <string>

class QAction;
class QLabel;
class QMenu;
class TForm2;
class TImage;
class TShape;
class TSpeedButton;

// The calculator's own window-menu commands and its tray callback message.
enum : unsigned {
    SC_TOTRAY = 0xF200,
    SC_INFO = 0xF210,
    SC_EMAIL = 0xF220,
    SC_WEB = 0xF230,
    WM_TRAYICON = WM_USER + 1,
};

class TForm1 : public TFormFrame {
    Q_OBJECT
public:
    static constexpr int ClientWidth = 275;
    static constexpr int ClientHeight = 356;
    static constexpr int DisplayRightEdge = 224;

    explicit TForm1(TForm2* infoDialog = nullptr);
    ~TForm1() override;

    CalculatorSession Calculator;
    NOTIFYICONDATA IconData;

    TImage* Image1;
    TShape* Shape1;
    QLabel* Label1; // the display
    QLabel* Label2; // the web link
    QLabel* Label3; // the slogan
    QLabel* Label4; // the memory indicator
    std::array<TSpeedButton*, 25> SpeedButtons{}; // SpeedButtons[n - 1] is SpeedButton<n>
    QMenu* PopupMenu1;
    QAction* Anzeigen1;
    QAction* beenden1;

    // The Info dialog that "&Info ..." shows; until there is one, the command does nothing.
    void SetInfoDialog(TForm2* infoDialog) { infoDialog_ = infoDialog; }

    TSpeedButton* SpeedButton(int number) const { return SpeedButtons.at(static_cast<std::size_t>(number - 1)); }

    void FormCreate();
    void FormKeyPress(char key);
    void FormKeyDown(int key);
    void Label2Click();
    void Anzeigen1Click();
    void Beenden1Click();
    void FormDestroy();
    void WMTrayIcon(LPARAM mouseMessage);

    void SpeedButton1Click() { ButtonClick(1); }
    void SpeedButton2Click() { ButtonClick(2); }
    void SpeedButton3Click() { ButtonClick(3); }
    void SpeedButton4Click() { ButtonClick(4); }
    void SpeedButton5Click() { ButtonClick(5); }
    void SpeedButton6Click() { ButtonClick(6); }
    void SpeedButton7Click() { ButtonClick(7); }
    void SpeedButton8Click() { ButtonClick(8); }
    void SpeedButton9Click() { ButtonClick(9); }
    void SpeedButton10Click() { ButtonClick(10); }
    void SpeedButton11Click() { ButtonClick(11); }
    void SpeedButton12Click() { ButtonClick(12); }
    void SpeedButton13Click() { ButtonClick(13); }
    void SpeedButton14Click() { ButtonClick(14); }
    void SpeedButton15Click() { ButtonClick(15); }
    void SpeedButton16Click() { ButtonClick(16); }
    void SpeedButton17Click() { ButtonClick(17); }
    void SpeedButton18Click() { ButtonClick(18); }
    void SpeedButton19Click() { ButtonClick(19); }
    void SpeedButton20Click() { ButtonClick(20); }
    void SpeedButton21Click() { ButtonClick(21); }
    void SpeedButton22Click() { ButtonClick(22); }
    void SpeedButton23Click() { ButtonClick(23); }
    void SpeedButton24Click() { ButtonClick(24); }
    void SpeedButton25Click() { ButtonClick(25); }

    void WMSysCommand(unsigned commandWord) override;
    void WndProc(unsigned message, WPARAM wParam, LPARAM lParam) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void CreateKeypad();
    void ButtonClick(int number);
    void ShowIndicator(std::string_view text);
    void ShowDisplay(const std::string& text);
    void CopyDisplay() const;
    void PasteNumber();
    void ExtendSystemMenu();
    void FillIconData();
    void SendToTray();
    void OpenWebAddress();

    TForm2* infoDialog_;
};
