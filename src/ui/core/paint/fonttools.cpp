#include "ui/core/paint/fonttools.h"

#include <QFontDatabase>
#include <QFontMetrics>

namespace FontTools {

QString fontFamily()
{
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

QFont defaultFont()
{
    QFont font(fontFamily());
    font.setPixelSize(12);
    return font;
}

int fontHeight(const QFont &font)
{
    return QFontMetrics(font).height();
}

QString fontFamilyForHTML()
{
    return QStringLiteral("-apple-system");
}

QFont::Weight availableFontWeight(QFont::Weight weight)
{
    return weight == QFont::Medium ? QFont::Normal : weight;
}

int fontWeight(QFont::Weight weight)
{
    switch (availableFontWeight(weight)) {
    case QFont::Thin:
        return 100;
    case QFont::ExtraLight:
        return 200;
    case QFont::Light:
        return 300;
    case QFont::Normal:
        return 400;
    case QFont::DemiBold:
        return 600;
    case QFont::Bold:
        return 700;
    case QFont::ExtraBold:
        return 800;
    case QFont::Black:
        return 900;
    default:
        return 0;
    }
}

int actualFontHeight(int height)
{
    return height;
}

} // namespace FontTools

FontWrapper &FontWrapper::setWeight(QFont::Weight weight)
{
    QFont::setWeight(FontTools::availableFontWeight(weight));
    return *this;
}
