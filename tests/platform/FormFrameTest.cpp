#include "platform/FormFrame.h"
#include "platform/SystemMenu.h"
#include "platform/TitleBar.h"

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
class TRecordingForm : public TFormFrame {
public:
    struct TCall {
        unsigned command;
        bool minimized;
        bool visible;
    };

    explicit TRecordingForm(bool minimizeBox = true)
        : TFormFrame("Rechner", 200, 120, true, minimizeBox)
    {
        HMENU menu = GetSystemMenu(this, false);
        InsertMenu(menu, 5, MF_BYPOSITION | MF_SEPARATOR, 0, {});
        InsertMenu(menu, 6, MF_BYPOSITION | MF_STRING, 0xF200, "&Info");
        InsertMenu(menu, 7, MF_BYPOSITION | MF_STRING, 0xF210, "&Tastatur");
        InsertMenu(menu, 8, MF_BYPOSITION | MF_STRING, 0xF220, "&Farben");
        InsertMenu(menu, 9, MF_BYPOSITION | MF_STRING, 0xF230, "&Hilfe");
    }

    QList<TCall> calls;

protected:
    void WMSysCommand(unsigned commandWord) override
    {
        calls.append({commandWord, isMinimized(), isVisible()});
    }
};

QList<unsigned> Ids(const TSystemMenu* menu)
{
    QList<unsigned> ids;
    for (const TSystemMenuItem& item : menu->Items())
        ids.append(item.separator ? 0u : item.id);
    return ids;
}

QAction* ActionFor(TFormFrame& frame, unsigned id)
{
    const QList<TSystemMenuItem> items = frame.SystemMenu()->Items();
    for (int i = 0; i < items.size(); ++i) {
        if (!items[i].separator && items[i].id == id)
            return frame.SystemMenu()->Menu()->actions().at(i);
    }
    return nullptr;
}

void ShowActive(QWidget& window)
{
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

void ClosePopup()
{
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}

} // namespace

class TestFormFrame : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { ClosePopup(); }

    void Geometry_data();
    void Geometry();
    void StandardMenu();
    void InsertMenuOrder_data();
    void InsertMenuOrder();
    void GetSystemMenuRevert();
    void MenuStates_data();
    void MenuStates();
    void CommandsReachForm_data();
    void CommandsReachForm();
    void EscapeDoesNothing();
    void MenuOpens_data();
    void MenuOpens();
    void MnemonicChoosesItem();
    void TitleBarDragWithoutWindowManager();
    void KeyboardMove_data();
    void KeyboardMove();
    void MoveFollowsMouse();
};

void TestFormFrame::Geometry_data()
{
    QTest::addColumn<QSize>("client");
    QTest::addColumn<bool>("stayOnTop");
    QTest::addColumn<bool>("minimizeBox");

    QTest::newRow("main window") << QSize(256, 300) << true << true;
    QTest::newRow("small dialog") << QSize(120, 40) << false << false;
}

void TestFormFrame::Geometry()
{
    QFETCH(QSize, client);
    QFETCH(bool, stayOnTop);
    QFETCH(bool, minimizeBox);

    TFormFrame frame("Rechner", client.width(), client.height(), stayOnTop, minimizeBox);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));

    constexpr int border = TFormFrame::BorderWidth;
    const QSize outer(client.width() + 2 * border, client.height() + TFormFrame::TitleBarHeight + 2 * border);
    QCOMPARE(frame.ClientArea()->size(), client);
    QCOMPARE(frame.ClientArea()->pos(), QPoint(border, border + TFormFrame::TitleBarHeight));
    QCOMPARE(frame.size(), outer);
    QCOMPARE(frame.minimumSize(), outer);
    QCOMPARE(frame.maximumSize(), outer);
    QCOMPARE(frame.windowHandle()->geometry().size(), outer);
    QVERIFY(frame.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(frame.windowFlags().testFlag(Qt::WindowStaysOnTopHint), stayOnTop);
    QCOMPARE(frame.TitleBar()->MinimizeButton() != nullptr, minimizeBox);
    QCOMPARE(frame.windowTitle(), QString("Rechner"));
}

