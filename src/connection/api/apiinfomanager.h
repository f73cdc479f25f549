#pragma once

#include "connection/callbacks/cstacallbacksconnector.h"

#include <QObject>

#include <memory>

class ApiInfoHandler;
class KivAbstractLoginManager;

// Computes the PBX API information of the login into the process-wide
// ApiInfoHandler: the version and the features of the login result united
// with the features of the version table after a login, the SMS and MMS
// capabilities from the PBX's capability event, nothing after a reset. Fills
// onKivCapabilities. GUI thread (the capability event is posted here).
class ApiInfoManager : public QObject, public CSTACallbacksConnector
{
    Q_OBJECT

public:
    ApiInfoManager(KivAbstractLoginManager *loginManager, QObject *parent = nullptr);
    ~ApiInfoManager() override;

    void connectCallbacks(_CSTACallbacks &callbacks) override;
    ApiInfoHandler *handler() const;

    // After a successful login: the effective information of the last
    // result; nothing without one.
    void restore();
    // The empty information.
    void reset();

public slots:
    // Live updates, acted on only as changes. The system is foreign (the
    // foreign-system recogniser's signal): switches SendFax up to version 20.
    void setForeign(bool foreign);
    // The user's profile allows SMS / MMS: switches Sms from version 21,
    // Mms from version 22.
    void setProfileSmsAvailable(bool available);
    void setProfileMmsAvailable(bool available);

private:
    class Private;
    std::unique_ptr<Private> d;
};
