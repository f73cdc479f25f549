#pragma once

#include "core/readyqobject.h"

#include <QObject>

class CompoundReadyQObject;
class ReadyObject;

// Whether the logged-in user belongs to another system of the group than the
// one logged in to (the user is then on a foreign system). Ready once the
// list of systems and the user model are both ready; false while not ready.
// One process-wide instance. GUI thread.
class ForeignKivRecognizer : public ReadyQObject
{
    Q_OBJECT

public:
    static ForeignKivRecognizer *self();

    bool isForeign() const { return m_foreign; }
    // The value the flag should have now (false while not ready).
    bool getForeign() const;
    // The same without the ready test.
    bool getReadyForeign() const;
    void setForeign(bool foreign);

    // The two lists it waits for: the list of systems (installed by its
    // manager) and the user model (installed by the data hub). Not owned.
    void installReadyObject(ReadyObject *object);
    void removeReadyObject(ReadyObject *object);
    // The system id recorded for the logged-in user (raw: 0 is the current
    // system); set by whoever follows the current user.
    void setUserKivId(int rawId);
    int userKivId() const { return m_userKivId; }

public slots:
    // Recomputes the flag.
    void setForeign();

signals:
    void foreignChanged(bool foreign);

private:
    explicit ForeignKivRecognizer(QObject *parent = nullptr);
    void compoundReadyChanged(bool ready);

    bool m_foreign = false;
    int m_userKivId = 0;
    CompoundReadyQObject *m_compound; // child
};

class KivModel;

// The address of any system of the group by its id.
class KivAddressResolver
{
public:
    // The current system's host, else the listed system's address, else the
    // fallback.
    static QString resolveById(int id, const QString &fallback);
    // resolveById of the raw id's value: 0 resolves to the current host.
    static QString resolveByRawId(int rawId, const QString &fallback);

    // The list the resolver reads (not owned; set by the list's manager,
    // forgotten when the model goes).
    static void setModel(KivModel *model);
};
