#include "connection/kiv/kivmanager.h"

#include "connection/callbacks/callbackguard.h"
#include "connection/cstaresponsetools.h"
#include "connection/kiv/foreignkivrecognizer.h"
#include "connection/kiv/kivmodel.h"

#include "app/base/error/errorbridge.h"

#include "csta/api/cstawrapper.h"
#include "csta/connector/callbacktable.h"
#include "csta/messages/kivgrouplistrequest.h"

#include <QDebug>

// ---- Protocol side ----

class KivCSTAManager::Private
{
public:
    CstaWrapper *wrapper = nullptr; // not owned
    CallbackGuard guard;
};

KivCSTAManager::KivCSTAManager(CstaWrapper *wrapper, QObject *parent)
    : QObject(parent)
    , d(new Private)
{
    d->wrapper = wrapper;
}

KivCSTAManager::~KivCSTAManager()
{
    d->guard.close();
}

void KivCSTAManager::loadEntries()
{
    // Worker thread: converts, then hands application values over.
    AsyncResponseCallback callback = d->guard.guarded([this](_AsyncResponseParams &params) {
        const auto details = CSTAResponseTools::getResponseDetails<GetKivGroupListResponse>(params.response);
        if (details.error || !details.response) {
            emit entriesLoaded(BasicError(details.error ? details.error->text : QString()));
            return;
        }
        emit entriesLoaded(KivCSTAConversion::fromCSTAType(details.response->data));
    });
    d->wrapper->CstaAsyncGetKivGroupList(callback);
}

void KivCSTAManager::connectCallbacks(_CSTACallbacks &callbacks)
{
    // Worker thread.
    callbacks.onKivGroupsListChanged = d->guard.guarded([this](const KivGroupsListChangedParams &params) {
        emit entriesChanged(KivCSTAConversion::fromCSTAType(params));
    });
}

// ---- Manager ----

class KivManager::Private
{
public:
    void entriesLoaded(const KivEntriesDataLoadResult &result);
    void entriesChanged(const KivEntriesData &data);
    void setEntries(const KivEntries &entries);
    void causeError(const BasicError &error);

    bool pendingLoad = false;
    CurrentKivHandler *currentKiv = nullptr; // the process-wide one
    KivCSTAManager *cstaManager = nullptr;   // child of the owner
    KivModel *model = nullptr;               // child of the owner
    KivManager *owner = nullptr;
};

void KivManager::Private::entriesLoaded(const KivEntriesDataLoadResult &result)
{
    if (!pendingLoad)
        return; // an answer after a reset
    pendingLoad = false;
    if (result.hasError()) {
        causeError(result.error());
        return;
    }
    const KivEntriesData &data = result.value();
    qDebug("KivManagerPrivate::entriesLoaded: currentID(%i), count(%i)", data.currentID, int(data.entries.size()));
    currentKiv->setID(data.currentID);
    if (owner->readyType() == ReadyType::NotReady)
        model->setItems(data.entries);
    else
        setEntries(data.entries);
    owner->setReadyType(ReadyType::Loaded);
}

void KivManager::Private::entriesChanged(const KivEntriesData &data)
{
    if (owner->readyType() == ReadyType::NotReady) {
        qWarning("KivManagerPrivate::entriesChanged: manager is not ready");
        return;
    }
    qDebug("KivManagerPrivate::entriesChanged: currentID(%i), count(%i)", data.currentID, int(data.entries.size()));
    currentKiv->setID(data.currentID);
    setEntries(data.entries);
}

void KivManager::Private::setEntries(const KivEntries &entries)
{
    QSet<int> gone;
    for (int row = 0; row < model->count(); ++row)
        gone.insert(model->itemAt(row).id);
    KivEntries changed, added;
    for (const KivEntry &entry : entries) {
        if (!model->contains(entry.id)) {
            added.append(entry);
            continue;
        }
        gone.remove(entry.id);
        const KivEntry &stored = model->itemAt(model->getRow(entry.id));
        if (stored.name != entry.name || stored.address != entry.address)
            changed.append(entry);
    }
    if (!gone.isEmpty())
        model->removeItems(gone.values());
    for (const KivEntry &entry : changed)
        model->changeItem(entry);
    if (!added.isEmpty())
        model->addItems(added);
}

void KivManager::Private::causeError(const BasicError &error)
{
    qDebug("KivManagerPrivate::causeError: error(%s)", qUtf8Printable(error.text()));
    if (!error.text().isEmpty())
        ErrorBridge::instance()->cause(CategoryError(error.text(), CategoryErrorType::AddressBook));
}

KivManager::KivManager(CstaWrapper *wrapper, QObject *parent)
    : AbstractItemManager(parent)
    , d(new Private)
{
    d->owner = this;
    registerKivTypes();
    qRegisterMetaType<KivEntriesDataLoadResult>("KivEntriesDataLoadResult");
    d->cstaManager = new KivCSTAManager(wrapper, this);
    connect(d->cstaManager, &KivCSTAManager::errorOccurred, this,
            [this](const BasicError &error) { d->causeError(error); });
    connect(d->cstaManager, &KivCSTAManager::entriesLoaded, this,
            [this](const KivEntriesDataLoadResult &result) { d->entriesLoaded(result); });
    connect(d->cstaManager, &KivCSTAManager::entriesChanged, this,
            [this](const KivEntriesData &data) { d->entriesChanged(data); });
    d->currentKiv = CurrentKivHandler::self();
    d->model = new KivModel(this);
    connect(this, &AbstractItemManager::readyChanged, this,
            [this](ReadyType type) { d->model->setReady(type != ReadyType::NotReady); });
    ForeignKivRecognizer::self()->installReadyObject(d->model);
    KivAddressResolver::setModel(d->model);
}

KivManager::~KivManager() = default;

CSTACallbacksConnector *KivManager::callbacksConnector() const
{
    return d->cstaManager;
}

QAbstractItemModel *KivManager::model() const
{
    return d->model;
}

KivModel *KivManager::kivModel() const
{
    return d->model;
}

void KivManager::restoreLocal()
{
}

void KivManager::restore()
{
    if (d->pendingLoad || readyType() == ReadyType::Loaded)
        return;
    d->pendingLoad = true;
    d->cstaManager->loadEntries();
}

void KivManager::resetOnConnectionLost()
{
    d->pendingLoad = false;
    if (readyType() == ReadyType::Loaded)
        setReadyType(ReadyType::Local);
}

void KivManager::reset()
{
    d->pendingLoad = false;
    if (readyType() == ReadyType::NotReady)
        return;
    setReadyType(ReadyType::NotReady);
    d->model->setItems(KivEntries());
    d->currentKiv->invalidate();
}

bool KivManager::containsKiv(int id) const
{
    return d->model->contains(id);
}
