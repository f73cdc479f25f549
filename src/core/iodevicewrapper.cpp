#include "core/iodevicewrapper.h"

#include <algorithm>
#include <limits>

bool IODeviceWrapper::isOpen() const
{
    return device && device->isOpen();
}

bool IODeviceWrapper::isOpen(QIODevice::OpenMode mode) const
{
    return device && mode != QIODevice::NotOpen && (device->openMode() & mode) == mode;
}

bool IODeviceWrapper::isReadable() const
{
    return device && device->isReadable();
}

bool IODeviceWrapper::isWritable() const
{
    return device && device->isWritable();
}

bool IODeviceWrapper::open(QIODevice::OpenMode mode) const
{
    if (!device)
        return false;
    if (device->isOpen())
        return isOpen(mode);
    return device->open(mode);
}

void IODeviceWrapper::close()
{
    if (device && device->isOpen())
        device->close();
}

bool IODeviceWrapper::read(QByteArray *data, std::size_t maxSize)
{
    if (!device || !data)
        return false;
    if (maxSize == 0)
        return true;
    // The buffer is sized by what the device has, not by a caller's
    // generous maximum.
    constexpr qint64 chunk = 64 * 1024;
    const qint64 wanted = std::min<std::size_t>(maxSize, std::size_t(std::numeric_limits<int>::max()));
    const qint64 capacity = std::min(wanted, std::max(device->bytesAvailable(), chunk));
    QByteArray buffer(int(capacity), Qt::Uninitialized);
    const qint64 count = device->read(buffer.data(), capacity);
    if (count < 0)
        return false;
    buffer.truncate(int(count));
    *data = buffer;
    return true;
}
