#include "platform/frame/FormFrame.h"
#include "platform/frame/TitleBar.h"
#include "platform/frame/WindowMenu.h"
#include "tests/QtWait.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {

// A form the way the program writes one: it adds its own items after the standard ones and
// records which of them was chosen.
class RecordingForm : public FormFrame {
    Q_OBJECT
public:
    explicit RecordingForm(bool minimizeBox = true)
        : FormFrame("Rechner", {200, 120}, true, minimizeBox)
    {
        WindowMenu* menu = windowMenu();
        menu->addSeparator(5);
        int position = 6;
        for (const char* text : {"&Info", "&Tastatur", "&Farben", "&Hilfe"}) {
            connect(menu->addCommand(position++, text), &QAction::triggered, this,
                    [this, text] { chosen.append(text); });
        }
    }

    QStringList chosen;
};

// The text of every item, "-" for a separator.
QStringList texts(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

QAction* itemCalled(const QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

void showActive(QWidget& window)
{
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

void closePopup()
{
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}

// ICCCM's WM_STATE values.
enum class WmState : uint32_t { None = 0, Normal = 1, Iconic = 3 };

// Plays the window manager's part of WM_STATE (ICCCM 4.1.3.1) on a connection of its own: it
// writes the state it gives a window and answers no request. Returns once the X server has it.
void reportWmState(const QWidget& window, WmState state)
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const char name[] = "WM_STATE";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, false, strlen(name), name), nullptr);
    const uint32_t data[] = {static_cast<uint32_t>(state), XCB_WINDOW_NONE};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()), atom->atom,
                        atom->atom, 32, 2, data);
    free(atom);
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr)); // a round trip
    xcb_disconnect(connection);
}

} // namespace

class FormFrameTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { closePopup(); }

    void geometry_data();
    void geometry();
    void standardMenu();
    void addCommandAtPosition_data();
    void addCommandAtPosition();
    void menuStates_data();
    void menuStates();
    void itemsAct_data();
    void itemsAct();
    void escapeDoesNothing();
    void menuOpens_data();
    void menuOpens();
    void mnemonicChoosesItem_data();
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
    const QSize outer(client.width() + 2 * border, client.height() + FormFrame::titleBarHeight + 2 * border);
    QCOMPARE(frame.clientArea()->size(), client);
    QCOMPARE(frame.clientArea()->pos(), QPoint(border, border + FormFrame::titleBarHeight));
    QCOMPARE(frame.size(), outer);
    QCOMPARE(frame.minimumSize(), outer);
    QCOMPARE(frame.maximumSize(), outer);
    QCOMPARE(frame.windowHandle()->geometry().size(), outer);
    QVERIFY(frame.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(frame.windowFlags().testFlag(Qt::WindowStaysOnTopHint), stayOnTop);
    QCOMPARE(frame.titleBar()->minimizeButton() != nullptr, minimizeBox);
    QCOMPARE(frame.windowTitle(), QString("Rechner"));
    QCOMPARE(frame.caption(), QString("Rechner"));
}

void FormFrameTest::standardMenu()
{
    FormFrame frame("Rechner", {100, 100}, false, true);
    const WindowMenu* menu = frame.windowMenu();

    const struct {
        const char* text; // nullptr: a separator
        QAction* item;
        bool enabled;
    } expected[] = {
        {"&Wiederherstellen", menu->restoreAction(), false},
        {"&Verschieben", menu->moveAction(), true},
        {"&Größe ändern", menu->sizeAction(), false},
        {"Mi&nimieren", menu->minimizeAction(), true},
        {"Ma&ximieren", menu->maximizeAction(), false},
        {nullptr, nullptr, true},
        {"&Schließen\tAlt+F4", menu->closeAction(), true},
    };
    const QList<QAction*> items = menu->actions();
    QCOMPARE(items.size(), qsizetype(std::size(expected)));
    for (qsizetype i = 0; i < items.size(); ++i) {
        const auto& want = expected[i];
        QCOMPARE(items[i]->isSeparator(), want.text == nullptr);
        if (!want.text)
            continue;
        QCOMPARE(items[i], want.item);
        QCOMPARE(items[i]->text(), QString::fromUtf8(want.text));
        QCOMPARE(items[i]->isEnabled(), want.enabled);
    }
}

