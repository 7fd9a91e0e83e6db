#pragma once
// The calculator window: background picture, display box, display, memory indicator, slogan,
// web link and the keypad. It owns the calculator and turns every click and key into a call
// on it through the keypad table; it handles its window menu's commands, its links, what the
// tray icon (CalculatorTray) and the Info dialog (TForm2) tell it.

#include "CalculatorSession.h"
#include "platform/FormFrame.h"

#include <QSystemTrayIcon>

#include <array>
#include <string>

class CalculatorTray;
class QFrame;
class QLabel;
class KeyButton;
class LinkLabel;
class PictureBox;
class TForm2;

// The calculator's own window-menu commands, as WMSysCommand takes them.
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

    // The Info dialog that "&Info ..." shows; until there is one, the command does nothing.
    void SetInfoDialog(TForm2* infoDialog);

    KeyButton* SpeedButton(int number) const { return SpeedButtons.at(static_cast<std::size_t>(number - 1)); }

    void FormCreate();
    void FormKeyPress(char key);
    void FormKeyDown(Qt::Key key);
    // A command of the window menu's own items (SC_INFO and the rest); the frame handles the
    // standard items itself.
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
    // Each control carries its name as its object name, so tests find it by that.
    PictureBox* Image1;
    QFrame* Shape1;
    QLabel* Label1; // the display
    LinkLabel* Label2; // the web link
    QLabel* Label3; // the slogan
    QLabel* Label4; // the memory indicator
    std::array<KeyButton*, 25> SpeedButtons{}; // SpeedButtons[n - 1] is SpeedButton<n>
    // The tray icon and its menu PopupMenu1, with the title and icon the application had when
    // the window was created.
    CalculatorTray* Tray = nullptr;

    void CreateControls();
    void CreateKeypad();
    void ShowIndicator(std::string_view text);
    void ShowDisplay(const std::string& text);
    void CopyDisplay() const;
    void PasteNumber();
    void ExtendSystemMenu();
    void ShowInfoDialog();

    void FinishFace();
    void Form2Shown();
    void Form2Minimized();
    void Form2Closed();

    TForm2* Form2 = nullptr;
    bool FaceFinished = false;
};
