// The requests, one a line, words separated by one space; WIN is a window id, decimal or 0x hex.
// Each is answered with "ok [ANSWER]" or "no [WHY]"; lists of windows are decimal ids.
//
//   facts WIN              ok X Y WIDTH HEIGHT MAPSTATE OVERRIDE, as xwininfo tells them (the
//                          position on the screen, IsViewable/IsUnMapped/IsUnviewable, yes/no);
//                          no when the window is gone
//   parent WIN             ok PARENT
//   search PID VISIBLE DEPTH [TITLE]
//                          ok WIN...: the windows whose _NET_WM_PID is PID, from the root down
//                          (DEPTH levels, 0 for all; a window's children before their own
//                          children, as xdotool lists them), only the viewable ones if VISIBLE is 1,
//                          only those named TITLE exactly (_NET_WM_NAME, else WM_NAME) if given
//   name WIN               ok _NET_WM_NAME
//   atoms WIN PROPERTY     ok ATOM...: the names in an atom-list property (_NET_WM_STATE, say)
//   windows WIN PROPERTY   ok WIN...: the windows in a window property (WM_TRANSIENT_FOR,
//                          _NET_CLIENT_LIST on the root)
//   wm-state WIN           ok Normal|Iconic|Withdrawn, from WM_STATE
//   focus                  ok WIN: the window that has the keyboard focus
//   key KEYS...            presses each key sequence in turn, named as xdotool names them
//                          ("ctrl+c", "Return", "percent", "KP_7"), through XTEST
//   move X Y [WIN]         the pointer to X Y on the screen, or in WIN
//   click BUTTON           presses and releases a mouse button where the pointer is
//   minimize WIN           asks the window manager to iconify WIN (ICCCM)
//   activate WIN           asks the window manager to activate WIN, as a task bar does
//   close WIN              asks the window manager to close WIN (_NET_CLOSE_WINDOW)
//   clip-get               ok TEXT: the clipboard's text (UTF8_STRING); no when nobody owns the
//                          clipboard or its owner gives no text
//   clip-set TEXT          puts TEXT on the clipboard, owned by this helper until another
//                          program takes it
//   painted WIN X Y W H    ok when that part of WIN shows more than one colour, no otherwise
// TEXT is escaped both ways: a backslash as \\, a line break as \n.
// Every input request waits until the X server has taken it (XSync): what it caused is queued
// before the answer comes.

#include "x-requests.h"
#include "x-painted.h"

#include <QGuiApplication>
#include <QList>

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <chrono>
#include <thread>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace e2e {

namespace {

// How long a button or key is held down: about as long as xdotool holds it.
constexpr useconds_t kHoldMicroseconds = 12000;
// Qt's defaults on X without a settings daemon (400 ms, 5 px), with a margin.
constexpr auto kDoubleClickTime = std::chrono::milliseconds(500);
constexpr int kDoubleClickDistance = 5;

// Windows come and go while the scripts look: a request about one that has gone fails, and
// says so in its answer, instead of ending the helper as Xlib's default handler would.
int IgnoreError(Display*, XErrorEvent*)
{
    return 0;
}

bool ParseWindow(const QByteArray& word, Window& window)
{
    bool ok = false;
    window = Window(word.toULongLong(&ok, 0));
    return ok;
}

QByteArray Escape(const QString& text)
{
    QByteArray bytes = text.toUtf8();
    bytes.replace('\\', "\\\\");
    bytes.replace('\n', "\\n");
    return bytes;
}

QString Unescape(const QByteArray& bytes)
{
    QByteArray text;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\\' && i + 1 < bytes.size()) {
            ++i;
            text += bytes[i] == 'n' ? '\n' : bytes[i];
        } else {
            text += bytes[i];
        }
    }
    return QString::fromUtf8(text);
}

// A property's items, 32-bit ones as Xlib hands them (in longs); empty if it is missing.
std::vector<unsigned long> Property(Display* display, Window window, Atom property, Atom type)
{
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> items;
    if (XGetWindowProperty(display, window, property, 0, 4096, False, type, &actualType, &format, &count, &after,
                           &data) == Success &&
        data && format == 32) {
        const auto* longs = reinterpret_cast<const unsigned long*>(data);
        items.assign(longs, longs + count);
    }
    if (data)
        XFree(data);
    return items;
}

