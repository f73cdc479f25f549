#pragma once

#include "ui/windows/abstractwindow.h"
#include "ui/windows/windowtypes.h"

#include <functional>

class WindowContext;

// A top-level window of one WindowType: its title and object name follow the
// type. Windows are made only through create() and owned by the window
// manager. GUI thread.
class Window : public AbstractWindow
{
    Q_OBJECT
public:
    using Creator = std::function<Window *(QWidget *parent)>;

    explicit Window(WindowType type, QWidget *parent = nullptr, Qt::WindowFlags flags = {});

    WindowType windowType() const { return type; }

    // The hub's bridges; the base keeps nothing.
    virtual void setContext(WindowContext *context);
    virtual void save();
    // Centres a hidden window on its screen at its present size.
    virtual void restore();

    // A new window of the type, or null for a type with no window class yet.
    // The caller owns it.
    static Window *create(WindowType type, QWidget *parent);
    // The window classes built outside this library (login, preferences,
    // greetings, about, problem report) register their creator here; an empty
    // creator removes the entry. The main window needs no entry.
    static void registerCreator(WindowType type, Creator creator);

private:
    const WindowType type;
};
