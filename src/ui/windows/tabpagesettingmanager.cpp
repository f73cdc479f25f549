#include "ui/windows/tabpagesettingmanager.h"

#include "app/base/settings/settings.h"
#include "app/base/settings/settingskeys.h"
#include "ui/windows/tabpagefactory.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString cSection = cSectionUI + QStringLiteral("FullModeContentView/");
const QString cVersionSection = cSection + QStringLiteral("version");
const QString cPinnedPagesSection = cSection + QStringLiteral("pinned");

QString versionDir(int version)
{
    return version == 2 ? cSection + QStringLiteral("v2/") : cSection;
}

QString openedPagesSection(int version)
{
    return versionDir(version) + QStringLiteral("pages");
}

QString activePageSection(int version)
{
    return versionDir(version) + QStringLiteral("activePage");
}

bool truthValue(const QString &text)
{
    return !(text.isEmpty() || text == QLatin1String("0") || text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0);
}

} // namespace

void TabPageSettingManager::save(const QList<TabPageSettingData> &pages)
{
    QJsonArray array;
    QString activeId;
    for (const TabPageSettingData &page : pages) {
        if (!page.isValid())
            continue;
        QJsonObject object;
        object.insert(QStringLiteral("id"), page.id);
        object.insert(QStringLiteral("type"), TabPageFactory::typeName(page.pageType));
        object.insert(QStringLiteral("data"), page.data);
        object.insert(QStringLiteral("pinned"), page.pinned);
        array.append(object);
        if (page.active)
            activeId = page.id;
    }
    Settings settings(Settings::ProfileScope);
    settings.setValue(cVersionSection, 2);
    settings.setValue(openedPagesSection(2), QJsonDocument(array).toJson(QJsonDocument::Compact));
    settings.setValue(activePageSection(2), activeId);
}

void TabPageSettingManager::restore(QList<TabPageSettingData> &pages)
{
    Settings settings(Settings::ProfileScope);
    const int version = settings.value(cVersionSection, 1).toInt();
    if (version != 1 && version != 2)
        return;
    const QString activeId = settings.value(activePageSection(version)).toString();
    const QVariant stored = settings.value(openedPagesSection(version));

    if (version == 2) {
        const QJsonDocument document = QJsonDocument::fromJson(stored.toByteArray());
        if (!document.isArray())
            return;
        const QJsonArray array = document.array();
        for (const QJsonValue &value : array) {
            if (!value.isObject())
                continue;
            const QJsonObject object = value.toObject();
            TabPageSettingData page;
            page.id = object.value(QStringLiteral("id")).toString();
            page.pageType = TabPageFactory::typeFromName(object.value(QStringLiteral("type")).toString());
            if (!page.isValid())
                continue;
            page.data = object.value(QStringLiteral("data")).toString();
            page.pinned = object.value(QStringLiteral("pinned")).toBool(false);
            page.active = page.id == activeId;
            pages.append(page);
        }
        return;
    }

    const QVariantList list = stored.toList();
    if (list.isEmpty() || list.first().toInt() != 1)
        return;
    const QStringList pinnedIds = settings.value(cPinnedPagesSection).toStringList();
    for (int index = 1; index < list.size(); ++index) {
        const QStringList fields = list.at(index).toString().split(QLatin1Char(';'));
        if (fields.size() < 3)
            continue;
        TabPageSettingData page;
        page.id = fields.at(0);
        if (!fields.at(2).isEmpty()) {
            page.pageType = TabPageFactory::typeFromName(fields.at(2));
            page.data = fields.mid(3).join(QLatin1Char(';'));
        } else {
            page.pageType = truthValue(fields.at(1)) ? 41 : 16;
            page.data = page.id;
        }
        if (!page.isValid())
            continue;
        page.pinned = pinnedIds.contains(page.id);
        page.active = page.id == activeId;
        pages.append(page);
    }
}
