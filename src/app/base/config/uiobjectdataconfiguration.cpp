#include "app/base/config/uiobjectdataconfiguration.h"

#include "app/base/settings/settings.h"

UIObjectDataConfiguration::UIObjectDataConfiguration(const QString &key)
    : m_key(key)
{
}

UIObjectDataConfiguration::~UIObjectDataConfiguration() = default;

void UIObjectDataConfiguration::save()
{
    if (isEmpty())
        return;
    Settings(Settings::ProfileScope).setValue(m_key, data());
}

void UIObjectDataConfiguration::restore()
{
    if (isEmpty())
        return;
    const QVariant stored = Settings(Settings::ProfileScope).value(m_key, QVariant());
    setData(QVariant(stored.toString()));
}

bool UIObjectDataConfiguration::isEmpty() const
{
    return m_key.isEmpty();
}

void UIObjectDataConfiguration::reset()
{
    setData(QVariant());
}
