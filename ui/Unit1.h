#pragma once
// The calculator window. Its face (CalculatorFace) holds the background picture, the display
// box, the display, the memory indicator, the slogan, the web link and the keypad. It owns the
// calculator and turns every click and key into a call on it through the keypad table; it
// handles its window menu's commands, its links, what the tray icon (CalculatorTray) and the
// Info dialog (TForm2) tell it.

#include "CalculatorFace.h"
#include "CalculatorSession.h"
#include "FaceTexts.h"
#include "platform/frame/FormFrame.h"

#include <QSystemTrayIcon>

class CalculatorTray;
class TForm2;

// The calculator's own window-menu commands, as WMSysCommand takes them.
using Face::SC_EMAIL;
using Face::SC_INFO;
using Face::SC_TOTRAY;
using Face::SC_WEB;

class TForm1 : public FormFrame {
    Q_OBJECT
public:
    TForm1();
    ~TForm1() override;

    CalculatorSession Calculator;

    // The Info dialog that "&Info ..." shows; until there is one, the command does nothing.
    void SetInfoDialog(TForm2* infoDialog);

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
    // The controls, each carrying its name as its object name, so tests find it by that.
    CalculatorFace Face;
    // The tray icon and its menu PopupMenu1, with the title and icon the application had when
    // the window was created.
    CalculatorTray* Tray = nullptr;

    void CopyDisplay() const;
    void PasteNumber();
    void ExtendSystemMenu();
    void ShowInfoDialog();

    void Form2Shown();
    void Form2Minimized();
    void Form2Closed();

    TForm2* Form2 = nullptr;
};
