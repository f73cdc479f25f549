#pragma once

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QStyle>

// Scroll-area size hints taken from a viewport size hint plus the scroll-bar
// indents and the contents margins, over any QAbstractScrollArea subclass.
// The preferred hint is cached unless the policy follows the contents.
template<typename Base>
class AbstractScrollArea : public Base
{
public:
    template<typename... Args>
    explicit AbstractScrollArea(Args &&...args)
        : Base(std::forward<Args>(args)...)
    {
        this->setFrameShape(QFrame::NoFrame);
    }

    virtual QSize minimumViewportSizeHint() const = 0;

    QSize sizeHint() const override
    {
        if (this->sizeAdjustPolicy() == QAbstractScrollArea::AdjustIgnored)
            return Base::sizeHint();
        if (m_sizeHintCache.isValid() && this->sizeAdjustPolicy() != QAbstractScrollArea::AdjustToContents)
            return m_sizeHintCache;
        m_sizeHintCache = withIndents(this->viewportSizeHint());
        return m_sizeHintCache;
    }

    QSize minimumSizeHint() const override { return withIndents(minimumViewportSizeHint()); }

    void invalidateSizeHint()
    {
        m_sizeHintCache = QSize();
        this->updateGeometry();
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        if (!m_shown && this->sizeAdjustPolicy() == QAbstractScrollArea::AdjustToContentsOnFirstShow)
            m_sizeHintCache = QSize();
        m_shown = true;
        Base::showEvent(event);
    }

private:
    QSize withIndents(QSize size) const
    {
        const bool overlap = this->style()->pixelMetric(QStyle::PM_ScrollView_ScrollBarOverlap, nullptr, this) > 0;
        if (!overlap && this->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
            size.rwidth() += this->verticalScrollBar()->sizeHint().width();
        if (!overlap && this->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
            size.rheight() += this->horizontalScrollBar()->sizeHint().height();
        const QMargins margins = this->contentsMargins();
        size.rwidth() += margins.left() + margins.right();
        size.rheight() += margins.top() + margins.bottom();
        return size;
    }

    mutable QSize m_sizeHintCache;
    bool m_shown = false;
};
