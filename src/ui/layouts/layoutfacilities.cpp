#include "ui/layouts/layoutfacilities.h"

#include <QBoxLayout>
#include <QVariant>

namespace LayoutFacilities {

void setEffectiveMargins(QBoxLayout *layout, bool effective)
{
    if (layout)
        layout->setProperty("effectiveMargins", effective);
}

bool effectiveMargins(const QBoxLayout *layout)
{
    const QVariant value = layout ? layout->property("effectiveMargins") : QVariant();
    return !value.isValid() || value.toBool();
}

void setItemFactory(QLayout *layout, QLayoutItemFactory *factory)
{
    if (layout)
        layout->setProperty("itemFactory", QVariant::fromValue(reinterpret_cast<quintptr>(factory)));
}

QLayoutItemFactory *itemFactory(const QLayout *layout)
{
    return layout ? reinterpret_cast<QLayoutItemFactory *>(layout->property("itemFactory").value<quintptr>())
                  : nullptr;
}

} // namespace LayoutFacilities