void TestFormFrame::StandardMenu()
{
    TFormFrame frame("Rechner", 100, 100, false, true);

    struct TExpected {
        const char* text;
        unsigned id;
        bool enabled;
    };
    const TExpected expected[] = {
        {"&Wiederherstellen", SC_RESTORE, false},
        {"&Verschieben", SC_MOVE, true},
        {"&Größe ändern", SC_SIZE, false},
        {"Mi&nimieren", SC_MINIMIZE, true},
        {"Ma&ximieren", SC_MAXIMIZE, false},
        {nullptr, 0, true},
        {"&Schließen\tAlt+F4", SC_CLOSE, true},
    };
    const QList<TSystemMenuItem> items = GetSystemMenu(&frame, false)->Items();
    QCOMPARE(items.size(), int(std::size(expected)));
    for (int i = 0; i < items.size(); ++i) {
        const TExpected& want = expected[i];
        QCOMPARE(items[i].separator, want.text == nullptr);
        if (items[i].separator)
            continue;
        QCOMPARE(items[i].text, QString::fromUtf8(want.text));
        QCOMPARE(items[i].id, want.id);
        QCOMPARE(items[i].enabled, want.enabled);
    }
}

void TestFormFrame::InsertMenuOrder_data()
{
    QTest::addColumn<unsigned>("position");
    QTest::addColumn<unsigned>("flags");
    QTest::addColumn<bool>("inserted");
    QTest::addColumn<QList<unsigned>>("ids");

    // Every row inserts 0xF300 into the form's menu (0 = separator).
    const unsigned custom = 0xF300;
    QTest::newRow("at the top") << 0u << unsigned(MF_BYPOSITION) << true
                                << QList<unsigned>{custom, SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE,
                                                   0, 0xF200, 0xF210, 0xF220, 0xF230, 0, SC_CLOSE};
    QTest::newRow("before Close") << 11u << unsigned(MF_BYPOSITION) << true
                                  << QList<unsigned>{SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE,
                                                     0, 0xF200, 0xF210, 0xF220, 0xF230, 0, custom, SC_CLOSE};
    QTest::newRow("just past the end") << 12u << unsigned(MF_BYPOSITION) << true
                                       << QList<unsigned>{SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE,
                                                          0, 0xF200, 0xF210, 0xF220, 0xF230, 0, SC_CLOSE, custom};
    QTest::newRow("-1 appends") << ~0u << unsigned(MF_BYPOSITION) << true
                                << QList<unsigned>{SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE,
                                                   0, 0xF200, 0xF210, 0xF220, 0xF230, 0, SC_CLOSE, custom};
    QTest::newRow("by command before Move") << unsigned(SC_MOVE) << unsigned(MF_BYCOMMAND) << true
                                            << QList<unsigned>{SC_RESTORE, custom, SC_MOVE, SC_SIZE, SC_MINIMIZE,
                                                               SC_MAXIMIZE, 0, 0xF200, 0xF210, 0xF220, 0xF230, 0,
                                                               SC_CLOSE};
    QTest::newRow("by unknown command") << 0x1234u << unsigned(MF_BYCOMMAND) << false
                                        << QList<unsigned>{SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE,
                                                           0, 0xF200, 0xF210, 0xF220, 0xF230, 0, SC_CLOSE};
}

void TestFormFrame::InsertMenuOrder()
{
    QFETCH(unsigned, position);
    QFETCH(unsigned, flags);
    QFETCH(bool, inserted);
    QFETCH(QList<unsigned>, ids);

    TRecordingForm form;
    HMENU menu = GetSystemMenu(&form, false);
    QCOMPARE(InsertMenu(menu, position, flags | MF_STRING, 0xF300, "&Neu"), inserted);
    QCOMPARE(Ids(menu), ids);
}

