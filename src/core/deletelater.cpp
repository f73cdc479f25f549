#include "core/deletelater.h"

#include "core/appquitlistener.h"

#include <QObject>

void DeleteLater::operator()(QObject *object) const
{
    if (!object)
        return;
    if (AppQuitListener::shared()->isAboutToQuit())
        delete object;
    else
        object->deleteLater();
}
