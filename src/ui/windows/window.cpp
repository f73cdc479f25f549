#include "ui/windows/window.h"

#include "ui/core/handlers/objectnametools.h"
#include "ui/core/handlers/windowtools.h"
#include "ui/windows/mainwindow.h"

#include <QHash>

namespace {

QHash<WindowType, Window::Creator> &creators()
{
    static QHash<WindowType, Window::Creator> table;
    return table;
}

} // namespace

Window::Window(WindowType type, QWidget *parent, Qt::WindowFlags flags)
    : AbstractWindow(parent, flags)
    , type(type)
{
    setWindowTitle(WindowUIFunctions::getTitle(type));
    setObjectName(ObjectNameTools::getName(ObjectType::Window, StringConverter<WindowType>::toString(type),
                                           nullptr));
}

void Window::setContext(WindowContext *)
{
}

void Window::save()
{
}

void Window::restore()
{
    if (isVisible())
        return;
    QScreen *screen = WindowTools::windowScreen(windowHandle());
    const QRect placed = WindowTools::availableGeometry(this, size(), Qt::AlignCenter,
                                                        screen ? screen : WindowTools::availableScreen());
    move(placed.topLeft());
}

Window *Window::create(WindowType type, QWidget *parent)
{
    if (type == WindowType::Main)
        return new MainWindow(parent);
    const Creator creator = creators().value(type);
    return creator ? creator(parent) : nullptr;
}

void Window::registerCreator(WindowType type, Creator creator)
{
    if (type == WindowType::None || type == WindowType::Main)
        return;
    if (creator)
        creators().insert(type, std::move(creator));
    else
        creators().remove(type);
}
