#pragma once

#include "core/currentindexhandler.h"

#include <QPointer>

// Forwards one source handler (not owned) and can be re-pointed at another;
// switching announces only what differs. A destroyed source is forgotten
// without a signal.
class CurrentIndexProxyHandler : public CurrentIndexHandler
{
    Q_OBJECT

public:
    explicit CurrentIndexProxyHandler(QObject *parent = nullptr);
    ~CurrentIndexProxyHandler() override;

    std::size_t count() const override;
    optional_size_t currentIndex() const override;
    void setCurrentIndex(std::size_t index) override;

    CurrentIndexHandler *sourceHandler() const;
    void setSourceHandler(CurrentIndexHandler *handler);

protected:
    virtual void sourceDestroyed();
    virtual void sourceCountChanged(std::size_t count, std::size_t previousCount);
    virtual void sourceCurrentIndexChanged(optional_size_t index, bool spontaneous);

private:
    QPointer<CurrentIndexHandler> m_source;
};