std::optional<QByteArray> TextProperty(Display* display, Window window, Atom property)
{
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::optional<QByteArray> text;
    if (XGetWindowProperty(display, window, property, 0, 4096, False, AnyPropertyType, &actualType, &format, &count,
                           &after, &data) == Success &&
        data && format == 8)
        text = QByteArray(reinterpret_cast<const char*>(data), qsizetype(count));
    if (data)
        XFree(data);
    return text;
}

QByteArray Ids(const std::vector<unsigned long>& windows)
{
    QByteArray list;
    for (const auto window : windows)
        list += ' ' + QByteArray::number(qulonglong(window));
    return list;
}

} // namespace

std::unique_ptr<XRequests> XRequests::Connect()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return nullptr;
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
        XCloseDisplay(display);
        return nullptr;
    }
    XSetErrorHandler(IgnoreError);
    return std::unique_ptr<XRequests>(new XRequests(display));
}

XRequests::XRequests(_XDisplay* display)
    : display_(display),
      window_(XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0)),
      input_(STDIN_FILENO, QSocketNotifier::Read),
      xEvents_(ConnectionNumber(display), QSocketNotifier::Read)
{
    XSync(display, False);
    connect(&input_, &QSocketNotifier::activated, this, &XRequests::ReadRequests);
    connect(&xEvents_, &QSocketNotifier::activated, this, &XRequests::HandleXEvents);
}

bool XRequests::OwnClipboard(const QByteArray& text)
{
    HandleXEvents();
    clipboardText_ = text;
    const Atom clipboard = XInternAtom(display_, "CLIPBOARD", False);
    XSetSelectionOwner(display_, clipboard, window_, CurrentTime);
    ownsClipboard_ = XGetSelectionOwner(display_, clipboard) == window_;
    return ownsClipboard_;
}

std::optional<QByteArray> XRequests::ReadClipboard()
{
    const Atom clipboard = XInternAtom(display_, "CLIPBOARD", False);
    const Window owner = XGetSelectionOwner(display_, clipboard);
    if (owner == 0)
        return std::nullopt;
    HandleXEvents();
    if (owner == window_ && ownsClipboard_)
        return clipboardText_;
    const Atom property = XInternAtom(display_, "E2E_CLIPBOARD", False);
    XDeleteProperty(display_, window_, property);
    converted_.reset();
    XConvertSelection(display_, clipboard, XInternAtom(display_, "UTF8_STRING", False), property, window_, CurrentTime);
    XFlush(display_);
    // As long as xclip waits at most, and Qt's clipboard: an owner that does not answer in
    // that time is not going to.
    constexpr int kTimeoutMilliseconds = 5000;
    for (int waited = 0; !converted_ && waited < kTimeoutMilliseconds; waited += 10) {
        HandleXEvents();
        if (converted_)
            break;
        pollfd connection{ConnectionNumber(display_), POLLIN, 0};
        poll(&connection, 1, 10);
    }
    if (!converted_ || *converted_ == 0)
        return std::nullopt;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::optional<QByteArray> text;
    if (XGetWindowProperty(display_, window_, property, 0, 1 << 20, True, AnyPropertyType, &type, &format, &count,
                           &after, &data) == Success &&
        format == 8 && type != XInternAtom(display_, "INCR", False))
        text = QByteArray(reinterpret_cast<const char*>(data), qsizetype(count));
    if (data)
        XFree(data);
    return text;
}

