#include "core/bytearraytools.h"

namespace ByteArrayTools {

QByteArray takeLeft(QByteArray &data, int n)
{
    if (n <= 0 || data.isEmpty())
        return QByteArray();
    if (data.size() <= n) {
        QByteArray all;
        all.swap(data);
        return all;
    }
    QByteArray taken = data.left(n);
    data.remove(0, n);
    return taken;
}

QByteArray takeRight(QByteArray &data, int n)
{
    if (n <= 0 || data.isEmpty())
        return QByteArray();
    if (data.size() <= n) {
        QByteArray all;
        all.swap(data);
        return all;
    }
    QByteArray taken = data.right(n);
    data.chop(n);
    return taken;
}

} // namespace ByteArrayTools
