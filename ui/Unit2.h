#pragma once
// The Info dialog: logo, product name, version and the maker's notice, closed with OK.

#include "platform/FormFrame.h"

class QLabel;
class TBitBtn;
class TImage;

class TForm2 : public TFormFrame {
    Q_OBJECT
public:
    static constexpr int ClientWidth = 257;
    static constexpr int ClientHeight = 236;

    TForm2();

    // Shows the dialog modally and returns how it was closed (mrOk by the OK button).
    int ShowModal();

    TImage* Image1;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    TBitBtn* BitBtn1;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool shownBefore_ = false;
};
