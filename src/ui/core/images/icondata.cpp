#include "ui/core/images/icondata.h"

#include "core/filebasename.h"
#include "core/threadtools.h"

#include <QCoreApplication>

namespace {

QString withSuffix(const QString &path, const QString &text)
{
    return FileBaseName(path).append(QLatin1Char('_') + text).toString();
}

} // namespace

QString StringConverter<IconState>::toString(IconState state)
{
    switch (static_cast<int>(state)) {
    case 1:
        return QStringLiteral("hover");
    case 2:
        return QStringLiteral("pressed");
    case 4:
        return QStringLiteral("disabled");
    case 8:
        return QStringLiteral("checked");
    default:
        return QString();
    }
}

IconState StringConverter<IconState>::fromString(const QString &text)
{
    if (text == QLatin1String("hover"))
        return IconState::Hover;
    if (text == QLatin1String("pressed"))
        return IconState::Pressed;
    if (text == QLatin1String("disabled"))
        return IconState::Disabled;
    if (text == QLatin1String("checked"))
        return IconState::Checked;
    return IconState(0);
}

QIcon::Mode toQIconMode(IconStates states)
{
    if (states & IconState::Hover)
        return QIcon::Active;
    if (states & IconState::Pressed)
        return QIcon::Selected;
    if (states & IconState::Disabled)
        return QIcon::Disabled;
    return QIcon::Normal;
}

QString toString(IconTheme theme)
{
    return theme == IconTheme::Alternative ? QStringLiteral("alt") : QString();
}

IconData::IconData(const QString &fileName)
{
    files.insert(0, fileName);
}

QIcon IconData::toIcon() const
{
    QIcon icon;
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        const IconStates states(it.key());
        icon.addFile(it.value(), QSize(), toQIconMode(states),
                     states.testFlag(IconState::Checked) ? QIcon::On : QIcon::Off);
    }
    return icon;
}

IconData IconDataV2::toData(IconTheme theme) const
{
    if (fileName.isEmpty())
        return IconData();
    const QString themeText = ::toString(theme);
    const QString base = themeText.isEmpty() ? fileName : withSuffix(fileName, themeText);
    if (!states)
        return IconData(base);

    IconData data;
    int remaining = int(states) & 15;
    static const IconState order[] = {IconState::Checked, IconState::Disabled, IconState::Pressed, IconState::Hover};
    for (IconState flag : order) {
        if (!remaining)
            break;
        const int f = static_cast<int>(flag);
        if (!(remaining & f))
            continue;
        remaining &= ~f;
        const QString text = StringConverter<IconState>::toString(flag);
        const int checked = static_cast<int>(IconState::Checked);
        if (data.files.contains(checked) && !data.files.contains(f | checked))
            data.files.insert(f | checked, withSuffix(data.files.value(checked), text));
        if (!data.files.contains(f))
            data.files.insert(f, withSuffix(base, text));
    }
    if (!data.files.contains(0))
        data.files.insert(0, base);
    return data;
}

QHash<QString, QIcon> IconCache::_iconMap;

bool IconCache::find(const QString &fileName, QIcon *icon)
{
    if (!ThreadTools::isMainThread())
        return false;
    const auto it = _iconMap.constFind(fileName);
    if (it == _iconMap.cend())
        return false;
    if (icon)
        *icon = it.value();
    return true;
}

bool IconCache::insert(const QString &fileName, const QIcon &icon)
{
    if (!ThreadTools::isMainThread() || fileName.isEmpty() || icon.isNull())
        return false;
    _iconMap.insert(fileName, icon);
    return true;
}

bool IconCache::remove(const QString &fileName)
{
    if (!ThreadTools::isMainThread())
        return false;
    return _iconMap.remove(fileName) > 0;
}

void IconCache::clear()
{
    if (!ThreadTools::isMainThread() && !QCoreApplication::closingDown())
        return;
    QHash<QString, QIcon> old;
    old.swap(_iconMap);
}

int IconCache::count()
{
    return ThreadTools::isMainThread() ? _iconMap.size() : 0;
}
