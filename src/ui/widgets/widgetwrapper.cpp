#include "ui/widgets/widgetwrapper.h"

#include <QApplication>
#include <QStyle>

QSize qSmartMinSize(const QSize &sizeHint, const QSize &minSizeHint, const QSize &minSize, const QSize &maxSize,
                    const QSizePolicy &sizePolicy);
QSize qSmartMaxSize(const QSize &sizeHint, const QSize &minSize, const QSize &maxSize,
                    const QSizePolicy &sizePolicy, Qt::Alignment align);

void WidgetWrapper::setCursor(const QCursor &cursor)
{
    if (!widget)
        return;
    const QCursor current = widget->cursor();
    if (widget->testAttribute(Qt::WA_SetCursor) && current.shape() == cursor.shape()
        && (cursor.shape() != Qt::BitmapCursor || current.pixmap().cacheKey() == cursor.pixmap().cacheKey()))
        return;
    widget->setCursor(cursor);
}

void WidgetWrapper::unsetCursor()
{
    if (widget && widget->testAttribute(Qt::WA_SetCursor))
        widget->unsetCursor();
}

void WidgetWrapper::setOrUnsetCursor(std::optional<QCursor> cursor)
{
    if (cursor)
        setCursor(*cursor);
    else
        unsetCursor();
}

void WidgetWrapper::setFullScreen(bool on)
{
    if (!widget || !widget->isWindow() || widget->isFullScreen() == on)
        return;
    if (on) {
        widget->ensurePolished();
        widget->setWindowState((widget->windowState() & ~(Qt::WindowMinimized | Qt::WindowFullScreen))
                               | Qt::WindowFullScreen);
        widget->show();
        widget->activateWindow();
    } else {
        widget->setWindowState(widget->windowState() & ~Qt::WindowFullScreen);
    }
}

void WidgetWrapper::setPaletteBrush(QPalette::ColorRole role, const QBrush &brush)
{
    if (!widget || widget->palette().brush(QPalette::Current, role) == brush)
        return;
    QPalette palette = widget->palette();
    palette.setBrush(QPalette::All, role, brush);
    widget->setPalette(palette);
}

bool WidgetWrapper::setProperty(const char *name, const QVariant &value)
{
    if (!widget || widget->property(name) == value)
        return false;
    widget->setProperty(name, value);
    return true;
}

bool WidgetWrapper::setStyleProperty(const char *name, const QVariant &value)
{
    if (!setProperty(name, value))
        return false;
    updateStyle();
    return true;
}

bool WidgetWrapper::setStylePropertyWithRecursiveUpdate(const char *name, const QVariant &value)
{
    if (!setProperty(name, value))
        return false;
    updateStyleRecursively();
    return true;
}

void WidgetWrapper::updateStyle()
{
    if (!widget)
        return;
    QStyle *style = widget->style();
    style->unpolish(widget);
    style->polish(widget);
}

void WidgetWrapper::updateStyleRecursively()
{
    if (!widget)
        return;
    const QObjectList children = widget->children();
    for (QObject *child : children) {
        if (child->isWidgetType())
            WidgetWrapper(static_cast<QWidget *>(child)).updateStyleRecursively();
    }
    updateStyle();
}

bool WidgetWrapper::setClassName(const QString &name)
{
    return setProperty("class", name);
}

bool WidgetWrapper::setClassNameWithStyleUpdate(const QString &name)
{
    return setStyleProperty("class", name);
}

namespace {

QSize widenedHint(const QWidget *w, QSize hint)
{
    const int maxWidth = w->maximumWidth();
    if (maxWidth < hint.width() && w->hasHeightForWidth())
        hint.setHeight(qMax(hint.height(), w->heightForWidth(maxWidth)));
    return hint;
}

QSize boundedPreferred(const QWidget *w, const QSize &hint, const QSize &minHint)
{
    const int width = qMin(qMax(qMax(hint.width(), minHint.width()), w->minimumWidth()), w->maximumWidth());
    const int height = qMin(qMax(qMax(hint.height(), minHint.height()), w->minimumHeight()), w->maximumHeight());
    return QSize(width, height);
}

QSize preferredFrom(const QWidget *w, const QSize &hint, const QSize &minHint)
{
    QSize size = boundedPreferred(w, hint, minHint);
    const QSizePolicy policy = w->sizePolicy();
    if (policy.horizontalPolicy() == QSizePolicy::Ignored)
        size.setWidth(0);
    if (policy.verticalPolicy() == QSizePolicy::Ignored)
        size.setHeight(0);
    return size;
}

QSize maximumFrom(const QWidget *w, const QSize &hint, const QSize &minHint, Qt::Alignment alignment)
{
    const QSize combined = hint.expandedTo(minHint);
    return qSmartMaxSize(combined, w->minimumSize(), w->maximumSize(), w->sizePolicy(), alignment);
}

} // namespace