void FormFrameTest::addCommandAtPosition_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QStringList>("texts");

    // Every row adds "&Neu" to the form's menu.
    const QStringList standard{"&Wiederherstellen", "&Verschieben", "&Größe ändern", "Mi&nimieren", "Ma&ximieren"};
    const QStringList own{"-", "&Info", "&Tastatur", "&Farben", "&Hilfe", "-"};
    const QString close = QStringLiteral("&Schließen\tAlt+F4");
    QTest::newRow("at the top") << 0 << QStringList{"&Neu"} + standard + own + QStringList{close};
    QTest::newRow("before Close") << 11 << standard + own + QStringList{"&Neu", close};
    QTest::newRow("just past the end") << 12 << standard + own + QStringList{close, "&Neu"};
    QTest::newRow("-1 appends") << -1 << standard + own + QStringList{close, "&Neu"};
}

void FormFrameTest::addCommandAtPosition()
{
    QFETCH(int, position);
    QFETCH(QStringList, texts);

    RecordingForm form;
    form.windowMenu()->addCommand(position, "&Neu");
    QCOMPARE(::texts(form.windowMenu()), texts);
}

// Restore and Minimize follow the state the window manager reports, not what was asked of it;
// with no window manager there is only what was asked.
void FormFrameTest::menuStates_data()
{
    QTest::addColumn<bool>("minimizeBox");
    QTest::addColumn<WmState>("taken"); // WM_STATE when the window manager took the window in
    QTest::addColumn<bool>("minimized"); // minimize asked for
    QTest::addColumn<WmState>("reported"); // WM_STATE after that
    QTest::addColumn<QStringList>("enabled");

    const QStringList own{"&Info", "&Tastatur", "&Farben", "&Hilfe"};
    const QString move = QStringLiteral("&Verschieben"), close = QStringLiteral("&Schließen\tAlt+F4");
    const QStringList normal = QStringList{move, "Mi&nimieren"} + own + QStringList{close};
    const QStringList iconic = QStringList{"&Wiederherstellen", move} + own + QStringList{close};
    QTest::newRow("normal") << true << WmState::None << false << WmState::None << normal;
    QTest::newRow("minimized, no window manager") << true << WmState::None << true << WmState::None << iconic;
    QTest::newRow("minimized by the window manager") << true << WmState::Normal << true << WmState::Iconic << iconic;
    // As i3 and sway do: they have no minimize and leave the window shown, saying nothing.
    QTest::newRow("minimize refused") << true << WmState::Normal << true << WmState::None << normal;
    QTest::newRow("no minimize box") << false << WmState::None << false << WmState::None
                                     << QStringList{move} + own + QStringList{close};
}

void FormFrameTest::menuStates()
{
    QFETCH(bool, minimizeBox);
    QFETCH(WmState, taken);
    QFETCH(bool, minimized);
    QFETCH(WmState, reported);
    QFETCH(QStringList, enabled);

    RecordingForm form(minimizeBox);
    if (taken != WmState::None)
        reportWmState(form, taken); // before the map, so Qt has heard it once the window is shown
    showActive(form);
    if (minimized)
        form.showMinimized();
    if (reported != WmState::None)
        reportWmState(form, reported);
    form.showWindowMenu();

    QStringList actual;
    for (const QAction* item : form.windowMenu()->actions()) {
        if (!item->isSeparator() && item->isEnabled())
            actual.append(item->text());
    }
    QCOMPARE(actual, enabled);
}

// Each item, box and key does its own thing and nothing else: the standard ones act on the
// window and never reach the form, the form's own items reach only the form.
void FormFrameTest::itemsAct_data()
{
    QTest::addColumn<QString>("via"); // an item's text, or a box or key
    QTest::addColumn<bool>("startMinimized");
    QTest::addColumn<bool>("minimized");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QStringList>("chosen"); // what the form heard

    QTest::newRow("Minimize") << "Mi&nimieren" << false << true << true << QStringList();
    QTest::newRow("minimize box") << "minimize box" << false << true << true << QStringList();
    QTest::newRow("Restore") << "&Wiederherstellen" << true << false << true << QStringList();
    QTest::newRow("Close") << "&Schließen\tAlt+F4" << false << false << false << QStringList();
    QTest::newRow("close box") << "close box" << false << false << false << QStringList();
    QTest::newRow("Alt+F4") << "Alt+F4" << false << false << false << QStringList();
    QTest::newRow("own item") << "&Farben" << false << false << true << QStringList{"&Farben"};
    QTest::newRow("own item, minimized") << "&Info" << true << true << true << QStringList{"&Info"};
}

