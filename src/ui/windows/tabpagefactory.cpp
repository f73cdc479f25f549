#include "ui/windows/tabpagefactory.h"

#include "ui/windows/abstracttabpage.h"

#include <QHash>

namespace {

QHash<int, TabPageFactory::Kind> &kinds()
{
    static QHash<int, TabPageFactory::Kind> table;
    return table;
}

struct FixedName
{
    int type;
    const char *name;
};

// Persisted names stored tab lists already hold.
const FixedName cFixedNames[] = {
    {16, "UserChat"},          {18, "UserChatMediaPreview"}, {27, "WebUserChatMediaPreview"},
    {41, "ChatGroup"},         {43, "GroupChatMediaPreview"}, {63, "AgentChatMediaPreview"},
    {83, "ConferenceGroupChat"}, {98, "AddCall"},            {99, "TransferCall"},
    {106, "ScreenShare"},
};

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
    for (const FixedName &fixed : cFixedNames) {
        if (fixed.type == pageType)
            return QString::fromLatin1(fixed.name);
    }
    return QString();
}

int typeFromName(const QString &name)
{
    if (name.isEmpty())
        return 0;
    for (auto it = kinds().constBegin(); it != kinds().constEnd(); ++it) {
        if (it->name == name)
            return it.key();
    }
    for (const FixedName &fixed : cFixedNames) {
        if (name == QLatin1String(fixed.name))
            return fixed.type;
    }
    return 0;
}

} // namespace TabPageFactory
