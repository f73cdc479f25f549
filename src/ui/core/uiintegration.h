#pragma once

#include <QIcon>
#include <QString>

#include <functional>

class QObject;
class QWidget;

// What the toolkit needs from the application above it: a log sink, icon
// lookup, the parent of dialogs and deferred calls. The application installs
// its own once at start-up; until then (and in tests) the default below
// serves. GUI thread.
class UiIntegration
{
public:
    virtual ~UiIntegration() = default;

    // The installed integration, or the default one. Never null.
    static UiIntegration &instance();
    // Installs an integration (not owned; null restores the default).
    static void install(UiIntegration *integration);

    // A line for the application log; the default writes a Qt warning.
    virtual void log(const QString &line);
    // The icon of a resource path; a missing file gives a null icon and a
    // warning.
    virtual QIcon icon(const QString &path);
    // The widget dialogs of the toolkit are parented to; none by default.
    virtual QWidget *dialogParent();
    // Runs the call once the current event is handled, unless the context
    // object is destroyed first.
    virtual void defer(QObject *context, std::function<void()> call);
};
