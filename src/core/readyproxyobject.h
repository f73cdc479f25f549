#pragma once

#include "core/readyobject.h"
#include "core/readyobjectobserver.h"

// A ready object that mirrors the ready state of one source. Letting go of
// the source (clearing it, or its destruction) keeps the last state. When the
// proxy owns its sources, every source it lets go of is deleted.
class ReadyProxyObject : public ReadyObject, public ReadyObjectObserver
{
public:
    enum class SourceOwnership { NotOwned, Owned };

    // A proxy without source; the embedding class says whether the sources
    // it will be given are owned.
    explicit ReadyProxyObject(SourceOwnership ownership = SourceOwnership::NotOwned);
    // A proxy that owns the given source (and every later one).
    explicit ReadyProxyObject(ReadyObject *source);
    ~ReadyProxyObject() override;

    virtual void setSourceObject(ReadyObject *source);
    ReadyObject *sourceObject() const;
    bool ownsSource() const;

protected:
    void objectReadyChanged(ReadyObject *object, bool ready) override;
    void objectInstalled(ReadyObject *object) override;
    // Forgets a source that is removed or destroyed elsewhere, so that a
    // destroyed object is never handed out; the ready state stays.
    void objectRemoved(ReadyObject *object) override;

private:
    void replaceSource(ReadyObject *source);

    ReadyObject *m_source = nullptr;
    const bool m_ownsSource;
};
