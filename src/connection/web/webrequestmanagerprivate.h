#pragma once

#include "connection/web/webrequestmanager.h"
#include "connection/web/webrequestresult.h"

#include <boost/multi_index/hashed_index.hpp>
#include <boost/multi_index/member.hpp>
#include <boost/multi_index/random_access_index.hpp>
#include <boost/multi_index_container.hpp>

#include <QHash>
#include <QList>

#include <memory>

class WebRequestProcess;
class WebRequestReply;

// The queue, the limit and the admission rules of a manager; a concrete
// manager derives from it and supplies createProcess() and acceptResult().
class WebRequestManagerPrivate
{
public:
    struct Range
    {
        qint32 first = 0;
        qint32 count = 0;
    };

    explicit WebRequestManagerPrivate();
    virtual ~WebRequestManagerPrivate();

    WebRequestManagerPrivate(const WebRequestManagerPrivate &) = delete;
    WebRequestManagerPrivate &operator=(const WebRequestManagerPrivate &) = delete;

    // A new random key: 32 lower-case hexadecimal digits.
    static QString makeKey();

    virtual WebRequestProcess *createProcess(WebRequestReply *reply) = 0;
    // Admission: a process at a queue position below the limit runs, one
    // beyond it waits for its turn.
    virtual bool runProcess(WebRequestProcess *process);
    virtual void runProcesses(const Range &range);
    // Starts the first process beyond the admitted ones after a removal.
    virtual void runNextProcess();
    virtual bool acceptResult(WebRequestProcess *process, const WebRequestResult &result) = 0;

    WebRequestReply *run(const WebRequest &request);
    bool run(WebRequestReply *reply);
    bool removeProcess(const QString &key);
    WebRequestProcess *process(const QString &key) const;
    // -1 when the process is not queued.
    int position(const WebRequestProcess *process) const;
    int queueSize() const;
    QList<WebRequestProcess *> getProcesses(const Range &range) const;
    void cancelAll();
    void setLimit(quint64 limit);

    WebRequestManager *q = nullptr;
    quint64 limit = 10;
    bool closing = false;

private:
    struct Entry
    {
        QString key;
        std::shared_ptr<WebRequestProcess> process;
    };
    struct KeyHash
    {
        std::size_t operator()(const QString &key) const { return qHash(key); }
    };
    struct ByKey
    {
    };
    using Queue = boost::multi_index_container<
        Entry, boost::multi_index::indexed_by<
                   boost::multi_index::random_access<>,
                   boost::multi_index::hashed_unique<boost::multi_index::tag<ByKey>,
                                                     boost::multi_index::member<Entry, QString, &Entry::key>, KeyHash>>>;

    bool enqueue(WebRequestProcess *process);

    Queue m_queue;
};
