#pragma once

#include "core/stringconverter.h"

#include <QHashFunctions>
#include <QMetaType>
#include <QString>

// The top-level windows of the application; the stored name of each is
// its StringConverter text, and its object name is that name + "Window".
enum class WindowType : int {
    None = 0,
    Login = 1,
    Main = 2,
    UserPreference = 3,
    Greeting = 4,
    About = 5,
    ReportProblem = 6,
};

// The two modes of the main window; 0 is no mode yet.
enum class MainWindowMode : int {
    NoMode = 0,
    Mini = 1,
    Full = 2,
};

// The dialog-style buttons of settings windows.
enum class WindowButtonType : int {
    OK = 0,
    Cancel = 1,
    Apply = 2,
};

Q_DECLARE_METATYPE(WindowType)
Q_DECLARE_METATYPE(MainWindowMode)

template<>
struct StringConverter<WindowType>
{
    // Empty for values outside Login..ReportProblem.
    static QString toString(WindowType type);
    // Exact, case-sensitive; anything else gives None.
    static WindowType fromString(const QString &text);
};

template<>
struct StringConverter<MainWindowMode>
{
    static QString toString(MainWindowMode mode);
    static MainWindowMode fromString(const QString &text);
};

// Untranslated name of a window button; empty outside the table.
QString toString(WindowButtonType type);

// Registers WindowType and MainWindowMode with the meta-type system under
// their own names; later calls do nothing.
void registerWindowTypes();

// Whether the type is one of the windows shown only on top of the main
// window (preferences, greetings, about, problem report).
inline bool isSubWindowType(WindowType type)
{
    return type >= WindowType::UserPreference && type <= WindowType::ReportProblem;
}

// The translated texts of the window types and window buttons.
namespace WindowUIFunctions {
QString getTitle(WindowType type);
QString toString(WindowButtonType type);
QString toLongString(WindowButtonType type);
} // namespace WindowUIFunctions

inline uint qHash(WindowType type, uint seed = 0)
{
    return ::qHash(int(type), seed);
}
