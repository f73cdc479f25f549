#pragma once

#include <QByteArray>
#include <QIODevice>

#include <cstddef>

// Safe operations on a device that may be missing (null).
class IODeviceWrapper
{
public:
    explicit IODeviceWrapper(QIODevice *device)
        : device(device)
    {
    }

    bool isOpen() const;
    // True when every flag of mode is in the device's open mode.
    bool isOpen(QIODevice::OpenMode mode) const;
    bool isReadable() const;
    bool isWritable() const;
    // An open device is never reopened: true only when it is open with mode.
    bool open(QIODevice::OpenMode mode) const;
    void close();
    // Reads at most maxSize bytes into data; false on a read error.
    bool read(QByteArray *data, std::size_t maxSize);

    QIODevice *device = nullptr; // Not owned.
};