void XRequests::HandleXEvents()
{
    while (XPending(display_)) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type == SelectionClear && event.xselectionclear.window == window_) {
            // The clear may be an old one, from before the clipboard was taken again: the
            // server knows who owns it now.
            ownsClipboard_ = XGetSelectionOwner(display_, event.xselectionclear.selection) == window_;
        } else if (event.type == SelectionNotify && event.xselection.requestor == window_) {
            converted_ = event.xselection.property;
        } else if (event.type == SelectionRequest && event.xselectionrequest.owner == window_) {
            const XSelectionRequestEvent& request = event.xselectionrequest;
            const Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
            const Atom targets = XInternAtom(display_, "TARGETS", False);
            const Atom texts[] = {utf8, XA_STRING, XInternAtom(display_, "TEXT", False),
                                  XInternAtom(display_, "text/plain;charset=utf-8", False),
                                  XInternAtom(display_, "text/plain", False)};
            // An old client may name no property: the target is the property then.
            const Atom property = request.property ? request.property : request.target;
            XSelectionEvent answer{};
            answer.type = SelectionNotify;
            answer.requestor = request.requestor;
            answer.selection = request.selection;
            answer.target = request.target;
            answer.time = request.time;
            answer.property = 0;
            if (ownsClipboard_ && request.target == targets) {
                std::vector<Atom> offered{targets};
                offered.insert(offered.end(), std::begin(texts), std::end(texts));
                XChangeProperty(display_, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(offered.data()), int(offered.size()));
                answer.property = property;
            } else if (ownsClipboard_ && std::find(std::begin(texts), std::end(texts), request.target) != std::end(texts)) {
                const QByteArray bytes = request.target == XA_STRING ? QString::fromUtf8(clipboardText_).toLatin1()
                                                                     : clipboardText_;
                XChangeProperty(display_, request.requestor, property, request.target == XA_STRING ? XA_STRING : utf8,
                                8, PropModeReplace, reinterpret_cast<const unsigned char*>(bytes.constData()),
                                int(bytes.size()));
                answer.property = property;
            }
            XSendEvent(display_, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&answer));
            XFlush(display_);
        }
    }
}

XRequests::~XRequests()
{
    XDestroyWindow(display_, window_);
    XCloseDisplay(display_);
}

void XRequests::ReadRequests()
{
    char buffer[4096];
    const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (got < 0 && (errno == EINTR || errno == EAGAIN))
        return;
    if (got <= 0) {
        input_.setEnabled(false);
        emit finished();
        return;
    }
    pending_.append(buffer, got);
    qsizetype end;
    while ((end = pending_.indexOf('\n')) >= 0) {
        const QByteArray request = pending_.left(end);
        pending_.remove(0, end + 1);
        QByteArray answer = Answer(request) + '\n';
        for (qsizetype written = 0; written < answer.size();) {
            const ssize_t put = ::write(STDOUT_FILENO, answer.constData() + written, size_t(answer.size() - written));
            if (put < 0 && errno == EINTR)
                continue;
            if (put <= 0) {
                emit finished();
                return;
            }
            written += put;
        }
    }
    // Xlib may have read events while it waited for an answer: the notifier would not tell.
    HandleXEvents();
}

