#pragma once

#include <QBasicTimer>
#include <QObject>

#include <chrono>
#include <functional>

// Runs one stored function after a delay: a debounce for fields and pages
// that reload after typing or filtering. Every invoke() while a run is
// pending postpones it. Lives in the GUI thread.
class DelayedInvoker : public QObject
{
    Q_OBJECT

public:
    explicit DelayedInvoker(std::function<void()> function = {}, QObject *parent = nullptr);
    ~DelayedInvoker() override;

    std::chrono::milliseconds delay() const;
    void setDelay(std::chrono::milliseconds delay);
    std::chrono::milliseconds maximumDelay() const;
    void setMaximumDelay(std::chrono::milliseconds delay);

    // Starts the timer with the delay; when a run is already pending, restarts
    // it with the maximum delay when that is longer, else with the delay.
    void invoke();
    // (Re)starts the timer with the longer of the delay and the maximum delay.
    void invokeWithMaximumDelay();
    // Drops the pending run.
    void cancel();
    bool isPending() const;

    // Drops the pending run and replaces the function.
    void setFunction(std::function<void()> function);

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    void start(std::chrono::milliseconds delay);

    std::chrono::milliseconds m_delay{500};
    std::chrono::milliseconds m_maximumDelay{0};
    QBasicTimer m_timer;
    std::function<void()> m_function;
};