QSize WidgetInfo::effectiveMinimumSizeHint() const
{
    if (!widget)
        return QSize(0, 0);
    QSize hint = widget->sizeHint();
    if (!(widget->sizePolicy().horizontalPolicy() & QSizePolicy::ShrinkFlag))
        hint = widenedHint(widget, hint);
    return qSmartMinSize(hint, widget->minimumSizeHint(), widget->minimumSize(), widget->maximumSize(),
                         widget->sizePolicy());
}

QSize WidgetInfo::effectiveSizeHint() const
{
    if (!widget)
        return QSize(0, 0);
    QSize hint = widget->sizeHint();
    if (widget->sizePolicy().horizontalPolicy() != QSizePolicy::Ignored)
        hint = widenedHint(widget, hint);
    return preferredFrom(widget, hint, widget->minimumSizeHint());
}

QSize WidgetInfo::effectiveMaximumSizeHint(Qt::Alignment alignment) const
{
    if (!widget)
        return QSize(0, 0);
    QSize hint = widget->sizeHint();
    if (widget->sizePolicy().horizontalPolicy() != QSizePolicy::Ignored)
        hint = widenedHint(widget, hint);
    return maximumFrom(widget, hint, widget->minimumSizeHint(), alignment);
}

QSize WidgetInfo::effectiveSizeHint(Qt::SizeHint which, Qt::Alignment alignment) const
{
    switch (which) {
    case Qt::MinimumSize:
        return effectiveMinimumSizeHint();
    case Qt::PreferredSize:
        return effectiveSizeHint();
    case Qt::MaximumSize:
        return effectiveMaximumSizeHint(alignment);
    default:
        return QSize(0, 0);
    }
}

QHash<Qt::SizeHint, QSize> WidgetInfo::effectiveSizeHints(Qt::Alignment alignment) const
{
    if (!widget)
        return {};
    QSize hint = widget->sizeHint();
    const QSize minHint = widget->minimumSizeHint();
    if (widget->sizePolicy().horizontalPolicy() != QSizePolicy::Ignored)
        hint = widenedHint(widget, hint);
    return {{Qt::MinimumSize, qSmartMinSize(hint, minHint, widget->minimumSize(), widget->maximumSize(),
                                            widget->sizePolicy())},
            {Qt::PreferredSize, preferredFrom(widget, hint, minHint)},
            {Qt::MaximumSize, maximumFrom(widget, hint, minHint, alignment)}};
}

QSize WidgetInfo::effectiveSize() const
{
    if (!widget)
        return QSize(0, 0);
    return boundedPreferred(widget, widenedHint(widget, widget->sizeHint()), widget->minimumSizeHint());
}

bool WidgetInfo::hasActiveChildPopup() const
{
    if (!widget)
        return false;
    QWidget *popup = QApplication::activePopupWidget();
    while (popup) {
        QWidget *parent = popup->parentWidget();
        if (!parent)
            return false;
        QWidget *window = parent->window();
        if (!window)
            return false;
        if (window == widget->window())
            return parent == widget || widget->isAncestorOf(parent);
        if (window == popup)
            return false;
        popup = window;
    }
    return false;
}

QWidget *WidgetInfo::focusWidget() const
{
    if (!widget || widget->testAttribute(Qt::WA_Disabled))
        return nullptr;
    if (QWidget *focus = widget->focusWidget())
        return focus;
    QWidget *start = widget->window() ? widget->window()->focusWidget() : nullptr;
    if (!start)
        return nullptr;
    for (QWidget *w = start->nextInFocusChain(); w && w != start; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && w->isVisibleTo(widget) && w->isEnabled()
            && widget->isAncestorOf(w))
            return w;
    }
    return const_cast<QWidget *>(widget);
}

QStyle *WidgetStyle::availableStyle() const
{
    return widget ? widget->style() : QApplication::style();
}

namespace WidgetAlgorithms {

QLayout *findWidgetLayout(QWidget *widget)
{
    if (!widget || !widget->parentWidget() || !widget->testAttribute(Qt::WA_LaidOut))
        return nullptr;
    return findWidgetLayout(widget->parentWidget()->layout(), widget);
}

QLayout *findWidgetLayout(QLayout *layout, QWidget *widget)
{
    return LayoutAlgorithms::findItemLayout(LayoutIndexRange(layout),
                                            [widget](QLayoutItem *item) { return item->widget() == widget; });
}

} // namespace WidgetAlgorithms
