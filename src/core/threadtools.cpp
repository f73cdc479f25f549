#include "core/threadtools.h"

#include <QCoreApplication>
#include <QThread>

namespace ThreadTools {

bool isMainThread(QThread *thread)
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && thread && app->thread() == thread;
}

bool isMainThread()
{
    return isMainThread(QThread::currentThread());
}

} // namespace ThreadTools
