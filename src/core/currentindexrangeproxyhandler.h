#pragma once

#include "core/currentindexrangehandler.h"

#include <QPointer>

// Forwards one source range handler (not owned) and can be re-pointed at
// another; switching announces only what differs. A destroyed source is
// forgotten without a signal.
class CurrentIndexRangeProxyHandler : public CurrentIndexRangeHandler
{
    Q_OBJECT

public:
    explicit CurrentIndexRangeProxyHandler(QObject *parent = nullptr);
    ~CurrentIndexRangeProxyHandler() override;

    std::size_t count() const override;
    IndexRange currentRange() const override;
    void setCurrentRange(const IndexRange &range) override;

    CurrentIndexRangeHandler *sourceHandler() const;
    void setSourceHandler(CurrentIndexRangeHandler *handler);

protected:
    virtual void sourceDestroyed();
    virtual void sourceCountChanged(std::size_t count, std::size_t previousCount);
    virtual void sourceCurrentRangeChanged(const IndexRange &range, bool spontaneous);

private:
    QPointer<CurrentIndexRangeHandler> m_source;
};
