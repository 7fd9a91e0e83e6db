// The reference for the start-up benchmark: a plain Qt window of the calculator's size with the
// same 25 buttons and nothing else (no pictures, no own frame, default fonts).

#include <QApplication>
#include <QPushButton>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare Qt window"));
    window.setFixedSize(275, 356);
    const char* captions[] = {"M+", "MR", "MC", "Pi", "C", "7", "8", "9", "/", "Sqrt", "4", "5", "6",
                              "*", "%", "1", "2", "3", "-", "1/x", "0", "+/-", ",", "+", "="};
    for (int i = 0; i < 25; ++i) {
        auto* button = new QPushButton(QString::fromLatin1(captions[i]), &window);
        button->setGeometry(40 + 40 * (i % 5), 152 + 32 * (i / 5), 33, 25);
    }
    window.show();
    return application.exec();
}
