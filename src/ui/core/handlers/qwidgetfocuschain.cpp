#include "ui/core/handlers/qwidgetfocuschain.h"

#include <QWidget>

namespace {

bool movable(const QWidget *widget)
{
    return widget && !widget->isWindow() && widget->parentWidget();
}

// The focus-chain entries below root, in chain order.
QList<QWidget *> descendantsInChain(QWidget *root)
{
    QList<QWidget *> chain;
    for (QWidget *next = root->nextInFocusChain(); next && next != root && root->isAncestorOf(next);
         next = next->nextInFocusChain())
        chain << next;
    return chain;
}

// The widget and the run of following entries that are its descendants.
int blockLength(const QList<QWidget *> &chain, int index)
{
    int length = 1;
    while (index + length < chain.size() && chain.at(index)->isAncestorOf(chain.at(index + length)))
        ++length;
    return length;
}

// Rebuilds the order of the entries below the window: Qt offers only
// setTabOrder(a, b), which moves b right after a, so the wanted sequence is
// linked pair by pair. Entries without focus never take the focus and keep
// their place.
void applyOrder(const QList<QWidget *> &order)
{
    QWidget *previous = nullptr;
    for (QWidget *widget : order) {
        if (widget->focusPolicy() == Qt::NoFocus)
            continue;
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

// Moves widget's block so that it follows the entry at position (-1: first).
void moveBlock(QWidget *widget, QWidget *previous)
{
    QWidget *window = widget->window();
    QList<QWidget *> chain = descendantsInChain(window);
    const int index = chain.indexOf(widget);
    if (index < 0)
        return;
    const QList<QWidget *> block = chain.mid(index, blockLength(chain, index));
    if (block.contains(previous))
        return;
    for (int i = 0; i < block.size(); ++i)
        chain.removeAt(index);
    int insertAt = previous ? chain.indexOf(previous) + 1 : 0;
    if (previous && insertAt == 0 && previous != window)
        return;
    for (int i = 0; i < block.size(); ++i)
        chain.insert(insertAt + i, block.at(i));
    applyOrder(chain);
}

QWidget *lastOfBlock(QWidget *widget)
{
    QWidget *last = widget;
    for (QWidget *next = widget->nextInFocusChain(); next && next != widget && widget->isAncestorOf(next);
         next = next->nextInFocusChain())
        last = next;
    return last;
}

} // namespace

namespace QWidgetFocusChain {

void takeWidgetAndInsertAsNext(QWidget *widget, QWidget *previous)
{
    if (!movable(widget) || !previous || widget == previous || previous->nextInFocusChain() == widget)
        return;
    moveBlock(widget, previous == widget->window() ? nullptr : previous);
}

void setOrderAfter(QWidget *widget, QWidget *after)
{
    if (!movable(widget))
        return;
    if (after) {
        if (after->isWindow() || after->parentWidget() != widget->parentWidget() || after == widget)
            return;
        takeWidgetAndInsertAsNext(widget, lastOfBlock(after));
    } else {
        QWidget *parent = widget->parentWidget();
        if (parent->isWindow())
            moveBlock(widget, nullptr);
        else
            takeWidgetAndInsertAsNext(widget, parent);
    }
}

void setOrderBefore(QWidget *widget, QWidget *before)
{
    if (!movable(widget))
        return;
    if (before) {
        if (before->isWindow() || before->parentWidget() != widget->parentWidget() || before == widget)
            return;
        QWidget *previous = before->previousInFocusChain();
        if (previous == widget)
            return;
        if (previous == widget->window())
            moveBlock(widget, nullptr);
        else
            takeWidgetAndInsertAsNext(widget, previous);
    } else {
        takeWidgetAndInsertAsNext(widget, lastOfBlock(widget->parentWidget()));
    }
}

} // namespace QWidgetFocusChain

namespace WidgetTools {

bool stackWidgetOver(QWidget *widget, QWidget *target)
{
    if (!widget || !target || widget == target || widget->parent() != target->parent() || !widget->parent())
        return false;
    const QObjectList &siblings = widget->parent()->children();
    const int index = siblings.indexOf(widget);
    if (index > 0 && siblings.at(index - 1) == target)
        return true;
    widget->stackUnder(target);
    target->stackUnder(widget);
    return true;
}

} // namespace WidgetTools