QByteArray XRequests::Answer(const QByteArray& request)
{
    Display* const display = display_;
    const Window root = DefaultRootWindow(display);
    const qsizetype space = request.indexOf(' ');
    const QByteArray verb = request.left(space < 0 ? request.size() : space);
    const QByteArray rest = space < 0 ? QByteArray() : request.mid(space + 1);
    const QList<QByteArray> words = rest.isEmpty() ? QList<QByteArray>() : rest.split(' ');
    const auto atom = [display](const QByteArray& name) { return XInternAtom(display, name.constData(), False); };
    const auto sent = [display]() {
        XSync(display, False);
        return QByteArray("ok");
    };
    Window window = 0;
    const bool hasWindow = !words.isEmpty() && ParseWindow(words[0], window);

    if (verb == "facts" && hasWindow) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, window, &attributes))
            return "no gone";
        int x = 0, y = 0;
        Window child = 0;
        if (!XTranslateCoordinates(display, window, root, -attributes.border_width, -attributes.border_width, &x, &y,
                                   &child))
            return "no gone";
        static const char* const mapStates[] = {"IsUnMapped", "IsUnviewable", "IsViewable"};
        return "ok " + QByteArray::number(x) + ' ' + QByteArray::number(y) + ' ' +
               QByteArray::number(attributes.width) + ' ' + QByteArray::number(attributes.height) + ' ' +
               mapStates[attributes.map_state] + ' ' + (attributes.override_redirect ? "yes" : "no");
    }
    if (verb == "parent" && hasWindow) {
        Window treeRoot = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, window, &treeRoot, &parent, &children, &count))
            return "no gone";
        if (children)
            XFree(children);
        return "ok " + QByteArray::number(qulonglong(parent));
    }
    if (verb == "search" && words.size() >= 3) {
        const unsigned long pid = words[0].toULong();
        const bool visibleOnly = words[1] == "1";
        const int depth = words[2].toInt();
        const bool byTitle = words.size() > 3;
        const QByteArray title = byTitle ? rest.mid(words[0].size() + words[1].size() + words[2].size() + 3) : "";
        const Atom pidAtom = atom("_NET_WM_PID"), nameAtom = atom("_NET_WM_NAME");
        std::vector<unsigned long> found;
        std::function<void(Window, int)> walk = [&](Window parent, int level) {
            Window treeRoot = 0, up = 0, *children = nullptr;
            unsigned int count = 0;
            if (!XQueryTree(display, parent, &treeRoot, &up, &children, &count))
                return;
            const std::vector<Window> below(children, children + count);
            if (children)
                XFree(children);
            // All children first, then their children, in xdotool's order.
            for (const Window child : below) {
                const auto pids = Property(display, child, pidAtom, XA_CARDINAL);
                bool matches = !pids.empty() && pids[0] == pid;
                if (matches && visibleOnly) {
                    XWindowAttributes attributes;
                    matches = XGetWindowAttributes(display, child, &attributes) && attributes.map_state == IsViewable;
                }
                if (matches && byTitle) {
                    auto name = TextProperty(display, child, nameAtom);
                    if (!name)
                        name = TextProperty(display, child, XA_WM_NAME);
                    matches = name && *name == title;
                }
                if (matches)
                    found.push_back(child);
            }
            if (depth == 0 || level < depth)
                for (const Window child : below)
                    walk(child, level + 1);
        };
        walk(root, 1);
        return "ok" + Ids(found);
    }
    if (verb == "name" && hasWindow) {
        const auto name = TextProperty(display, window, atom("_NET_WM_NAME"));
        return name ? "ok " + *name : QByteArray("no");
    }
    if (verb == "atoms" && hasWindow && words.size() == 2) {
        QByteArray names;
        for (const auto item : Property(display, window, atom(words[1]), XA_ATOM)) {
            char* name = XGetAtomName(display, Atom(item));
            if (name) {
                names += ' ' + QByteArray(name);
                XFree(name);
            }
        }
        return "ok" + names;
    }
    if (verb == "windows" && hasWindow && words.size() == 2)
        return "ok" + Ids(Property(display, window, atom(words[1]), XA_WINDOW));
    if (verb == "wm-state" && hasWindow) {
        const auto state = Property(display, window, atom("WM_STATE"), atom("WM_STATE"));
        if (state.empty())
            return "no";
        switch (state[0]) {
        case WithdrawnState: return "ok Withdrawn";
        case NormalState: return "ok Normal";
        case IconicState: return "ok Iconic";
        default: return "ok " + QByteArray::number(qulonglong(state[0]));
        }
    }
    if (verb == "focus" && words.isEmpty()) {
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(display, &focus, &revert);
        return "ok " + QByteArray::number(qulonglong(focus));
    }
    if (verb == "key" && !words.isEmpty()) {
        for (const auto& sequence : words) {
            // Each part: a modifier's short name or a key symbol. A symbol on the second level
            // of its key is typed as a user types it: a keypad one with Num Lock on, any other
            // with Shift.
            std::vector<KeyCode> pressed;
            unsigned int locked = 0;
            for (const auto& part : sequence.split('+')) {
                static const std::pair<const char*, const char*> modifiers[] = {
                    {"ctrl", "Control_L"}, {"alt", "Alt_L"}, {"shift", "Shift_L"}, {"super", "Super_L"}, {"meta", "Meta_L"}};
                QByteArray name = part;
                for (const auto& [alias, symbol] : modifiers)
                    if (part.compare(alias, Qt::CaseInsensitive) == 0)
                        name = symbol;
                const KeySym symbol = XStringToKeysym(name.constData());
                const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(display, symbol);
                if (code == 0)
                    return "no unknown key " + part;
                if (XkbKeycodeToKeysym(display, code, 0, 0) != symbol && XkbKeycodeToKeysym(display, code, 0, 1) == symbol) {
                    if (IsKeypadKey(symbol))
                        locked |= XkbKeysymToModifiers(display, XK_Num_Lock);
                    else
                        pressed.push_back(XKeysymToKeycode(display, XK_Shift_L));
                }
                pressed.push_back(code);
            }
            if (locked)
                XkbLockModifiers(display, XkbUseCoreKbd, locked, locked);
            for (const auto code : pressed)
                XTestFakeKeyEvent(display, code, True, CurrentTime);
            XSync(display, False);
            usleep(kHoldMicroseconds);
            for (auto code = pressed.rbegin(); code != pressed.rend(); ++code)
                XTestFakeKeyEvent(display, *code, False, CurrentTime);
            if (locked)
                XkbLockModifiers(display, XkbUseCoreKbd, locked, 0);
            XSync(display, False);
        }
        return "ok";
    }
    if (verb == "move" && (words.size() == 2 || words.size() == 3)) {
        int x = words[0].toInt(), y = words[1].toInt();
        if (words.size() == 3) {
            Window child = 0;
            if (!ParseWindow(words[2], window) || !XTranslateCoordinates(display, window, root, x, y, &x, &y, &child))
                return "no gone";
        }
        XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
        return sent();
    }
    if (verb == "click" && words.size() == 1) {
        // Held as long as xdotool holds it: a press and release in the same millisecond is
        // not what a hand does, and widgets may treat it differently.
        const unsigned int button = words[0].toUInt();
        // Two clicks in different places never come within a double-click time of each other
        // from a hand, which has to move between them. Here they can, and a program that has
        // not yet taken the pointer's move from its queue (Qt drops a move when a later one is
        // queued) takes the second for a double click: the click is lost. So a click elsewhere
        // waits until the double-click time since the last one has passed.
        Window pointerRoot = 0, child = 0;
        int x = 0, y = 0, windowX = 0, windowY = 0;
        unsigned int mask = 0;
        XQueryPointer(display, root, &pointerRoot, &child, &x, &y, &windowX, &windowY, &mask);
        const auto now = std::chrono::steady_clock::now();
        if (lastClick_ && (std::abs(x - lastClickX_) > kDoubleClickDistance || std::abs(y - lastClickY_) > kDoubleClickDistance) &&
            now - *lastClick_ < kDoubleClickTime)
            std::this_thread::sleep_for(kDoubleClickTime - (now - *lastClick_));
        XTestFakeButtonEvent(display, button, True, CurrentTime);
        XSync(display, False);
        usleep(kHoldMicroseconds);
        XTestFakeButtonEvent(display, button, False, CurrentTime);
        lastClick_ = std::chrono::steady_clock::now();
        lastClickX_ = x;
        lastClickY_ = y;
        return sent();
    }
    if (verb == "minimize" && hasWindow) {
        if (!XIconifyWindow(display, window, DefaultScreen(display)))
            return "no";
        return sent();
    }
    if ((verb == "activate" || verb == "close") && hasWindow) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = atom(verb == "activate" ? "_NET_ACTIVE_WINDOW" : "_NET_CLOSE_WINDOW");
        event.xclient.format = 32;
        XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
        if (verb == "activate")
            XMapRaised(display, window);
        return sent();
    }
    if (verb == "clip-get" && words.isEmpty()) {
        const auto text = ReadClipboard();
        return text ? "ok " + Escape(QString::fromUtf8(*text)) : QByteArray("no");
    }
    if (verb == "clip-set")
        return OwnClipboard(Unescape(rest).toUtf8()) ? "ok" : "no";
    if (verb == "painted" && hasWindow && words.size() == 5) {
        const auto shows = ShowsMoreThanOneColour(window, words[1].toInt(), words[2].toInt(), words[3].toInt(),
                                                  words[4].toInt());
        return shows && *shows ? "ok" : "no";
    }
    return "no unknown request: " + request;
}

} // namespace e2e