void FormFrameTest::itemsAct()
{
    QFETCH(QString, via);
    QFETCH(bool, startMinimized);
    QFETCH(bool, minimized);
    QFETCH(bool, visible);
    QFETCH(QStringList, chosen);

    RecordingForm form;
    showActive(form);
    if (startMinimized)
        form.showMinimized();
    QVERIFY(form.isMinimized() == startMinimized);
    if (via == "minimize box")
        QTest::mouseClick(form.titleBar()->minimizeButton(), Qt::LeftButton);
    else if (via == "close box")
        QTest::mouseClick(form.titleBar()->closeButton(), Qt::LeftButton);
    else if (via == "Alt+F4")
        QTest::keyClick(&form, Qt::Key_F4, Qt::AltModifier);
    else {
        form.windowMenu()->updateStates(form.isMinimized(), true);
        QAction* item = itemCalled(form.windowMenu(), via);
        QVERIFY(item);
        QVERIFY(item->isEnabled());
        item->trigger();
    }

    QCOMPARE(form.isMinimized(), minimized);
    QCOMPARE(form.isVisible(), visible);
    QCOMPARE(form.chosen, chosen);
}

void FormFrameTest::escapeDoesNothing()
{
    RecordingForm form;
    showActive(form);
    QTest::keyClick(&form, Qt::Key_Escape);
    QVERIFY(form.isVisible());
    QVERIFY(form.chosen.isEmpty());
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

    WAIT_COMPARE(QApplication::activePopupWidget(), form.windowMenu());
    QCOMPARE(form.windowMenu()->pos(), form.clientArea()->mapToGlobal(QPoint(0, 0)));
    QVERIFY(form.chosen.isEmpty());
}

// From the keyboard, as a user chooses: the menu opened by Alt+Space, then an underlined
// letter. The grey items cannot be chosen so either.
void FormFrameTest::mnemonicChoosesItem_data()
{
    QTest::addColumn<QChar>("letter");
    QTest::addColumn<bool>("minimized");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QStringList>("chosen");

    QTest::newRow("Mi&nimieren") << QChar('n') << true << true << QStringList();
    QTest::newRow("&Schließen") << QChar('s') << false << false << QStringList();
    QTest::newRow("&Tastatur") << QChar('t') << false << true << QStringList{"&Tastatur"};
    QTest::newRow("&Größe ändern, grey") << QChar('g') << false << true << QStringList();
    QTest::newRow("Ma&ximieren, grey") << QChar('x') << false << true << QStringList();
}

void FormFrameTest::mnemonicChoosesItem()
{
    QFETCH(QChar, letter);
    QFETCH(bool, minimized);
    QFETCH(bool, visible);
    QFETCH(QStringList, chosen);

    RecordingForm form;
    showActive(form);
    QTest::keyClick(&form, Qt::Key_Space, Qt::AltModifier);
    QMenu* menu = form.windowMenu();
    WAIT_COMPARE(QApplication::activePopupWidget(), menu);

    QTest::keyClick(menu, letter.toLatin1());
    QCOMPARE(form.isMinimized(), minimized);
    QCOMPARE(form.isVisible(), visible);
    QCOMPARE(form.chosen, chosen);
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
    WAIT_COMPARE(form.windowHandle()->position(), start + QPoint(70, 35));
}

void FormFrameTest::keyboardMove_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QPoint>("moved");

    const int ctrl = int(Qt::ControlModifier);
    QTest::newRow("arrows, Enter") << QList<int>{Qt::Key_Right, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}
                                   << QPoint(8, 16);
    QTest::newRow("fine steps") << QList<int>{ctrl | Qt::Key_Left, ctrl | Qt::Key_Up, Qt::Key_Return}
                                << QPoint(-1, -1);
    QTest::newRow("Escape goes back") << QList<int>{Qt::Key_Right, Qt::Key_Up, Qt::Key_Escape} << QPoint(0, 0);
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
    form.windowMenu()->moveAction()->trigger();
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
    WAIT_COMPARE(QCursor::pos(), start + QPoint(60, 60));
    form.windowMenu()->moveAction()->trigger();

    // Real pointer motion with no button held, as after choosing the item.
    QCursor::setPos(start + QPoint(90, 80));
    WAIT_COMPARE(form.pos(), start + QPoint(30, 20));
    QTest::mouseClick(&form, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(QWidget::mouseGrabber(), nullptr);
}

QTEST_MAIN(FormFrameTest)
#include "FormFrameTest.moc"
