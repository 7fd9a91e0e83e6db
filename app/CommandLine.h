#pragma once
// The program's command line, read before the application connects to any window system, so
// that --help, --version and a mistyped option are answered without a display.

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>

class CommandLine {
public:
    enum class Request {
        Run, // start the calculator
        Help, // print the usage and end
        Version, // print the version and end
        Invalid, // an unknown option or a stray argument: errorText() says which
    };

    // Reads argv as given, Qt's own options included.
    CommandLine(int argc, char* argv[]);
    CommandLine(const CommandLine&) = delete;
    CommandLine& operator=(const CommandLine&) = delete;

    Request request() const { return request_; }
    QString errorText() const { return errorText_; }

    // Start minimized, as launchers ask the X toolkit way.
    bool iconic() const { return parser_.isSet(iconic_); }
    // The values of Qt's -platform and -display, empty when not given.
    QString platform() const { return parser_.value(platform_); }
    QString display() const { return parser_.value(display_); }

    // Print the usage or the version to standard output, the way Qt does for every program,
    // and end with status 0. Both need a QCoreApplication (which connects to no window
    // system).
    [[noreturn]] void showHelp() { parser_.showHelp(0); }
    [[noreturn]] void showVersion() { parser_.showVersion(); }

private:
    QCommandLineParser parser_;
    QCommandLineOption help_;
    QCommandLineOption version_;
    QCommandLineOption iconic_;
    QCommandLineOption platform_;
    QCommandLineOption display_;
    Request request_ = Request::Run;
    QString errorText_;
};
