#pragma once

#include "ui/core/handlers/event.h"

#include "core/themetype.h"

#include <QObject>

#include <memory>

// "light" or "dark"; "" for any other value. Also the file selector name of
// the theme.
QString toString(ThemeType type);

// Sent to every widget when the theme type changes.
class ThemeChangeEvent : public Event
{
public:
    explicit ThemeChangeEvent(ThemeType type)
        : Event(Event::ThemeChange)
        , type(type)
    {
    }
    ThemeType themeType() const { return type; }

private:
    ThemeType type;
};

class StyleManagerPrivate;

// The process-wide theme type. A change makes the shared file selector
// prefer the theme's resource variants and tells every widget. GUI thread.
class StyleManager : public QObject
{
    Q_OBJECT
public:
    static StyleManager *shared();
    ~StyleManager() override;

    ThemeType themeType() const;
    void setThemeType(ThemeType type);

private:
    StyleManager();
    std::unique_ptr<StyleManagerPrivate> d;
};
