#pragma once

#include <QFlags>
#include <QPointer>
#include <QWidget>

#include "ui/widgets/transparentwidget.h"

#include <memory>

class FullMainFrontWidget;
class OverlapStack;
class QVBoxLayout;

// An overlay of the full mode shown above the tab area (and, while the
// front layer is expanded, above the side column too). GUI thread.
class FullMainOverlap : public QWidget
{
    Q_OBJECT
public:
    enum BringToFrontFlag {
        Collapse = 1,
        Expand = 2,
    };
    Q_DECLARE_FLAGS(BringToFrontFlags, BringToFrontFlag)

    explicit FullMainOverlap(QWidget *parent = nullptr);
    // An overlay in front is sent back first.
    ~FullMainOverlap() override;

    // Nothing without a front layer (mini mode).
    void bringToFront(BringToFrontFlags flags = {});
    void bringToBack();
    bool isInFront() const { return frontWidget != nullptr; }
    void setFrontWidget(FullMainFrontWidget *widget);

signals:
    void positionChanged(bool inFront);

private:
    QPointer<FullMainFrontWidget> frontWidget;
};

// A full-mode overlay holding one content widget.
class FullMainStandardOverlap : public FullMainOverlap
{
    Q_OBJECT
public:
    explicit FullMainStandardOverlap(QWidget *parent = nullptr);

    QWidget *contentWidget() const { return content; }
    void setContentWidget(QWidget *widget);

private:
    QVBoxLayout *layout = nullptr;
    QPointer<QWidget> content;
};

// The full mode's front layer over the tab area and the side column. An
// activated layer either covers the side column too (expanded) or leaves a
// clear strip of the indent width on its left (collapsed). One instance at
// a time; the full-mode widget releases it as soon as its own deletion is
// scheduled, so a new full mode can start in the same event-loop turn. GUI
// thread.
class FullMainFrontWidget : public TransparentWidget
{
    Q_OBJECT
    Q_PROPERTY(bool expanded READ isExpanded WRITE setExpanded NOTIFY expandedChanged)
public:
    explicit FullMainFrontWidget(QWidget *parent = nullptr);
    ~FullMainFrontWidget() override;

    static FullMainFrontWidget *instance();
    // Gives up the process-wide instance without being destroyed yet.
    void releaseInstance();

    bool isActivated() const { return activated; }
    bool isExpanded() const { return expanded; }
    void setExpanded(bool expanded);
    int indentWidth() const;
    void setIndentWidth(int width);

    QList<FullMainOverlap *> overlaps() const;
    void bringToFront(FullMainOverlap *overlap);
    void bringToBack(FullMainOverlap *overlap);
    void bringToBack();

signals:
    void activatedChanged(bool activated);
    void expandedChanged(bool expanded);

private:
    void setActivated(bool value);

    bool activated = false;
    bool expanded = true;
    QWidget *indent = nullptr;
    std::unique_ptr<OverlapStack> stack;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(FullMainOverlap::BringToFrontFlags)
