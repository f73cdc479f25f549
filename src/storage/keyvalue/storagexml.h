#pragma once

#include "storage/keyvalue/storagechange.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

class QIODevice;

// Writes the snapshot of the index: <storage version="1.0"><data key=… fileName=…/>…</storage>,
// UTF-8, without XML declaration or indentation.
class StorageXmlWriter
{
public:
    explicit StorageXmlWriter(QIODevice *device);

    bool write(const StorageIndex &index);
    void writeDataList(const StorageIndex &index);

private:
    QIODevice *m_device; // Not owned.
    QXmlStreamWriter m_writer;
};

// Reads a snapshot written by StorageXmlWriter.
class StorageXmlReader
{
public:
    explicit StorageXmlReader(QIODevice *device);

    // Fills `index` only on success.
    bool read(StorageIndex *index);
    // The "data" entries from the current position to the end of "storage".
    StorageIndex readDataList();

private:
    QIODevice *m_device; // Not owned.
    QXmlStreamReader m_reader;
};
