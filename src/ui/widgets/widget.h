#pragma once

#include "ui/core/paint/border.h"

#include <QKeySequence>
#include <QWidget>

#include <optional>

class QShortcutEvent;

// The toolkit's QWidget: a grabbed window shortcut and the mouse-interaction
// mark the mouse activation handling reads. GUI thread.
class Widget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QKeySequence shortcut READ shortcut WRITE setShortcut)
    Q_PROPERTY(bool mouseInteraction READ mouseInteraction WRITE setMouseInteraction)
public:
    explicit Widget(QWidget *parent = nullptr, Qt::WindowFlags flags = {});

    QKeySequence shortcut() const { return shortcutSequence; }
    void setShortcut(const QKeySequence &shortcut);
    bool mouseInteraction() const;
    void setMouseInteraction(bool on);

protected:
    bool event(QEvent *event) override;
    virtual void shortcutEvent(QShortcutEvent *event);

private:
    QKeySequence shortcutSequence;
    std::optional<int> grabbedShortcutId;
};

// A background brush and a border painted behind the widget.
template<typename T>
class DecorationWidget : public T
{
public:
    using T::T;

    QBrush background() const { return backgroundBrush; }
    void setBackground(const QBrush &brush)
    {
        if (brush == backgroundBrush)
            return;
        backgroundBrush = brush;
        this->update();
    }
    Border border() const { return borderValue; }
    void setBorder(const Border &border)
    {
        if (border == borderValue)
            return;
        borderValue = border;
        this->update();
    }

protected:
    void paintDecoration();
    void paintEvent(QPaintEvent *event) override
    {
        paintDecoration();
        T::paintEvent(event);
    }

private:
    QBrush backgroundBrush = QBrush(Qt::NoBrush);
    Border borderValue;
};

// Shows its full text as tool tip only when it does not fit: the widget
// answers dynamicToolTip() when a tool tip is about to show or the toolkit's
// tool-tip request event (1005) arrives.
template<typename T>
class DynamicToolTipWidget : public T
{
public:
    using T::T;

    bool isDynamicToolTipEnabled() const { return dynamicEnabled; }
    void setDynamicToolTipEnabled(bool enabled)
    {
        if (enabled == dynamicEnabled)
            return;
        dynamicEnabled = enabled;
        if (enabled)
            originalToolTip = this->toolTip();
        else
            this->setToolTip(originalToolTip);
    }
    QString originalToolTipText() const { return originalToolTip; }
    virtual QString dynamicToolTip() const = 0;

protected:
    bool event(QEvent *event) override
    {
        if (dynamicEnabled && (event->type() == QEvent::ToolTip || int(event->type()) == 1005)) {
            const QString text = dynamicToolTip();
            if (this->toolTip() != text) {
                updating = true;
                this->setToolTip(text);
                updating = false;
            }
            if (int(event->type()) == 1005)
                return true;
        }
        if (dynamicEnabled && event->type() == QEvent::ToolTipChange && !updating)
            originalToolTip = this->toolTip();
        return T::event(event);
    }

private:
    bool dynamicEnabled = false;
    bool updating = false;
    QString originalToolTip;
};

namespace DecorationPainting {
void paint(QWidget *widget, const QBrush &background, const Border &border);
}

template<typename T>
void DecorationWidget<T>::paintDecoration()
{
    DecorationPainting::paint(this, backgroundBrush, borderValue);
}
