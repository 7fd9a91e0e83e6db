#pragma once
// The Info dialog: logo, product name, version and the maker's notice, closed with OK. A dialog
// of the calculator window: modal for it, and in front of it while shown. It tells what happens
// to it by its signals; what that means for the calculator, the calculator decides.

#include "platform/frame/FormFrame.h"

class QLabel;
class OkButton;
class PictureBox;

class TForm2 : public FormFrame {
    Q_OBJECT
public:
    explicit TForm2(QWidget* calculator);

signals:
    void Shown();
    void Minimized();
    // Closed, not just minimized: by OK, Enter, its Close item or Alt+F4.
    void Closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Each control carries its name as its object name, so tests find it by that.
    PictureBox* Image1;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    OkButton* BitBtn1;

    bool ShownBefore = false;
};
