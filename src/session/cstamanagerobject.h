#pragma once

#include <QObject>

class CstaSession;
struct _CSTACallbacks;

// Base of the managers whose loading, clearing, readiness and callback
// binding the session drives itself. Created with the session as parent.
// GUI thread, except the handlers bound by connectCallbacks.
class CstaManagerObject : public QObject
{
    Q_OBJECT

public:
    explicit CstaManagerObject(CstaSession *session);
    ~CstaManagerObject() override;

    bool ready() const { return m_ready; }
    // The session that owns the manager.
    CstaSession *csta() const;

    virtual void loadLocal() = 0;
    virtual void loadKiv() = 0;
    // Asked of the conference manager before its loadKiv when the device
    // monitor is ready (its server information); nothing by default.
    virtual void loadServerInfo();
    virtual void clear() = 0;
    virtual void clearKiv() = 0;
    // Implementers announce their data and call the base.
    virtual void notify(bool ready);
    virtual void connectCallbacks(_CSTACallbacks &callbacks) = 0;

private:
    bool m_ready = false;
};
