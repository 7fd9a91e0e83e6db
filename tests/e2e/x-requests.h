#pragma once

// The requests of x-helper serve: window queries, input and the clipboard, one a line on the
// standard input, each answered with one line on the standard output.

#include <QByteArray>
#include <QObject>
#include <QSocketNotifier>

#include <memory>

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

    _XDisplay* display_;
    QSocketNotifier input_;
    QByteArray pending_;
};

} // namespace e2e
