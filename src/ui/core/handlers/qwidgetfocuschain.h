#pragma once

class QWidget;

// Reordering of the Tab focus chain for an arbitrary pair of siblings,
// through Qt's public QWidget::setTabOrder, which moves a widget together
// with the focus-chain entries of its descendants (its "block"). Nothing is
// done for windows and widgets without a parent.
namespace QWidgetFocusChain {
// w's block right after after's block; without after, first in its parent.
void setOrderAfter(QWidget *widget, QWidget *after);
// w's block right before before; without before, last in its parent.
void setOrderBefore(QWidget *widget, QWidget *before);
// w's block right after previous.
void takeWidgetAndInsertAsNext(QWidget *widget, QWidget *previous);
} // namespace QWidgetFocusChain

namespace WidgetTools {
// Stacks widget directly above its sibling target; true when they are
// siblings and widget now lies directly above.
bool stackWidgetOver(QWidget *widget, QWidget *target);
} // namespace WidgetTools
