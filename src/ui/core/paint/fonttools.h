#pragma once

#include <QFont>
#include <QString>

// The application's default font and the mapping of font weights to what
// the platform font offers and to CSS numbers.
namespace FontTools {

// The system's general font family at 12 pixels, default weight.
QFont defaultFont();
QString fontFamily();
int fontHeight(const QFont &font);
// The family name written into generated HTML.
QString fontFamilyForHTML();
// Medium is not offered by the platform font: it becomes Normal.
QFont::Weight availableFontWeight(QFont::Weight weight);
// CSS weight (100..900) of a Qt weight; 0 for values that are no Qt weight.
int fontWeight(QFont::Weight weight);
int actualFontHeight(int height);

} // namespace FontTools

// A QFont with chainable setters.
class FontWrapper : public QFont
{
public:
    FontWrapper() = default;
    FontWrapper(const QFont &font)
        : QFont(font)
    {
    }
    FontWrapper &setWeight(QFont::Weight weight);
    FontWrapper &setPixelSize(int size)
    {
        QFont::setPixelSize(size);
        return *this;
    }
    FontWrapper &setItalic(bool italic)
    {
        QFont::setItalic(italic);
        return *this;
    }
    FontWrapper &setUnderline(bool underline)
    {
        QFont::setUnderline(underline);
        return *this;
    }
};
