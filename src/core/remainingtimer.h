#pragma once

#include <QBasicTimer>
#include <QObject>

#include <chrono>

// A countdown that reports the time left at every tick and once more at its
// end. A countdown of 2500 ms with a 1000 ms interval reports 2500, 1500,
// 500 and 0.
class RemainingTimer : public QObject
{
    Q_OBJECT

public:
    explicit RemainingTimer(QObject *parent = nullptr);
    ~RemainingTimer() override;

    std::chrono::milliseconds interval() const { return m_interval; }
    void setInterval(std::chrono::milliseconds interval);
    std::chrono::milliseconds timeout() const { return m_timeout; }
    void setTimeout(std::chrono::milliseconds timeout);
    std::chrono::milliseconds remaining() const { return m_remaining; }
    Qt::TimerType timerType() const { return m_timerType; }
    void setTimerType(Qt::TimerType type);

    void start(std::chrono::milliseconds timeout);
    void start();
    void stop();
    bool isActive() const;

signals:
    void remainingTimeChanged(std::chrono::milliseconds remainingTime);

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    std::chrono::milliseconds m_interval{1000};
    std::chrono::milliseconds m_timeout{0};
    std::chrono::milliseconds m_remaining{0};
    Qt::TimerType m_timerType = Qt::CoarseTimer;
    QBasicTimer m_timer;
};
