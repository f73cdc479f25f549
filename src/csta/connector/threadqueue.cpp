#include "csta/connector/threadqueue.h"

#include "csta/support/logger.h"

#include <chrono>
#include <cstring>
#include <exception>

namespace {
// The worker looks at its queue at least this often while idle.
constexpr std::chrono::milliseconds IdlePoll(200);
} // namespace

Connector::ThreadQueue::ThreadQueue(Connector *owner, unsigned long stackSize)
    : m_owner(owner)
{
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    if (stackSize != 0)
        pthread_attr_setstacksize(&attributes, stackSize);
    const int error = pthread_create(&m_thread, &attributes, &ThreadQueue::threadMain, this);
    pthread_attr_destroy(&attributes);
    if (error != 0) {
        m_threadStarted = false;
        MsgBuilder(LOG_INFO) << "ThreadQueue, unable to create thread, err=" << std::strerror(error);
    } else {
        m_threadStarted = true;
    }
}

Connector::ThreadQueue::~ThreadQueue()
{
    MsgBuilder(LOG_INFO) << "~ThreadQueue started";
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
        m_queue.clear();
    }
    m_condition.notify_all();
    if (!m_threadStarted) {
        MsgBuilder(LOG_INFO) << "~ThreadQueue, invalid thread handle";
    } else if (pthread_equal(m_thread, pthread_self())) {
        // Destroyed from one of its own callbacks: it cannot join itself.
        pthread_detach(m_thread);
    } else {
        pthread_join(m_thread, nullptr);
    }
    MsgBuilder(LOG_INFO) << "~ThreadQueue finished";
}

void Connector::ThreadQueue::addToQueue(const Item &item)
{
    addToQueue(Item(item));
}

void Connector::ThreadQueue::addToQueue(Item &&item)
{
    bool wasEmpty;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stop)
            return;
        wasEmpty = m_queue.empty();
        m_queue.push_back(std::move(item));
    }
    if (wasEmpty)
        m_condition.notify_one();
}

void Connector::ThreadQueue::addToQueue(std::vector<Item> &&items)
{
    if (items.empty())
        return;
    bool wasEmpty;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stop)
            return;
        wasEmpty = m_queue.empty();
        for (Item &item : items)
            m_queue.push_back(std::move(item));
    }
    if (wasEmpty)
        m_condition.notify_one();
}

bool Connector::ThreadQueue::isQueueEmpty() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_queue.empty();
}

Connector::ThreadQueue::Item Connector::ThreadQueue::popFront()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_queue.empty())
        return Item();
    Item item = std::move(m_queue.front());
    m_queue.pop_front();
    return item;
}

bool Connector::ThreadQueue::isWorkerThread() const
{
    return m_threadStarted && pthread_equal(m_thread, pthread_self());
}

void *Connector::ThreadQueue::threadMain(void *self)
{
    static_cast<ThreadQueue *>(self)->run();
    return nullptr;
}

// Worker thread.
void Connector::ThreadQueue::run()
{
    MsgBuilder(LOG_INFO) << "ThreadQueue thread started _this=" << static_cast<const void *>(this);
    std::deque<Item> batch;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            if (m_queue.empty()) {
                if (m_stop)
                    break;
                m_condition.wait_for(lock, IdlePoll);
                continue;
            }
            // Take everything queued so far in one go; the items are still
            // handled one at a time, in order.
            batch.swap(m_queue);
        }
        for (Item &item : batch) {
            if (m_stop)
                break; // the destructor discards what is still queued
            if (item.second.empty())
                continue;
            // A result callback or handler that throws is logged; the
            // exception never ends the worker thread (nor the process).
            try {
                m_owner->processAsyncResponse(item.first, item.second);
            } catch (const std::exception &e) {
                MsgBuilder(LOG_ERROR) << "Worker handler failed: " << e.what();
            } catch (...) {
                MsgBuilder(LOG_ERROR) << "Worker handler failed: unknown exception";
            }
        }
        batch.clear();
    }
    MsgBuilder(LOG_INFO) << "ThreadQueue thread finished";
}
