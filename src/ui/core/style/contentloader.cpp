#include "ui/core/style/contentloader.h"

#include <QFile>

bool ContentLoader::load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (bytes.isEmpty())
        return false;
    if (loadMode == Append)
        text.append(bytes);
    else
        text = bytes;
    return true;
}
