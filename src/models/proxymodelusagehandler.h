#pragma once

#include <QObject>

#include <memory>

class QAbstractItemModel;
class QAbstractProxyModel;
class ProxyModelUsageHandlerPrivate;

// Connects a proxy to its source model only while the proxy is in use, so
// that hidden pages do not keep expensive proxies up to date; letting go can
// be delayed. A source set on the proxy by anyone else is corrected back.
// Neither the proxy nor the source is owned. GUI thread only.
class ProxyModelUsageHandler : public QObject
{
    Q_OBJECT

public:
    explicit ProxyModelUsageHandler(QObject *parent = nullptr);
    // A pending delayed stop is carried out at once.
    ~ProxyModelUsageHandler() override;

    QAbstractProxyModel *model() const;
    void setModel(QAbstractProxyModel *model);
    QAbstractItemModel *sourceModel() const;
    void setSourceModel(QAbstractItemModel *model);

    bool isUsageEnabled() const;
    void startUsage();
    void stopUsage();
    // Stops after msec unless startUsage() comes first; a running delay is
    // not extended.
    void stopUsageWithTimeout(int msec);

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    std::unique_ptr<ProxyModelUsageHandlerPrivate> d;
};
