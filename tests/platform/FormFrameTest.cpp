#include "platform/FormFrame.h"
#include "platform/TitleBar.h"
#include "platform/WindowMenu.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace {

// A form the way the program writes one: it inserts its own items and
// records every command it is handed, with the window's state at that
// moment, so the tests see whether the frame acted before or after it.
class RecordingForm : public FormFrame {
public:
    struct Call {
        unsigned command;
        bool minimized;
        bool visible;
    };

    explicit RecordingForm(bool minimizeBox = true)
        : FormFrame("Rechner", {200, 120}, true, minimizeBox)
    {
        WindowMenu* menu = windowMenu();
        menu->addSeparator(5);
        menu->addCommand(6, 0xF200, "&Info");
        menu->addCommand(7, 0xF210, "&Tastatur");
        menu->addCommand(8, 0xF220, "&Farben");
        menu->addCommand(9, 0xF230, "&Hilfe");
        connect(this, &FormFrame::systemCommand, this,
                [this](unsigned id) { calls.append({id, isMinimized(), isVisible()}); });
    }

    QList<Call> calls;
};

// The command of every item, 0 for a separator.
QList<unsigned> ids(const WindowMenu* menu)
{
    QList<unsigned> ids;
    for (const QAction* action : menu->actions())
        ids.append(WindowMenu::commandOf(action));
    return ids;
}

// Waits for exposure first, since a window not yet on screen cannot become active. Key tests need
// the active window because shortcuts and focus depend on it.
void showActive(QWidget& window)
{
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

// Having no popup open is the usual case and is not an error.
void closePopup()
{
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}

} // namespace

class FormFrameTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function and each data row, also after a failed one, so
    // an open menu cannot swallow the input of the next.
    void cleanup() { closePopup(); }

    void geometry_data();
    void geometry();
    void standardMenu();
    void addCommandAtPosition_data();
    void addCommandAtPosition();
    void menuStates_data();
    void menuStates();
    void commandsReachForm_data();
    void commandsReachForm();
    void escapeDoesNothing();
    void menuOpens_data();
    void menuOpens();
    void mnemonicChoosesItem();
    void titleBarDragWithoutWindowManager();
    void keyboardMove_data();
    void keyboardMove();
    void moveFollowsMouse();
};

void FormFrameTest::geometry_data()
{
    QTest::addColumn<QSize>("client");
    QTest::addColumn<bool>("stayOnTop");
    QTest::addColumn<bool>("minimizeBox");

    QTest::newRow("main window") << QSize(256, 300) << true << true;
    QTest::newRow("small dialog") << QSize(120, 40) << false << false;
}

void FormFrameTest::geometry()
{
    QFETCH(QSize, client);
    QFETCH(bool, stayOnTop);
    QFETCH(bool, minimizeBox);

    FormFrame frame("Rechner", client, stayOnTop, minimizeBox);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));

    constexpr int border = FormFrame::borderWidth;
    // The border counts on both sides, the title bar only in the height.
    const QSize outer(client.width() + 2 * border, client.height() + FormFrame::titleBarHeight + 2 * border);
    QCOMPARE(frame.clientArea()->size(), client);
    QCOMPARE(frame.clientArea()->pos(), QPoint(border, border + FormFrame::titleBarHeight));
    QCOMPARE(frame.size(), outer);
    // Equal minimum and maximum sizes are what keep the user from resizing the frame.
    QCOMPARE(frame.minimumSize(), outer);
    QCOMPARE(frame.maximumSize(), outer);
    // The native window is checked as well, since the widget's size alone does not show what the
    // platform window got.
    QCOMPARE(frame.windowHandle()->geometry().size(), outer);
    QVERIFY(frame.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(frame.windowFlags().testFlag(Qt::WindowStaysOnTopHint), stayOnTop);
    // A frame made without the minimize box has a null button, so callers must know which kind
    // they hold.
    QCOMPARE(frame.titleBar()->minimizeButton() != nullptr, minimizeBox);
    QCOMPARE(frame.windowTitle(), QString("Rechner"));
    QCOMPARE(frame.caption(), QString("Rechner"));
}

