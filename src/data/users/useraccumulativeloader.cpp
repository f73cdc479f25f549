#include "data/users/useraccumulativeloader.h"

#include "core/qobjectmethodtools.h"
#include "csta/api/cstawrapper.h"
#include "data/users/useraccumulativechangehandler.h"
#include "data/users/usercstaconversion.h"

#include <QLoggingCategory>

UserAccumulativeLoader::UserAccumulativeLoader(CstaWrapper *wrapper, QObject *parent)
    : QObject(parent)
    , m_wrapper(wrapper)
    , m_changeHandler(new UserAccumulativeChangeHandler(this))
{
}

UserAccumulativeLoader::~UserAccumulativeLoader() = default;

UserCSTAListener *UserAccumulativeLoader::listener() const
{
    return m_changeHandler->listener();
}

void UserAccumulativeLoader::setListener(UserCSTAListener *listener)
{
    m_changeHandler->setListener(listener);
}

void UserAccumulativeLoader::setLoading(bool loading)
{
    m_loading = loading;
    m_changeHandler->setEnabled(loading);
}

void UserAccumulativeLoader::load()
{
    if (m_loading)
        return;
    qDebug("UserAccumulativeLoader::load:");
    const quint64 generation = ++m_generation;
    setLoading(true);
    if (!m_wrapper)
        return;
    QPointer<UserAccumulativeLoader> self(this);
    m_wrapper->CstaGetAddressBook(
        AddrBookSortFirst, 50,
        QObjectMethodTools::invokeDeferred(this, [self, generation](const std::vector<AbEntry> &entries) {
            // PBX worker thread: convert here, hand the list over by value.
            QList<User> users = UserCSTAConversion::fromCSTAType(entries);
            QMetaObject::invokeMethod(
                self.data(), [self, generation, users]() mutable {
                    if (self)
                        self->deliver(generation, std::move(users));
                },
                Qt::QueuedConnection);
        }));
}

void UserAccumulativeLoader::deliver(quint64 generation, QList<User> users)
{
    if (!m_loading || generation != m_generation) {
        qDebug("UserAccumulativeLoader::deliver: dropped an answer of an earlier load");
        return;
    }
    setLoading(false);
    m_changeHandler->apply(users);
    emit finished(UsersLoadResult(users));
}

void UserAccumulativeLoader::invalidate()
{
    if (m_loading)
        setLoading(false);
    m_changeHandler->invalidate();
}
