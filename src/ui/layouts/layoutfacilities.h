#pragma once

#include <QSizePolicy>

class QBoxLayout;
class QLayout;
class QLayoutItem;
class QSpacerItem;
class QWidget;

// Makes the layout items of a layout: the item that wraps a newly inserted
// widget or spacer. Null results leave the layout's default item.
class QLayoutItemFactory
{
public:
    virtual ~QLayoutItemFactory() = default;
    virtual QLayoutItem *createWidgetItem(const QLayout *layout, QWidget *widget) const = 0;
    virtual QSpacerItem *createSpacerItem(const QLayout *layout, int width, int height,
                                          QSizePolicy::Policy horizontal, QSizePolicy::Policy vertical) const = 0;
};

namespace LayoutFacilities {

// The library's box layouts use exactly their contents margins for their
// size hints and item geometry. Qt on this platform already does (the
// widening it can apply is for macOS widget rectangles only); the call keeps
// the one place where that promise is made, and records it on the layout.
void setEffectiveMargins(QBoxLayout *layout, bool effective);
bool effectiveMargins(const QBoxLayout *layout);

// The item factory of a layout (not owned). Qt's own layouts cannot use
// one; the library's layouts that insert widgets (the stacked layout) ask
// for it.
void setItemFactory(QLayout *layout, QLayoutItemFactory *factory);
QLayoutItemFactory *itemFactory(const QLayout *layout);

} // namespace LayoutFacilities
