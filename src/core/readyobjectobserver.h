#pragma once

#include <QtGlobal>

#include <vector>

class ReadyObject;

// Watches ready objects. An object lists an observer exactly when the
// observer lists the object; neither side owns the other. A destroyed object
// leaves its observers through objectRemoved(); a destroyed observer leaves
// its objects silently.
class ReadyObjectObserver
{
public:
    ReadyObjectObserver();
    virtual ~ReadyObjectObserver();

    // Ignores null and objects already installed.
    void installObject(ReadyObject *object);
    // Ignores objects that are not installed.
    void removeObject(ReadyObject *object);

    // The installed objects in order of installation (not owned).
    const std::vector<ReadyObject *> &objects() const;
    bool hasObject(const ReadyObject *object) const;

protected:
    virtual void objectReadyChanged(ReadyObject *object, bool ready) = 0;
    virtual void objectInstalled(ReadyObject *object);
    virtual void objectRemoved(ReadyObject *object);

private:
    Q_DISABLE_COPY(ReadyObjectObserver)

    friend class ReadyObject;

    // Cuts both links without telling anyone.
    void unlink(ReadyObject *object);

    std::vector<ReadyObject *> m_objects;
};
