#pragma once

#include <QHash>
#include <QSize>
#include <QWidget>

inline uint qHash(Qt::SizeHint which, uint seed = 0)
{
    return ::qHash(int(which), seed);
}

// Bounds a widget's size hints per hint kind from below and above, and can
// switch height-for-width off. A bound with a zero side bounds only the
// other side. GUI thread.
template<typename Base>
class EffectiveSizeWidget : public Base
{
public:
    template<typename... Args>
    explicit EffectiveSizeWidget(Args &&...args)
        : Base(std::forward<Args>(args)...)
    {
    }

    bool isHeightForWidthEnabled() const { return m_heightForWidth; }
    void setHeightForWidthEnabled(bool enabled)
    {
        if (enabled == m_heightForWidth)
            return;
        m_heightForWidth = enabled;
        this->updateGeometry();
    }

    QSize lowerBound(Qt::SizeHint which) const { return m_lower.value(which, QSize(-1, -1)); }
    void setLowerBound(Qt::SizeHint which, const QSize &size) { changeSizeHint(m_lower, which, size); }
    QSize upperBound(Qt::SizeHint which) const { return m_upper.value(which, QSize(-1, -1)); }
    void setUpperBound(Qt::SizeHint which, const QSize &size) { changeSizeHint(m_upper, which, size); }

    QSize effectiveSizeHint(Qt::SizeHint which, const QSize &hint) const
    {
        const QSize lower = lowerBound(which);
        QSize result(qMax(lower.width(), hint.width()), qMax(lower.height(), hint.height()));
        const QSize upper = upperBound(which);
        if (upper.width() < 0 || upper.height() < 0)
            return result;
        return QSize(qMin(result.width(), upper.width()), qMin(result.height(), upper.height()));
    }

    QSize sizeHint() const override { return effectiveSizeHint(Qt::PreferredSize, Base::sizeHint()); }
    QSize minimumSizeHint() const override { return effectiveSizeHint(Qt::MinimumSize, Base::minimumSizeHint()); }
    int heightForWidth(int width) const override { return m_heightForWidth ? QWidget::heightForWidth(width) : -1; }
    bool hasHeightForWidth() const override { return m_heightForWidth && QWidget::hasHeightForWidth(); }

protected:
    void changeSizeHint(QHash<Qt::SizeHint, QSize> &table, Qt::SizeHint which, const QSize &size)
    {
        if (table.value(which, QSize(-1, -1)) == size)
            return;
        if (size.width() >= 0 && size.height() >= 0)
            table.insert(which, size);
        else
            table.remove(which);
        this->updateGeometry();
    }

private:
    bool m_heightForWidth = true;
    QHash<Qt::SizeHint, QSize> m_lower;
    QHash<Qt::SizeHint, QSize> m_upper;
};
