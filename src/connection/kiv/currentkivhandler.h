#pragma once

#include "core/shorturl.h"

#include <QObject>
#include <QString>

// The PBX system the user is logged in to: its id in the list of linked
// systems (0 for none), its address and its serial number. One process-wide
// instance; GUI thread: the setters are called there and the signals emitted
// there. The values live across logins until invalidate().
class CurrentKivHandler : public QObject
{
    Q_OBJECT

public:
    static CurrentKivHandler *self();

    int id() const { return m_id; }
    const StrongShortUrl &url() const { return m_url; }
    QString serialNumber() const { return m_serialNumber; }

    // Each stores a different value and signals it.
    void setID(int id);
    void setUrl(const StrongShortUrl &url);
    void setSerialNumber(const QString &serialNumber);
    // Back to no id, an empty URL with port 0 and no serial number.
    void invalidate();

signals:
    void idChanged(int id);
    void urlChanged(const StrongShortUrl &url);
    void serialNumberChanged(const QString &serialNumber);

private:
    explicit CurrentKivHandler(QObject *parent = nullptr);

    int m_id = 0;
    StrongShortUrl m_url;
    QString m_serialNumber;
};

// Read access to the current PBX system. GUI thread.
class CurrentKivInfo
{
public:
    static int id();
    // The id equals the current one (0 matches while no id is known).
    static bool hasId(int id);
    // A raw id of 0 names the current system by definition.
    static bool hasRawId(int rawId);
    static const StrongShortUrl &url();
    static QString serialNumber();
};

// How other records name one system of the group: raw id 0 is the current
// system.
class KivID
{
public:
    KivID() = default;
    explicit KivID(int rawId)
        : m_rawId(rawId)
    {
    }

    int rawId() const { return m_rawId; }
    // The raw id, or for 0 the current system's id (itself 0 without one).
    int value() const { return m_rawId != 0 ? m_rawId : CurrentKivInfo::id(); }

    bool operator==(const KivID &other) const { return m_rawId == other.m_rawId; }
    bool operator!=(const KivID &other) const { return m_rawId != other.m_rawId; }

private:
    int m_rawId = 0;
};

Q_DECLARE_METATYPE(KivID)
