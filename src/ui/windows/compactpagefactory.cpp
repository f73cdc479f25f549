#include "ui/windows/compactpagefactory.h"

#include <QHash>

namespace {

QHash<int, CompactPageFactory::Creator> &table()
{
    static QHash<int, CompactPageFactory::Creator> creators;
    return creators;
}

} // namespace

namespace CompactPageFactory {

void registerPage(int pageType, Creator creator)
{
    if (creator)
        table().insert(pageType, std::move(creator));
    else
        table().remove(pageType);
}

bool hasPage(int pageType)
{
    return table().contains(pageType);
}

QWidget *createPage(int pageType, QWidget *parent)
{
    const Creator creator = table().value(pageType);
    return creator ? creator(parent) : nullptr;
}

} // namespace CompactPageFactory
