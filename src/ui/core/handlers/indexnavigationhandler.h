#pragma once

#include "core/currentindexproxyhandler.h"

// Drives previous and next buttons over a current-index source: publishes
// the neighbouring indexes and whether they exist, optionally wrapping
// around at both ends. GUI thread.
class IndexNavigationHandler : public CurrentIndexProxyHandler
{
    Q_OBJECT
public:
    explicit IndexNavigationHandler(QObject *parent = nullptr);

    bool isRecursiveEnabled() const { return m_recursive; }
    void setRecursiveEnabled(bool enabled);

    optional_size_t previousIndex() const { return m_previous; }
    optional_size_t nextIndex() const { return m_next; }
    bool canGoToPreviousIndex() const { return m_previous.has_value(); }
    bool canGoToNextIndex() const { return m_next.has_value(); }

    void setPreviousAndNextIndexes(optional_size_t current, std::size_t count);
    void setPreviousIndex(optional_size_t index);
    void setNextIndex(optional_size_t index);

    void goToPreviousIndex();
    void goToNextIndex();

signals:
    void previousIndexChanged(optional_size_t index);
    void canGoToPreviousIndexChanged(bool canGo);
    void nextIndexChanged(optional_size_t index);
    void canGoToNextIndexChanged(bool canGo);

protected:
    void sourceDestroyed() override;
    void sourceCountChanged(std::size_t count, std::size_t previousCount) override;
    void sourceCurrentIndexChanged(optional_size_t index, bool spontaneous) override;

private:
    bool m_recursive = false;
    optional_size_t m_previous;
    optional_size_t m_next;
};
