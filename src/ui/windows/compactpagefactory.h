#pragma once

#include <QWidget>

#include <functional>

// The compact pages of the navigation by page kind. Each feature registers
// the page of its kind when it is built; a kind with no entry has no page,
// so its navigation tab stays hidden. GUI thread.
namespace CompactPageFactory {

using Creator = std::function<QWidget *(QWidget *parent)>;

// An empty creator removes the entry.
void registerPage(int pageType, Creator creator);
bool hasPage(int pageType);
// A new page of the kind (owned by parent), or null.
QWidget *createPage(int pageType, QWidget *parent);

} // namespace CompactPageFactory
