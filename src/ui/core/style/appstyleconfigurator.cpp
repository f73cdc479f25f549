#include "ui/core/style/appstyleconfigurator.h"

#include "ui/core/paint/fonttools.h"
#include "ui/core/style/applicationcolors.h"
#include "ui/core/style/appproxystyle.h"
#include "ui/core/style/contentloader.h"
#include "ui/core/style/stylemanager.h"
#include "ui/core/uiresources.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>

AppStyleConfigurator::AppStyleConfigurator()
    : contentLoader(QSharedPointer<ContentLoader>::create())
{
    initToolkitResources();
    contentLoader->setLoadMode(ContentLoader::Append);
}

AppStyleConfigurator::~AppStyleConfigurator() = default;

AppStyleConfigurator *AppStyleConfigurator::createNative()
{
    return new AppStyleConfigurator();
}

void AppStyleConfigurator::setup()
{
    if (contentLoader->isEmpty())
        prepare();
    configureApp();
}

void AppStyleConfigurator::reset()
{
    replacements.clear();
    contentLoader->clear();
}

QByteArray AppStyleConfigurator::styleSheet() const
{
    QByteArray text = contentLoader->content();
    for (auto it = replacements.cbegin(); it != replacements.cend(); ++it)
        text.replace(it.key(), it.value());
    return text;
}

void AppStyleConfigurator::prepare()
{
    namespace C = ApplicationColors;
    const auto colour = [](const QColor &c) { return c.name().toLatin1(); };
    const QList<QPair<QByteArray, QByteArray>> pairs = {
        {"%color%", colour(C::Text)},
        {"%bg%", colour(C::Background)},
        {"%select_bg%", colour(C::SelectBackground)},
        {"%describe%", colour(C::Describe)},
        {"%describe_light%", colour(C::DescribeLight)},
        {"%describe_dark%", colour(C::DescribeDark)},
        {"%blue_light%", colour(C::BlueLight)},
        {"%blue%", colour(C::Blue)},
        {"%blue_semi_dark%", colour(C::BlueSemiDark)},
        {"%blue_dark%", colour(C::BlueDark)},
        {"%blue_super_dark%", colour(C::BlueSuperDark)},
        {"%green%", colour(C::Green)},
        {"%green_semi_dark%", colour(C::GreenSemiDark)},
        {"%red%", colour(C::Red)},
        {"%disabled%", colour(C::Disabled)},
        {"%disabled_dark%", colour(C::DisabledDark)},
        {"%inactive%", colour(C::Inactive)},
        {"%inactive_light%", colour(C::InactiveLight)},
        {"%separator%", colour(C::Separator)},
        {"%ff%", FontTools::fontFamily().toLatin1()},
        {"%medium_fw%", QByteArray::number(FontTools::fontWeight(QFont::Medium))},
        {"%gray_deep_light%", colour(C::GrayDeepLight)},
        {"%gray_super_light%", colour(C::GraySuperLight)},
        {"%gray_light%", colour(C::GrayLight)},
        {"%gray%", colour(C::Gray)},
        {"%gray_semi_dark%", colour(C::GraySemiDark)},
        {"%gray_dark%", colour(C::GrayDark)},
        {"%black%", colour(C::Black)},
        {"%drop_indicator_color%", colour(C::DropIndicator)},
    };
    QHash<QByteArray, QByteArray> hash;
    for (const auto &pair : pairs)
        hash.insert(pair.first, pair.second);
    replacements = hash;
    contentLoader->load(QStringLiteral(":/App/Style.css"));
}

void AppStyleConfigurator::configureApp()
{
    StyleManager::shared()->setThemeType(ThemeType::Light);

    // The proxy style goes in first: installing a style resets what the
    // palette does not set explicitly, and the sheet wraps whatever style is
    // installed.
    if (!proxyStyleInstalled) {
        QApplication::setStyle(new AppProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
        proxyStyleInstalled = true;
    }

    QPalette palette = QGuiApplication::palette();
    palette.setBrush(QPalette::All, QPalette::Highlight, QBrush(ApplicationColors::Blue));
    palette.setColor(QPalette::All, QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::All, QPalette::Text, ApplicationColors::Text);
    QApplication::setPalette(palette);

    QApplication::setFont(FontTools::defaultFont());

    const QByteArray sheet = styleSheet();
    const int nul = sheet.indexOf('\0');
    qApp->setStyleSheet(QString::fromUtf8(nul < 0 ? sheet : sheet.left(nul)));
}
