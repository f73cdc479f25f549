#include "ui/windows/windowtypes.h"

#include <QCoreApplication>
#include <QMetaType>

namespace {

const QString cWindowTypeNames[] = {
    QString(),
    QStringLiteral("Login"),
    QStringLiteral("Main"),
    QStringLiteral("UserPreference"),
    QStringLiteral("Greeting"),
    QStringLiteral("About"),
    QStringLiteral("ReportProblem"),
};

const QString cMiniName = QStringLiteral("Mini");
const QString cFullName = QStringLiteral("Full");

QString translate(const char *text)
{
    return QCoreApplication::translate("QObject", text);
}

} // namespace

QString StringConverter<WindowType>::toString(WindowType type)
{
    if (type < WindowType::Login || type > WindowType::ReportProblem)
        return QString();
    return cWindowTypeNames[int(type)];
}

WindowType StringConverter<WindowType>::fromString(const QString &text)
{
    for (int value = int(WindowType::Login); value <= int(WindowType::ReportProblem); ++value) {
        if (cWindowTypeNames[value] == text)
            return WindowType(value);
    }
    return WindowType::None;
}

QString StringConverter<MainWindowMode>::toString(MainWindowMode mode)
{
    switch (mode) {
    case MainWindowMode::Mini:
        return cMiniName;
    case MainWindowMode::Full:
        return cFullName;
    default:
        return QString();
    }
}

MainWindowMode StringConverter<MainWindowMode>::fromString(const QString &text)
{
    if (text == cMiniName)
        return MainWindowMode::Mini;
    if (text == cFullName)
        return MainWindowMode::Full;
    return MainWindowMode::NoMode;
}

QString toString(WindowButtonType type)
{
    switch (type) {
    case WindowButtonType::OK:
        return QStringLiteral("OK");
    case WindowButtonType::Cancel:
        return QStringLiteral("Cancel");
    case WindowButtonType::Apply:
        return QStringLiteral("Apply");
    }
    return QString();
}

void registerWindowTypes()
{
    static const bool registered = [] {
        qRegisterMetaType<WindowType>("WindowType");
        qRegisterMetaType<MainWindowMode>("MainWindowMode");
        return true;
    }();
    Q_UNUSED(registered)
}

namespace WindowUIFunctions {

QString getTitle(WindowType type)
{
    switch (type) {
    case WindowType::Login:
    case WindowType::Main:
        return translate("Vesto");
    case WindowType::UserPreference:
        return translate("Settings");
    case WindowType::Greeting:
        return translate("Voicemail settings");
    case WindowType::About:
        return translate("About");
    case WindowType::ReportProblem:
        return translate("Report an issue");
    default:
        return QString();
    }
}

QString toString(WindowButtonType type)
{
    switch (type) {
    case WindowButtonType::OK:
        return translate("OK");
    case WindowButtonType::Cancel:
        return translate("Cancel");
    case WindowButtonType::Apply:
        return translate("Apply");
    }
    return QString();
}

QString toLongString(WindowButtonType type)
{
    switch (type) {
    case WindowButtonType::OK:
        return translate("Apply changes and close window");
    case WindowButtonType::Cancel:
        return translate("Discard changes and close window");
    case WindowButtonType::Apply:
        return translate("Apply changes");
    }
    return QString();
}

} // namespace WindowUIFunctions
