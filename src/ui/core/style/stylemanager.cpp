#include "ui/core/style/stylemanager.h"

#include "ui/core/handlers/widgeteventredirect.h"

#include "core/fileselector.h"

QString toString(ThemeType type)
{
    switch (type) {
    case ThemeType::Light:
        return QStringLiteral("light");
    case ThemeType::Dark:
        return QStringLiteral("dark");
    }
    return QString();
}

class StyleManagerPrivate
{
public:
    void themeChanged()
    {
        if (FileSelector *selector = FileSelector::shared())
            selector->setSelectors(QStringList{toString(type)});
        ThemeChangeEvent event(type);
        WidgetEventNotifier::sendEventToTopLevelWidgets(&event, WidgetEventNotifier::Self
                                                                    | WidgetEventNotifier::Descendants);
    }

    ThemeType type = ThemeType::Light;
};

StyleManager *StyleManager::shared()
{
    static StyleManager instance;
    return &instance;
}

StyleManager::StyleManager()
    : d(std::make_unique<StyleManagerPrivate>())
{
    d->themeChanged();
}

StyleManager::~StyleManager() = default;

ThemeType StyleManager::themeType() const
{
    return d->type;
}

void StyleManager::setThemeType(ThemeType type)
{
    if (type == d->type)
        return;
    d->type = type;
    d->themeChanged();
}
