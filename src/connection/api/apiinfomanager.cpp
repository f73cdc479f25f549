#include "connection/api/apiinfomanager.h"

#include "connection/callbacks/callbackguard.h"
#include "connection/kiv/foreignkivrecognizer.h"
#include "connection/login/kivabstractloginmanager.h"

#include "app/base/api/apiinfohandler.h"
#include "app/base/api/apiinfotools.h"

#include "csta/connector/callbacktable.h"
#include "csta/events/sessionevents.h"

class ApiInfoManager::Private
{
public:
    KivAbstractLoginManager *loginManager = nullptr; // not owned
    ApiInfoHandler *handler = nullptr;               // the process-wide one
    CallbackGuard guard;
};

ApiInfoManager::ApiInfoManager(KivAbstractLoginManager *loginManager, QObject *parent)
    : QObject(parent)
    , d(new Private)
{
    registerApiTypes();
    d->loginManager = loginManager;
    d->handler = ApiInfoHandler::instance();
    connect(ForeignKivRecognizer::self(), &ForeignKivRecognizer::foreignChanged, this,
            qOverload<bool>(&ApiInfoManager::setForeign));
}

ApiInfoManager::~ApiInfoManager()
{
    d->guard.close();
}

void ApiInfoManager::connectCallbacks(_CSTACallbacks &callbacks)
{
    // Worker thread: the flags are converted there, the features set here.
    auto apply = [this](const ApiFeatures &features) {
        d->handler->setFeature(ApiFeature::Sms, features.contains(ApiFeature::Sms));
        d->handler->setFeature(ApiFeature::Mms, features.contains(ApiFeature::Mms));
    };
    auto post = d->guard.posted(this, apply);
    callbacks.onKivCapabilities = [post](const KivCapabParams &params) {
        post(ApiInfoTools::fromCapabilities(params.capabilities));
    };
}

ApiInfoHandler *ApiInfoManager::handler() const
{
    return d->handler;
}

void ApiInfoManager::restore()
{
    const std::optional<LoginResult> result = d->loginManager->loginResult();
    if (!result)
        return;
    d->handler->setInfo(ApiInfoTools::actualInfo(result->basicInfo.apiInfo));
}

void ApiInfoManager::reset()
{
    d->handler->setInfo(ApiInfo());
}

void ApiInfoManager::setForeign(bool foreign)
{
    if (ApiInfoTools::followsForeignSystem(d->handler->version()))
        d->handler->setFeature(ApiFeature::SendFax, !foreign);
}

void ApiInfoManager::setProfileSmsAvailable(bool available)
{
    if (ApiInfoTools::followsProfileSms(d->handler->version()))
        d->handler->setFeature(ApiFeature::Sms, available);
}

void ApiInfoManager::setProfileMmsAvailable(bool available)
{
    if (ApiInfoTools::followsProfileMms(d->handler->version()))
        d->handler->setFeature(ApiFeature::Mms, available);
}
