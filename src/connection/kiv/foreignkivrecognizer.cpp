#include "connection/kiv/foreignkivrecognizer.h"

#include "connection/kiv/currentkivhandler.h"
#include "connection/kiv/kivmodel.h"

#include "core/compoundreadyqobject.h"

#include <QPointer>

ForeignKivRecognizer::ForeignKivRecognizer(QObject *parent)
    : ReadyQObject(parent)
    , m_compound(new CompoundReadyQObject(this))
{
    m_compound->setRequiredObjectCount(2);
    connect(m_compound, &CompoundReadyQObject::readyDidChange, this,
            [this](bool ready) { compoundReadyChanged(ready); });
    connect(CurrentKivHandler::self(), &CurrentKivHandler::idChanged, this,
            qOverload<>(&ForeignKivRecognizer::setForeign));
}

ForeignKivRecognizer *ForeignKivRecognizer::self()
{
    // Created on first use, without a parent; lives until the process ends.
    static ForeignKivRecognizer *instance = new ForeignKivRecognizer;
    return instance;
}

bool ForeignKivRecognizer::getForeign() const
{
    return isReady() && getReadyForeign();
}

bool ForeignKivRecognizer::getReadyForeign() const
{
    return CurrentKivInfo::id() != 0 && !CurrentKivInfo::hasRawId(m_userKivId);
}

void ForeignKivRecognizer::setForeign(bool foreign)
{
    if (foreign == m_foreign)
        return;
    m_foreign = foreign;
    emit foreignChanged(foreign);
}

void ForeignKivRecognizer::setForeign()
{
    setForeign(getForeign());
}

void ForeignKivRecognizer::installReadyObject(ReadyObject *object)
{
    m_compound->installObject(object);
}

void ForeignKivRecognizer::removeReadyObject(ReadyObject *object)
{
    m_compound->removeObject(object);
}

void ForeignKivRecognizer::setUserKivId(int rawId)
{
    if (rawId == m_userKivId)
        return;
    m_userKivId = rawId;
    setForeign();
}

void ForeignKivRecognizer::compoundReadyChanged(bool ready)
{
    if (ready) {
        // The flag is visible before the recognizer reports ready.
        setForeign(getReadyForeign());
        setReady(true);
        return;
    }
    setReady(false);
    setForeign(false);
}

namespace {
QPointer<KivModel> &listModel()
{
    static QPointer<KivModel> model;
    return model;
}
} // namespace

QString KivAddressResolver::resolveById(int id, const QString &fallback)
{
    if (CurrentKivInfo::hasId(id))
        return CurrentKivInfo::url().host;
    const KivModel *model = listModel().data();
    if (model && model->contains(id))
        return model->itemAt(model->getRow(id)).address;
    return fallback;
}

QString KivAddressResolver::resolveByRawId(int rawId, const QString &fallback)
{
    return resolveById(KivID(rawId).value(), fallback);
}

void KivAddressResolver::setModel(KivModel *model)
{
    listModel() = model;
}
