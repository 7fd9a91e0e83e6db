#pragma once
// The calculator window: background picture, display box, display, memory indicator, slogan,
// web link and the keypad. It owns the calculator and turns every click and key into a call
// on it through the keypad table; its window menu, tray icon and links are here too.

#include "CalculatorSession.h"
#include "platform/FormFrame.h"

#include <QIcon>
#include <QSystemTrayIcon>

#include <array>
#include <string>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class KeyButton;
class LinkLabel;
class PictureBox;
class TForm2;
class TrayHostWatch;

// The calculator's own window-menu commands.
enum : unsigned {
    SC_TOTRAY = 0xF200,
    SC_INFO = 0xF210,
    SC_EMAIL = 0xF220,
    SC_WEB = 0xF230,
};

class TForm1 : public FormFrame {
    Q_OBJECT
public:
    static constexpr int ClientWidth = 275;
    static constexpr int ClientHeight = 356;
    static constexpr int DisplayRightEdge = 224;

    TForm1();
    ~TForm1() override;

    CalculatorSession Calculator;

    PictureBox* Image1;
    QFrame* Shape1;
    QLabel* Label1; // the display
    LinkLabel* Label2; // the web link
    QLabel* Label3; // the slogan
    QLabel* Label4; // the memory indicator
    std::array<KeyButton*, 25> SpeedButtons{}; // SpeedButtons[n - 1] is SpeedButton<n>
    QMenu* PopupMenu1; // the tray icon's menu
    QAction* Anzeigen1;
    QAction* beenden1;
    // Made by the first "Send to Tray", with the title and icon the application had when the
    // window was created; stays until the program ends.
    QSystemTrayIcon* TrayIcon1 = nullptr;

    // The Info dialog that "&Info ..." shows; until there is one, the command does nothing.
    void SetInfoDialog(TForm2* infoDialog);
    TForm2* InfoDialog() const { return infoDialog_; }

    KeyButton* SpeedButton(int number) const { return SpeedButtons.at(static_cast<std::size_t>(number - 1)); }

    void FormCreate();
    void FormKeyPress(char key);
    void FormKeyDown(Qt::Key key);
    void WMSysCommand(unsigned command);
    void WMTrayIcon(QSystemTrayIcon::ActivationReason reason);
    void Label2Click();
    void Anzeigen1Click();
    void Beenden1Click();
    void FormDestroy();

signals:
    // The window has been drawn for the first time: work that can wait goes after this.
    void FaceShown();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void CreateKeypad();
    void ShowIndicator(std::string_view text);
    void ShowDisplay(const std::string& text);
    void CopyDisplay() const;
    void PasteNumber();
    void ExtendSystemMenu();
    void SendToTray();
    void ShowInfoDialog();
    void OpenWebAddress();

    void FinishFace();
    void Form2Shown();
    void Form2Minimized();
    void Form2Closed();

    TForm2* infoDialog_ = nullptr;
    bool faceFinished_ = false;
    QString trayTip_;
    QIcon trayIconImage_;
    TrayHostWatch* trayHostWatch_ = nullptr;
};
