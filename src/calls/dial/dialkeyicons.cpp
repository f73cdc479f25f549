#include "calls/dial/dialkeyicons.h"

namespace DialKeyIcons {

QString iconPath(Qt::Key key)
{
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return QStringLiteral(":/Keypad/%1.svg").arg(int(key) - int(Qt::Key_0));
    if (key == Qt::Key_Asterisk)
        return QStringLiteral(":/Keypad/star.svg");
    if (key == Qt::Key_NumberSign)
        return QStringLiteral(":/Keypad/lattice.svg");
    return QString();
}

} // namespace DialKeyIcons