void FormFrameTest::standardMenu()
{
    FormFrame frame("Rechner", {100, 100}, false, true);

    struct Expected {
        const char* text;
        unsigned id;
        bool enabled;
    };
    const Expected expected[] = {
        {"&Wiederherstellen", WindowMenu::Restore, false},
        {"&Verschieben", WindowMenu::Move, true},
        {"&Größe ändern", WindowMenu::Size, false},
        {"Mi&nimieren", WindowMenu::Minimize, true},
        {"Ma&ximieren", WindowMenu::Maximize, false},
        {nullptr, 0, true},
        {"&Schließen\tAlt+F4", WindowMenu::Close, true},
    };
    const QList<QAction*> items = frame.windowMenu()->actions();
    QCOMPARE(items.size(), int(std::size(expected)));
    for (int i = 0; i < items.size(); ++i) {
        const Expected& want = expected[i];
        QCOMPARE(items[i]->isSeparator(), want.text == nullptr);
        if (items[i]->isSeparator())
            continue;
        QCOMPARE(items[i]->text(), QString::fromUtf8(want.text));
        QCOMPARE(WindowMenu::commandOf(items[i]), want.id);
        QCOMPARE(items[i]->isEnabled(), want.enabled);
    }
}

void FormFrameTest::addCommandAtPosition_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QList<unsigned>>("ids");

    // Every row adds 0xF300 to the form's menu (0 = separator).
    const unsigned custom = 0xF300;
    const unsigned restore = WindowMenu::Restore, move = WindowMenu::Move, size = WindowMenu::Size,
                   minimize = WindowMenu::Minimize, maximize = WindowMenu::Maximize, close = WindowMenu::Close;
    QTest::newRow("at the top") << 0
                                << QList<unsigned>{custom, restore, move, size, minimize, maximize,
                                                   0, 0xF200, 0xF210, 0xF220, 0xF230, 0, close};
    QTest::newRow("before Close") << 11
                                  << QList<unsigned>{restore, move, size, minimize, maximize,
                                                     0, 0xF200, 0xF210, 0xF220, 0xF230, 0, custom, close};
    QTest::newRow("just past the end") << 12
                                       << QList<unsigned>{restore, move, size, minimize, maximize,
                                                          0, 0xF200, 0xF210, 0xF220, 0xF230, 0, close, custom};
    QTest::newRow("-1 appends") << -1
                                << QList<unsigned>{restore, move, size, minimize, maximize,
                                                   0, 0xF200, 0xF210, 0xF220, 0xF230, 0, close, custom};
}

void FormFrameTest::addCommandAtPosition()
{
    QFETCH(int, position);
    QFETCH(QList<unsigned>, ids);

    RecordingForm form;
    form.windowMenu()->addCommand(position, 0xF300, "&Neu");
    QCOMPARE(::ids(form.windowMenu()), ids);
}

void FormFrameTest::menuStates_data()
{
    QTest::addColumn<bool>("minimizeBox");
    QTest::addColumn<bool>("minimized");
    QTest::addColumn<QList<unsigned>>("enabled");

    const QList<unsigned> own{0xF200, 0xF210, 0xF220, 0xF230};
    const unsigned move = WindowMenu::Move, close = WindowMenu::Close;
    QTest::newRow("normal") << true << false << QList<unsigned>{move, WindowMenu::Minimize, close} + own;
    QTest::newRow("minimized") << true << true << QList<unsigned>{WindowMenu::Restore, move, close} + own;
    QTest::newRow("no minimize box") << false << false << QList<unsigned>{move, close} + own;
}

