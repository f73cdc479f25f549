#pragma once

#include <QAtomicInteger>
#include <QByteArray>
#include <QIODevice>
#include <QString>

// One device shared by several owners. A device the value created itself is
// destroyed with the last copy; a device passed in by pointer is not owned.
class SharedIODevice
{
public:
    SharedIODevice() = default;
    // A new owned QFile; an empty path gives no device.
    explicit SharedIODevice(const QString &path);
    // The caller's device, not owned.
    explicit SharedIODevice(QIODevice *device);
    // A new owned QBuffer working directly on the caller's byte array.
    explicit SharedIODevice(QByteArray *buffer);
    // A new owned QBuffer over a copy of the bytes; empty bytes give no device.
    explicit SharedIODevice(const QByteArray &bytes);

    SharedIODevice(const SharedIODevice &other);
    SharedIODevice &operator=(const SharedIODevice &other);
    ~SharedIODevice();

    QIODevice *device() const { return m_device; }

    bool open(QIODevice::OpenMode mode) const;
    bool openReadOnly() const;
    bool openWriteOnly() const;

private:
    void adopt(QIODevice *device);
    void release();

    QIODevice *m_device = nullptr;
    QAtomicInteger<qint64> *m_count = nullptr; // null: not owned, or no device
};
