#pragma once

// The requests of x-helper serve: window queries, input and the clipboard, one a line on the
// standard input, each answered with one line on the standard output.

#include <QByteArray>
#include <QObject>
#include <QSocketNotifier>

#include <chrono>
#include <memory>
#include <optional>

struct _XDisplay;

namespace e2e {

class XRequests : public QObject {
    Q_OBJECT
public:
    // Nothing when the display cannot be opened or lacks the XTEST extension.
    static std::unique_ptr<XRequests> Connect();
    ~XRequests() override;

signals:
    // The standard input ended: whoever asked is gone.
    void finished();

private:
    explicit XRequests(_XDisplay* display);
    void ReadRequests();
    QByteArray Answer(const QByteArray& request);
    // The clipboard, as xclip keeps and reads it: owned from a window of this connection, with
    // the server's time of the request, so that no stale time makes the server ignore it.
    bool OwnClipboard(const QByteArray& text);
    std::optional<QByteArray> ReadClipboard();
    // Handles every X event already received: requests for the clipboard and losing it. Sets
    // converted_ when the answer to a conversion comes.
    void HandleXEvents();

    _XDisplay* display_;
    unsigned long window_; // unmapped; owns the clipboard and receives conversions
    QSocketNotifier input_;
    QSocketNotifier xEvents_;
    QByteArray pending_;
    QByteArray clipboardText_;
    bool ownsClipboard_ = false;
    std::optional<unsigned long> converted_; // the property of the last conversion (0: refused)
    std::optional<std::chrono::steady_clock::time_point> lastClick_;
    int lastClickX_ = 0;
    int lastClickY_ = 0;
};

} // namespace e2e