void TestFormFrame::GetSystemMenuRevert()
{
    TRecordingForm form;
    HMENU menu = GetSystemMenu(&form, false);
    QCOMPARE(GetSystemMenu(&form, false), menu);
    QVERIFY(!InsertMenu(nullptr, 0, MF_BYPOSITION, 0xF300, "&Neu"));

    QCOMPARE(GetSystemMenu(&form, true), nullptr);
    QCOMPARE(Ids(menu), (QList<unsigned>{SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, 0, SC_CLOSE}));
}

void TestFormFrame::MenuStates_data()
{
    QTest::addColumn<bool>("minimizeBox");
    QTest::addColumn<bool>("minimized");
    QTest::addColumn<QList<unsigned>>("enabled");

    const QList<unsigned> own{0xF200, 0xF210, 0xF220, 0xF230};
    QTest::newRow("normal") << true << false << QList<unsigned>{SC_MOVE, SC_MINIMIZE, SC_CLOSE} + own;
    QTest::newRow("minimized") << true << true << QList<unsigned>{SC_RESTORE, SC_MOVE, SC_CLOSE} + own;
    QTest::newRow("no minimize box") << false << false << QList<unsigned>{SC_MOVE, SC_CLOSE} + own;
}

void TestFormFrame::MenuStates()
{
    QFETCH(bool, minimizeBox);
    QFETCH(bool, minimized);
    QFETCH(QList<unsigned>, enabled);

    TRecordingForm form(minimizeBox);
    ShowActive(form);
    if (minimized)
        form.showMinimized();
    form.ShowSystemMenu();

    QList<unsigned> actual;
    for (const TSystemMenuItem& item : form.SystemMenu()->Items()) {
        if (!item.separator && item.enabled)
            actual.append(item.id);
    }
    std::sort(actual.begin(), actual.end());
    std::sort(enabled.begin(), enabled.end());
    QCOMPARE(actual, enabled);
}

void TestFormFrame::CommandsReachForm_data()
{
    QTest::addColumn<int>("via");
    QTest::addColumn<unsigned>("command");
    QTest::addColumn<bool>("minimized"); // as the form sees the window
    QTest::addColumn<bool>("visible");

    enum { Menu, MinimizeBox, CloseBox, AltF4 };
    QTest::newRow("menu: minimize") << int(Menu) << unsigned(SC_MINIMIZE) << true << true;
    QTest::newRow("minimize box") << int(MinimizeBox) << unsigned(SC_MINIMIZE) << true << true;
    QTest::newRow("menu: close") << int(Menu) << unsigned(SC_CLOSE) << false << false;
    QTest::newRow("close box") << int(CloseBox) << unsigned(SC_CLOSE) << false << false;
    QTest::newRow("Alt+F4") << int(AltF4) << unsigned(SC_CLOSE) << false << false;
    QTest::newRow("menu: own item") << int(Menu) << 0xF220u << false << true;
}

void TestFormFrame::CommandsReachForm()
{
    QFETCH(int, via);
    QFETCH(unsigned, command);
    QFETCH(bool, minimized);
    QFETCH(bool, visible);

    TRecordingForm form;
    ShowActive(form);
    switch (via) {
    case 0: ActionFor(form, command)->trigger(); break;
    case 1: QTest::mouseClick(form.TitleBar()->MinimizeButton(), Qt::LeftButton); break;
    case 2: QTest::mouseClick(form.TitleBar()->CloseButton(), Qt::LeftButton); break;
    case 3: QTest::keyClick(&form, Qt::Key_F4, Qt::AltModifier); break;
    }

    QCOMPARE(form.calls.size(), 1);
    QCOMPARE(form.calls[0].command, command);
    QCOMPARE(form.calls[0].minimized, minimized);
    QCOMPARE(form.calls[0].visible, visible);
}

void TestFormFrame::EscapeDoesNothing()
{
    TRecordingForm form;
    ShowActive(form);
    QTest::keyClick(&form, Qt::Key_Escape);
    QVERIFY(form.isVisible());
    QVERIFY(form.calls.isEmpty());
}

