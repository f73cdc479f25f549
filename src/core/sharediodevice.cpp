#include "core/sharediodevice.h"

#include "core/iodevicewrapper.h"

#include <QBuffer>
#include <QFile>

SharedIODevice::SharedIODevice(const QString &path)
{
    if (!path.isEmpty())
        adopt(new QFile(path));
}

SharedIODevice::SharedIODevice(QIODevice *device)
    : m_device(device)
{
}

SharedIODevice::SharedIODevice(QByteArray *buffer)
{
    if (buffer)
        adopt(new QBuffer(buffer));
}

SharedIODevice::SharedIODevice(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return;
    auto *buffer = new QBuffer;
    buffer->setData(bytes);
    adopt(buffer);
}

SharedIODevice::SharedIODevice(const SharedIODevice &other)
    : m_device(other.m_device)
    , m_count(other.m_count)
{
    if (m_count)
        m_count->ref();
}

SharedIODevice &SharedIODevice::operator=(const SharedIODevice &other)
{
    if (this == &other)
        return *this;
    if (other.m_count)
        other.m_count->ref();
    release();
    m_device = other.m_device;
    m_count = other.m_count;
    return *this;
}

SharedIODevice::~SharedIODevice()
{
    release();
}

void SharedIODevice::adopt(QIODevice *device)
{
    m_device = device;
    m_count = new QAtomicInteger<qint64>(1);
}

void SharedIODevice::release()
{
    if (m_count && !m_count->deref()) {
        delete m_device;
        delete m_count;
    }
    m_device = nullptr;
    m_count = nullptr;
}

bool SharedIODevice::open(QIODevice::OpenMode mode) const
{
    return IODeviceWrapper(m_device).open(mode);
}

bool SharedIODevice::openReadOnly() const
{
    return open(QIODevice::ReadOnly);
}

bool SharedIODevice::openWriteOnly() const
{
    return open(QIODevice::WriteOnly);
}
