#include "ui/windows/tabpagefactory.h"

#include "ui/pages/page/pagetype.h"
#include "ui/windows/abstracttabpage.h"

#include <QHash>

namespace {

QHash<int, TabPageFactory::Kind> &kinds()
{
    static QHash<int, TabPageFactory::Kind> table;
    return table;
}

} // namespace

namespace TabPageFactory {

void registerKind(int pageType, Kind kind)
{
    if (kind.create)
        kinds().insert(pageType, std::move(kind));
    else
        kinds().remove(pageType);
}

bool hasKind(int pageType)
{
    return kinds().contains(pageType);
}

AbstractTabPage *create(int pageType)
{
    const auto it = kinds().constFind(pageType);
    return it == kinds().constEnd() ? nullptr : it->create(pageType);
}

std::optional<QVariant> resolve(int pageType, const QString &storedData)
{
    const auto it = kinds().constFind(pageType);
    if (it == kinds().constEnd())
        return std::nullopt;
    if (!it->resolve)
        return QVariant(storedData);
    return it->resolve(storedData);
}

QString typeName(int pageType)
{
    const auto it = kinds().constFind(pageType);
    if (it != kinds().constEnd() && !it->name.isEmpty())
        return it->name;
    return StringConverter<PageType>::toString(PageType(pageType));
}

int typeFromName(const QString &name)
{
    if (name.isEmpty())
        return 0;
    if (const PageType known = StringConverter<PageType>::fromString(name); known != PageType::Invalid)
        return int(known);
    for (auto it = kinds().constBegin(); it != kinds().constEnd(); ++it) {
        if (it->name == name)
            return it.key();
    }
    return 0;
}

} // namespace TabPageFactory