void TestFormFrame::MenuOpens_data()
{
    QTest::addColumn<bool>("byKey");

    QTest::newRow("Alt+Space on a button") << true;
    QTest::newRow("click on the icon") << false;
}

void TestFormFrame::MenuOpens()
{
    QFETCH(bool, byKey);

    TRecordingForm form;
    auto* button = new QPushButton("7", form.ClientArea());
    ShowActive(form);
    button->setFocus();
    if (byKey)
        QTest::keyClick(button, Qt::Key_Space, Qt::AltModifier);
    else
        QTest::mouseClick(form.TitleBar(), Qt::LeftButton, {}, form.TitleBar()->IconRect().center());

    QTRY_COMPARE(QApplication::activePopupWidget(), form.SystemMenu()->Menu());
    QCOMPARE(form.SystemMenu()->Menu()->pos(), form.ClientArea()->mapToGlobal(QPoint(0, 0)));
    QVERIFY(form.calls.isEmpty());
}

void TestFormFrame::MnemonicChoosesItem()
{
    TRecordingForm form;
    ShowActive(form);
    QTest::keyClick(&form, Qt::Key_Space, Qt::AltModifier);
    QMenu* menu = form.SystemMenu()->Menu();
    QTRY_COMPARE(QApplication::activePopupWidget(), menu);

    QTest::keyClick(menu, Qt::Key_N); // Mi&nimieren
    QCOMPARE(form.calls.size(), 1);
    QCOMPARE(form.calls[0].command, unsigned(SC_MINIMIZE));
    QVERIFY(form.isMinimized());
}

void TestFormFrame::TitleBarDragWithoutWindowManager()
{
    TRecordingForm form;
    form.move(100, 100);
    ShowActive(form);
    const QPoint start = form.pos();
    QWidget* bar = form.TitleBar();
    const QPoint grip(bar->width() / 2, bar->height() / 2);

    QTest::mousePress(bar, Qt::LeftButton, {}, grip);
    QTest::mouseMove(bar, grip + QPoint(20, 5));
    QTest::mouseMove(bar, grip + QPoint(50, 30)); // relative to where the bar is now
    QTest::mouseRelease(bar, Qt::LeftButton, {}, grip + QPoint(50, 30));

    QCOMPARE(form.pos(), start + QPoint(70, 35));
    QTRY_COMPARE(form.windowHandle()->position(), start + QPoint(70, 35));
}

void TestFormFrame::KeyboardMove_data()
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

void TestFormFrame::KeyboardMove()
{
    QFETCH(QList<int>, keys);
    QFETCH(QPoint, moved);

    TRecordingForm form;
    form.move(200, 200);
    ShowActive(form);
    const QPoint start = form.pos();
    ActionFor(form, SC_MOVE)->trigger();
    for (int key : keys) {
        QTest::keyClick(&form, Qt::Key(key & ~Qt::KeyboardModifierMask),
                        Qt::KeyboardModifiers(key & Qt::KeyboardModifierMask));
    }
    QCOMPARE(form.pos(), start + moved);
    QCOMPARE(QWidget::mouseGrabber(), nullptr); // the move has ended
}

void TestFormFrame::MoveFollowsMouse()
{
    TRecordingForm form;
    form.move(200, 200);
    ShowActive(form);
    const QPoint start = form.pos();
    QCursor::setPos(start + QPoint(60, 60));
    QTRY_COMPARE(QCursor::pos(), start + QPoint(60, 60));
    ActionFor(form, SC_MOVE)->trigger();

    // Real pointer motion with no button held, as after choosing the item.
    QCursor::setPos(start + QPoint(90, 80));
    QTRY_COMPARE(form.pos(), start + QPoint(30, 20));
    QTest::mouseClick(&form, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(QWidget::mouseGrabber(), nullptr);
}

QTEST_MAIN(TestFormFrame)
#include "FormFrameTest.moc"
