#pragma once

#include <functional>

class QWidget;

namespace WidgetAlgorithms {
// Every child widget below widget, depth first, each before its own
// children; children that are no widgets are skipped.
void foreachChildRecursive(QWidget *widget, const std::function<void(QWidget *)> &function);
} // namespace WidgetAlgorithms