void FormFrameTest::menuStates()
{
    QFETCH(bool, minimizeBox);
    QFETCH(bool, minimized);
    QFETCH(QList<unsigned>, enabled);

    RecordingForm form(minimizeBox);
    showActive(form);
    if (minimized)
        form.showMinimized();
    form.showWindowMenu();

    QList<unsigned> actual;
    for (const QAction* item : form.windowMenu()->actions()) {
        if (!item->isSeparator() && item->isEnabled())
            actual.append(WindowMenu::commandOf(item));
    }
    std::sort(actual.begin(), actual.end());
    std::sort(enabled.begin(), enabled.end());
    QCOMPARE(actual, enabled);
}

void FormFrameTest::commandsReachForm_data()
{
    QTest::addColumn<int>("via");
    QTest::addColumn<unsigned>("command");
    QTest::addColumn<bool>("minimized"); // as the form sees the window
    QTest::addColumn<bool>("visible");

    enum { Menu, MinimizeBox, CloseBox, AltF4 };
    QTest::newRow("menu: minimize") << int(Menu) << unsigned(WindowMenu::Minimize) << true << true;
    QTest::newRow("minimize box") << int(MinimizeBox) << unsigned(WindowMenu::Minimize) << true << true;
    QTest::newRow("menu: close") << int(Menu) << unsigned(WindowMenu::Close) << false << false;
    QTest::newRow("close box") << int(CloseBox) << unsigned(WindowMenu::Close) << false << false;
    QTest::newRow("Alt+F4") << int(AltF4) << unsigned(WindowMenu::Close) << false << false;
    QTest::newRow("menu: own item") << int(Menu) << 0xF220u << false << true;
}

void FormFrameTest::commandsReachForm()
{
    QFETCH(int, via);
    QFETCH(unsigned, command);
    QFETCH(bool, minimized);
    QFETCH(bool, visible);

    RecordingForm form;
    showActive(form);
    switch (via) {
    case 0: form.windowMenu()->action(command)->trigger(); break;
    case 1: QTest::mouseClick(form.titleBar()->minimizeButton(), Qt::LeftButton); break;
    case 2: QTest::mouseClick(form.titleBar()->closeButton(), Qt::LeftButton); break;
    case 3: QTest::keyClick(&form, Qt::Key_F4, Qt::AltModifier); break;
    }

    QCOMPARE(form.calls.size(), 1);
    QCOMPARE(form.calls[0].command, command);
    QCOMPARE(form.calls[0].minimized, minimized);
    QCOMPARE(form.calls[0].visible, visible);
}

void FormFrameTest::escapeDoesNothing()
{
    RecordingForm form;
    showActive(form);
    QTest::keyClick(&form, Qt::Key_Escape);
    QVERIFY(form.isVisible());
    QVERIFY(form.calls.isEmpty());
}

void FormFrameTest::menuOpens_data()
{
    QTest::addColumn<QKeyCombination>("key"); // none: a click on the icon

    QTest::newRow("Alt+Space") << (Qt::ALT | Qt::Key_Space);
    QTest::newRow("Menu key") << QKeyCombination(Qt::Key_Menu);
    QTest::newRow("Shift+F10") << (Qt::SHIFT | Qt::Key_F10);
    QTest::newRow("click on the icon") << QKeyCombination();
}

// Under the icon, whichever way it was asked for, also from a button that has the focus.
void FormFrameTest::menuOpens()
{
    QFETCH(QKeyCombination, key);

    RecordingForm form;
    auto* button = new QPushButton("7", form.clientArea());
    showActive(form);
    button->setFocus();
    if (key.key() != Qt::Key_unknown)
        QTest::keyClick(button, key.key(), key.keyboardModifiers());
    else
        QTest::mouseClick(form.titleBar()->iconButton(), Qt::LeftButton);

    QTRY_COMPARE(QApplication::activePopupWidget(), form.windowMenu());
    QCOMPARE(form.windowMenu()->pos(), form.clientArea()->mapToGlobal(QPoint(0, 0)));
    QVERIFY(form.calls.isEmpty());
}

