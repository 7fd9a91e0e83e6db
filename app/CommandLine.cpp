#include "CommandLine.h"

#include <QStringList>

namespace {

// The options QGuiApplication, QApplication and the X11 plugin take out of argv themselves.
// They are known here only so that they pass; Qt acts on them. Qt spells them with one dash
// and accepts two. -platform and -display are members: they tell whether a window system can
// be reached at all.
constexpr const char* QtOptionsWithValue[] = {
    "platformpluginpath", "platformtheme", "plugin", "name", "geometry", "title",
    "qwindowgeometry", "qwindowicon", "qwindowtitle",
    "session", "style", "stylesheet", "qmljsdebugger",
};
constexpr const char* QtFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync", "testability"};

QCommandLineOption QtOption(const char* name, bool takesValue)
{
    QCommandLineOption option(QString::fromLatin1(name));
    if (takesValue)
        option.setValueName(QStringLiteral("value"));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    return option;
}

} // namespace

CommandLine::CommandLine(int argc, char* argv[])
    : help_({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help and exit."))
    , version_({QStringLiteral("v"), QStringLiteral("version")}, QStringLiteral("Show the version and exit."))
    , iconic_(QStringLiteral("iconic"), QStringLiteral("Start minimized."))
    , platform_(QtOption("platform", true))
    , display_(QtOption("display", true))
{
    parser_.setApplicationDescription(QStringLiteral(
        "A German pocket calculator in one small window that stays on top of the others.\n"
        "Qt's own options (-platform, -display, -geometry, -style, ...) are accepted as well;\n"
        "see valkaro-rechner(1)."));
    // -platform and -iconic are words, not bundles of one-letter options.
    parser_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser_.addOption(help_);
    parser_.addOption(version_);
    parser_.addOption(iconic_);
    parser_.addOption(platform_);
    parser_.addOption(display_);
    for (const char* name : QtOptionsWithValue)
        parser_.addOption(QtOption(name, true));
    for (const char* name : QtFlags)
        parser_.addOption(QtOption(name, false));

    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    if (!parser_.parse(arguments)) {
        request_ = Request::Invalid;
        errorText_ = parser_.errorText();
    } else if (parser_.isSet(help_)) {
        request_ = Request::Help;
    } else if (parser_.isSet(version_)) {
        request_ = Request::Version;
    } else if (!parser_.positionalArguments().isEmpty()) {
        request_ = Request::Invalid;
        errorText_ = QStringLiteral("Unexpected argument '%1'.").arg(parser_.positionalArguments().constFirst());
    }
}
