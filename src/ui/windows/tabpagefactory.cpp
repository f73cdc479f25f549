#include "ui/windows/tabpagefactory.h"

#include "ui/core/uiintegration.h"
#include "ui/pages/extended/extendedpagefactory.h"
#include "ui/pages/page/pagetype.h"
#include "ui/windows/abstracttabpage.h"
#include "ui/windows/extendedtabpage.h"

#include <QHash>

namespace {

QHash<int, TabPageFactory::Kind> &kinds()
{
    static QHash<int, TabPageFactory::Kind> table;
    return table;
}

enum class BuiltIn { None, Plain, Fax, Extended };

// The kinds whose tab simply hosts their full-mode page; they open as soon
// as their page class is registered.
BuiltIn builtInKind(int pageType)
{
    switch (PageType(pageType)) {
    case PageType::AddContact:
    case PageType::EditContact:
    case PageType::PersonalContactAdd:
    case PageType::PersonalContactEdit:
    case PageType::CreateChatGroup:
    case PageType::JoinChatGroup:
    case PageType::QueueMonitor:
        return BuiltIn::Plain;
    case PageType::SendFax:
    case PageType::PreviewFax:
    case PageType::FaxReceipt:
        return BuiltIn::Fax;
    case PageType::AgentGroupCallLog:
    case PageType::AgentGroupsCallLog:
    case PageType::CallLog:
        return BuiltIn::Extended;
    default:
        return BuiltIn::None;
    }
}

bool builtInAvailable(int pageType)
{
    return builtInKind(pageType) != BuiltIn::None && ExtendedPageFactory::canCreatePage(PageType(pageType));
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
    return kinds().contains(pageType) || builtInAvailable(pageType);
}

AbstractTabPage *create(int pageType)
{
    const auto it = kinds().constFind(pageType);
    if (it != kinds().constEnd())
        return it->create(pageType);
    if (!builtInAvailable(pageType))
        return nullptr;
    switch (builtInKind(pageType)) {
    case BuiltIn::Extended:
        return new ExtendedTabPage(pageType);
    case BuiltIn::Fax: {
        auto *page = new TabPage(pageType);
        page->setTabIcon(UiIntegration::instance().icon(QStringLiteral(":/Activity/fax_dark.svg")));
        return page;
    }
    case BuiltIn::Plain:
        return new TabPage(pageType);
    case BuiltIn::None:
        break;
    }
    return nullptr;
}

std::optional<QVariant> resolve(int pageType, const QString &storedData)
{
    const auto it = kinds().constFind(pageType);
    if (it == kinds().constEnd())
        return builtInAvailable(pageType) ? std::optional<QVariant>(QVariant(storedData)) : std::nullopt;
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
