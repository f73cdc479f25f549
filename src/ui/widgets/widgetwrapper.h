#pragma once

#include <QCursor>
#include <QHash>
#include <QLayout>
#include <QPalette>
#include <QVariant>
#include <QWidget>

#include <optional>

// Mutating helpers for any widget; each compares with the current value
// first and does nothing on an unchanged one, so an unchanged style property
// never re-polishes. A null widget makes every call a no-op. GUI thread.
class WidgetWrapper
{
public:
    explicit WidgetWrapper(QWidget *widget)
        : widget(widget)
    {
    }

    void setCursor(const QCursor &cursor);
    void unsetCursor();
    void setOrUnsetCursor(std::optional<QCursor> cursor);
    void setFullScreen(bool on);
    void setPaletteBrush(QPalette::ColorRole role, const QBrush &brush);
    bool setProperty(const char *name, const QVariant &value);
    bool setStyleProperty(const char *name, const QVariant &value);
    bool setStylePropertyWithRecursiveUpdate(const char *name, const QVariant &value);
    void updateStyle();
    void updateStyleRecursively();
    bool setClassName(const QString &name);
    bool setClassNameWithStyleUpdate(const QString &name);

    QWidget *widget; // Not owned.
};

// Read-only queries about any widget. GUI thread.
class WidgetInfo
{
public:
    explicit WidgetInfo(const QWidget *widget)
        : widget(widget)
    {
    }

    QSize effectiveMinimumSizeHint() const;
    QSize effectiveSizeHint() const;
    QSize effectiveMaximumSizeHint(Qt::Alignment alignment = {}) const;
    QSize effectiveSizeHint(Qt::SizeHint which, Qt::Alignment alignment = {}) const;
    QHash<Qt::SizeHint, QSize> effectiveSizeHints(Qt::Alignment alignment = {}) const;
    QSize effectiveSize() const;
    bool hasActiveChildPopup() const;
    QWidget *focusWidget() const;

    const QWidget *widget; // Not owned.
};

class WidgetStyle
{
public:
    explicit WidgetStyle(const QWidget *widget)
        : widget(widget)
    {
    }
    QStyle *availableStyle() const;

    const QWidget *widget; // Not owned.
};

// A stretch of a layout's items, both ends inclusive.
struct LayoutIndexRange
{
    LayoutIndexRange() = default;
    LayoutIndexRange(QLayout *layout, int first, int last)
        : layout(layout)
        , first(first)
        , last(last)
    {
    }
    explicit LayoutIndexRange(QLayout *layout)
        : layout(layout)
        , first(0)
        , last(layout ? layout->count() - 1 : -1)
    {
    }

    QLayout *layout = nullptr;
    int first = 0;
    int last = -1;
};

namespace LayoutAlgorithms {

// The layout whose own item within the range satisfies the predicate,
// searching nested layouts depth first; null when none does.
template<typename P>
QLayout *findItemLayout(const LayoutIndexRange &range, P predicate)
{
    if (!range.layout || range.first > range.last)
        return nullptr;
    for (int index = range.first; index <= range.last; ++index) {
        QLayoutItem *item = range.layout->itemAt(index);
        if (!item)
            continue;
        if (predicate(item))
            return range.layout;
        if (QLayout *nested = item->layout()) {
            if (QLayout *found = findItemLayout(LayoutIndexRange(nested), predicate))
                return found;
        }
    }
    return nullptr;
}

} // namespace LayoutAlgorithms

namespace WidgetAlgorithms {
QLayout *findWidgetLayout(QWidget *widget);
QLayout *findWidgetLayout(QLayout *layout, QWidget *widget);
} // namespace WidgetAlgorithms
