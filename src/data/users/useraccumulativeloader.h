#pragma once

#include "data/users/usercstalistener.h"

#include <QObject>

class CstaWrapper;
class UserAccumulativeChangeHandler;

// Loads the whole PBX address book and applies the user events that arrived
// meanwhile before delivering it. Each load has a generation: an answer to
// a load that was invalidated is dropped even when a newer load runs, since
// the PBX's answers carry no identity of their own. GUI thread; the address
// book is converted on the PBX worker thread.
class UserAccumulativeLoader : public QObject
{
    Q_OBJECT

public:
    // The wrapper is not owned and may be null (nothing is asked then).
    explicit UserAccumulativeLoader(CstaWrapper *wrapper, QObject *parent = nullptr);
    ~UserAccumulativeLoader() override;

    bool isLoading() const { return m_loading; }
    void load();
    void invalidate();

    UserCSTAListener *listener() const;
    void setListener(UserCSTAListener *listener);
    UserAccumulativeChangeHandler *changeHandler() const { return m_changeHandler; }

    // The facade the next load asks.
    void setWrapper(CstaWrapper *wrapper) { m_wrapper = wrapper; }

signals:
    void finished(const UsersLoadResult &result);

private:
    void setLoading(bool loading);
    void deliver(quint64 generation, QList<User> users);

    bool m_loading = false;
    quint64 m_generation = 0;
    CstaWrapper *m_wrapper = nullptr; // not owned
    UserAccumulativeChangeHandler *m_changeHandler = nullptr; // child
};
