#pragma once

#include "app/base/config/uinewfeature.h"
#include "ui/core/handlers/displaylocation.h"

#include <QBasicTimer>
#include <QBrush>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

class NewFeaturePopup;
class StandardButton;
class QWidget;

// Marks the widget that leads to a new feature: the style property "new"
// (the style sheet draws the highlight) and, 1500 ms after the widget is
// shown, a small popup with a title and a text next to it. Closing the
// popup confirms the feature for good through the new-feature store, so the
// mark never comes back. Filters the target's show and hide events, never
// consuming them. GUI thread.
class UINewFeatureWidgetHandler : public QObject
{
    Q_OBJECT

public:
    struct Tooltip
    {
        QString title;
        QString text;
    };

    explicit UINewFeatureWidgetHandler(QObject *parent = nullptr);
    ~UINewFeatureWidgetHandler() override;

    UINewFeature feature() const { return m_feature; }
    void setFeature(UINewFeature feature) { m_feature = feature; }
    QWidget *target() const { return m_target; }
    void setTarget(QWidget *widget);
    Tooltip tooltip() const { return m_tooltip; }
    void setTooltip(const Tooltip &tooltip);
    QPoint tooltipOffset() const { return m_tooltipOffset; }
    void setTooltipOffset(const QPoint &offset) { m_tooltipOffset = offset; }
    DisplayLocation tooltipLocation() const { return m_tooltipLocation; }
    void setTooltipLocation(const DisplayLocation &location) { m_tooltipLocation = location; }

    // Marks the visible target of an unconfirmed feature and starts the
    // popup delay; unmarks the target of a confirmed one.
    void activate();
    // Unmarks without remembering.
    void reset();
    // Remembers the feature and unmarks.
    void confirm();
    bool isTargetVisible() const;
    void removeTooltip();
    void showTooltip();
    // The popup while it exists (child of the target's window), or null.
    QWidget *popup() const;

public slots:
    // Shows the mark.
    virtual void accept();
    // Removes the mark.
    virtual void restore();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

    bool m_styledBackgroundUntouched = true;

private:
    void saveToolTip();

    Tooltip m_tooltip;
    QString m_savedToolTip;
    UINewFeature m_feature = UINewFeature::None;
    QPoint m_tooltipOffset = QPoint(-12, 4);
    DisplayLocation m_tooltipLocation = DisplayLocation::BottomLeft;
    QPointer<QWidget> m_target;         // Not owned.
    QPointer<NewFeaturePopup> m_popup;  // Child of the target's window.
    QBasicTimer m_timer;
};

// The mark of a standard button: its normal background turns light blue
// instead of the style property being set.
class UINewFeatureStandardButtonHandler : public UINewFeatureWidgetHandler
{
    Q_OBJECT

public:
    using UINewFeatureWidgetHandler::UINewFeatureWidgetHandler;

    StandardButton *target() const;
    void setTarget(StandardButton *button);

public slots:
    void accept() override;
    void restore() override;

private:
    QBrush m_savedBrush;
};