void FormFrameTest::mnemonicChoosesItem()
{
    RecordingForm form;
    showActive(form);
    QTest::keyClick(&form, Qt::Key_Space, Qt::AltModifier);
    QMenu* menu = form.windowMenu();
    QTRY_COMPARE(QApplication::activePopupWidget(), menu);

    QTest::keyClick(menu, Qt::Key_N); // Mi&nimieren
    QCOMPARE(form.calls.size(), 1);
    QCOMPARE(form.calls[0].command, unsigned(WindowMenu::Minimize));
    QVERIFY(form.isMinimized());
}

void FormFrameTest::titleBarDragWithoutWindowManager()
{
    RecordingForm form;
    form.move(100, 100);
    showActive(form);
    const QPoint start = form.pos();
    QWidget* bar = form.titleBar();
    const QPoint grip(bar->width() / 2, bar->height() / 2);

    QTest::mousePress(bar, Qt::LeftButton, {}, grip);
    QTest::mouseMove(bar, grip + QPoint(20, 5));
    QTest::mouseMove(bar, grip + QPoint(50, 30)); // relative to where the bar is now
    QTest::mouseRelease(bar, Qt::LeftButton, {}, grip + QPoint(50, 30));

    QCOMPARE(form.pos(), start + QPoint(70, 35));
    QTRY_COMPARE(form.windowHandle()->position(), start + QPoint(70, 35));
}

void FormFrameTest::keyboardMove_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QPoint>("moved");

    // Key and modifier share one int, as Qt keeps the modifier bits apart from the key code;
    // keyboardMove() splits them again with KeyboardModifierMask.
    const int ctrl = int(Qt::ControlModifier);
    // An arrow moves by 8 pixels: one Right and two Downs give (8, 16). With Ctrl the step is 1
    // pixel.
    QTest::newRow("arrows, Enter") << QList<int>{Qt::Key_Right, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}
                                   << QPoint(8, 16);
    QTest::newRow("fine steps") << QList<int>{ctrl | Qt::Key_Left, ctrl | Qt::Key_Up, Qt::Key_Return}
                                << QPoint(-1, -1);
    // Right and Up have moved the form by (8, -8) when Escape puts it back to where the move
    // began.
    QTest::newRow("Escape goes back") << QList<int>{Qt::Key_Right, Qt::Key_Up, Qt::Key_Escape} << QPoint(0, 0);
    // Enter has ended the move, so the arrow after it must no longer shift the form.
    QTest::newRow("keys after Enter") << QList<int>{Qt::Key_Return, Qt::Key_Right} << QPoint(0, 0);
}

void FormFrameTest::keyboardMove()
{
    QFETCH(QList<int>, keys);
    QFETCH(QPoint, moved);

    RecordingForm form;
    form.move(200, 200);
    showActive(form);
    const QPoint start = form.pos();
    form.windowMenu()->action(WindowMenu::Move)->trigger();
    for (int key : keys) {
        QTest::keyClick(&form, Qt::Key(key & ~Qt::KeyboardModifierMask),
                        Qt::KeyboardModifiers(key & Qt::KeyboardModifierMask));
    }
    QCOMPARE(form.pos(), start + moved);
    QCOMPARE(QWidget::mouseGrabber(), nullptr); // the move has ended
}

void FormFrameTest::moveFollowsMouse()
{
    RecordingForm form;
    form.move(200, 200);
    showActive(form);
    const QPoint start = form.pos();
    QCursor::setPos(start + QPoint(60, 60));
    QTRY_COMPARE(QCursor::pos(), start + QPoint(60, 60));
    form.windowMenu()->action(WindowMenu::Move)->trigger();

    // Real pointer motion with no button held, as after choosing the item.
    QCursor::setPos(start + QPoint(90, 80));
    QTRY_COMPARE(form.pos(), start + QPoint(30, 20));
    QTest::mouseClick(&form, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(QWidget::mouseGrabber(), nullptr);
}

QTEST_MAIN(FormFrameTest)
#include "FormFrameTest.moc"
