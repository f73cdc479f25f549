#include "storage/keyvalue/storagexml.h"

#include <QIODevice>
#include <QtDebug>

namespace {
const QString StorageElement = QStringLiteral("storage");
const QString DataElement = QStringLiteral("data");
const QString VersionAttribute = QStringLiteral("version");
const QString KeyAttribute = QStringLiteral("key");
const QString FileNameAttribute = QStringLiteral("fileName");
const QString CurrentVersion = QStringLiteral("1.0");
} // namespace

StorageXmlWriter::StorageXmlWriter(QIODevice *device)
    : m_device(device)
{
    if (device)
        m_writer.setDevice(device);
    m_writer.setAutoFormatting(false);
}

bool StorageXmlWriter::write(const StorageIndex &index)
{
    if (!m_device) {
        qWarning("%s: invalid device", "write");
        return false;
    }
    m_writer.writeStartElement(StorageElement);
    m_writer.writeAttribute(VersionAttribute, CurrentVersion);
    writeDataList(index);
    m_writer.writeEndElement();
    return !m_writer.hasError();
}

void StorageXmlWriter::writeDataList(const StorageIndex &index)
{
    for (const StorageData &data : index.entries()) {
        m_writer.writeEmptyElement(DataElement);
        m_writer.writeAttribute(KeyAttribute, data.key);
        m_writer.writeAttribute(FileNameAttribute, data.fileName);
    }
}

StorageXmlReader::StorageXmlReader(QIODevice *device)
    : m_device(device)
{
    if (device)
        m_reader.setDevice(device);
}

bool StorageXmlReader::read(StorageIndex *index)
{
    if (!index) {
        qWarning("%s: cannot read into null pointer", "read");
        return false;
    }
    if (!m_device || !m_reader.readNextStartElement() || m_reader.name() != StorageElement) {
        qWarning("%s: invalid device", "read");
        return false;
    }
    const QXmlStreamAttributes attributes = m_reader.attributes();
    if (!attributes.hasAttribute(VersionAttribute) || attributes.value(VersionAttribute) != CurrentVersion) {
        qWarning("%s: unknown storage version", "read");
        return false;
    }
    *index = readDataList();
    return true;
}

StorageIndex StorageXmlReader::readDataList()
{
    StorageIndex index;
    while (m_reader.readNextStartElement()) {
        if (m_reader.name() == DataElement) {
            const QXmlStreamAttributes attributes = m_reader.attributes();
            index.insert({attributes.value(KeyAttribute).toString(), attributes.value(FileNameAttribute).toString()});
        }
        m_reader.skipCurrentElement();
    }
    return index;
}
