#include "app/base/config/uinewfeature.h"

#include "app/base/settings/settings.h"
#include "app/base/settings/settingskeys.h"
#include "core/enumtexttable.h"

const QString newFeature = cSectionUI + QStringLiteral("NewFeature/");
const QString newFeatures = newFeature + QStringLiteral("features");

const QString buttonTranscriptString = QStringLiteral("transcript");
const QString buttonCallCaptionString = QStringLiteral("callcaption");
const QString tooltipCallCaptionString = QStringLiteral("tooltipcallcaption");
const QString videoButtonTranscriptString = QStringLiteral("videotranscript");
const QString menuTranscriptString = QStringLiteral("menutranscript");
const QString menuCallCaptionString = QStringLiteral("menucallcaption");

namespace {

const EnumTextTable<UINewFeature> &featureNames()
{
    static const EnumTextTable<UINewFeature> table{
        {UINewFeature::ButtonTranscript, buttonTranscriptString},
        {UINewFeature::ButtonCallCaption, buttonCallCaptionString},
        {UINewFeature::TooltipCallCaption, tooltipCallCaptionString},
        {UINewFeature::VideoButtonTranscript, videoButtonTranscriptString},
        {UINewFeature::MenuTranscript, menuTranscriptString},
        {UINewFeature::MenuCallCaption, menuCallCaptionString},
    };
    return table;
}

} // namespace

QString StringConverter<UINewFeature>::toString(UINewFeature feature)
{
    return featureNames().toString(feature);
}

UINewFeature StringConverter<UINewFeature>::fromString(const QString &text)
{
    return featureNames().fromString(text, UINewFeature::None);
}

namespace {

QString storedName(UINewFeature feature)
{
    return StringConverter<UINewFeature>::toString(feature);
}

} // namespace

bool UINewFeatureConfiguration::addFeature(UINewFeature feature)
{
    const QString name = storedName(feature);
    if (name.isNull())
        return false;
    Settings settings(Settings::ProfileScope);
    QStringList names = settings.value(newFeatures, QStringList()).toStringList();
    if (names.contains(name))
        return false;
    names.append(name);
    settings.setValue(newFeatures, names);
    return true;
}

bool UINewFeatureConfiguration::hasFeature(UINewFeature feature)
{
    const QString name = storedName(feature);
    return !name.isNull() && Settings(Settings::ProfileScope).value(newFeatures, QStringList()).toStringList().contains(name);
}

bool UINewFeatureConfiguration::removeFeature(UINewFeature feature)
{
    const QString name = storedName(feature);
    if (name.isNull())
        return false;
    Settings settings(Settings::ProfileScope);
    QStringList names = settings.value(newFeatures, QStringList()).toStringList();
    if (!names.removeOne(name))
        return false;
    settings.setValue(newFeatures, names);
    return true;
}

QList<UINewFeature> UINewFeatureConfiguration::features()
{
    QList<UINewFeature> result;
    const QStringList names = Settings(Settings::ProfileScope).value(newFeatures, QStringList()).toStringList();
    for (const QString &name : names)
        result.append(StringConverter<UINewFeature>::fromString(name));
    return result;
}

class UINewFeatureHandlerHolder
{
public:
    UINewFeatureHandler handler;
};

Q_GLOBAL_STATIC(UINewFeatureHandlerHolder, newFeatureHandlerHolder)

UINewFeatureHandler *UINewFeatureHandler::self()
{
    return &newFeatureHandlerHolder()->handler;
}

UINewFeatureHandler::UINewFeatureHandler(QObject *parent)
    : QObject(parent)
    , m_features(UINewFeatureConfiguration::features())
{
    qRegisterMetaType<UINewFeature>("UINewFeature");
}

void UINewFeatureHandler::addFeature(UINewFeature feature)
{
    if (m_features.contains(feature))
        return;
    m_features.append(feature);
    UINewFeatureConfiguration::addFeature(feature);
    emit featureAdded(feature);
}

bool UINewFeatureHandler::hasFeature(UINewFeature feature) const
{
    return m_features.contains(feature);
}

void UINewFeatureHandler::removeFeature(UINewFeature feature)
{
    if (!m_features.removeOne(feature))
        return;
    UINewFeatureConfiguration::removeFeature(feature);
    emit featureRemoved(feature);
}
