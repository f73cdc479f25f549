#pragma once

#include "csta/connector/connector.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <pthread.h>
#include <string>
#include <utility>
#include <vector>

// The worker of a Connector: a thread with a queue of its own that runs
// asynchronous response handlers and event processors one at a time, in the
// order the frames arrived. Its idle wait ends as soon as an item is queued.
class Connector::ThreadQueue
{
public:
    typedef std::pair<AsyncPacketInfo, std::string> Item;

    // Starts the thread at once; stackSize 0 gives the default.
    ThreadQueue(Connector *owner, unsigned long stackSize);
    // Discards the queued items (their callbacks never run), lets the item in
    // hand finish and joins the thread.
    ~ThreadQueue();

    ThreadQueue(const ThreadQueue &) = delete;
    ThreadQueue &operator=(const ThreadQueue &) = delete;

    // Any thread (the connector thread routes frames here).
    void addToQueue(const Item &item);
    void addToQueue(Item &&item);
    // Appends several items at once, in order.
    void addToQueue(std::vector<Item> &&items);
    bool isQueueEmpty() const;
    // The first item, removed; an empty pair when the queue is empty.
    Item popFront();
    bool isRunning() const { return m_threadStarted; }
    // The worker's thread handle; meaningful only while isRunning().
    pthread_t threadHandle() const { return m_thread; }
    bool isWorkerThread() const;

private:
    static void *threadMain(void *self);
    void run(); // Worker thread.

    pthread_t m_thread {};
    bool m_threadStarted = false;
    std::atomic<bool> m_stop {false};
    Connector *m_owner;
    mutable std::mutex m_mutex;
    std::condition_variable m_condition;
    std::deque<Item> m_queue;
};
