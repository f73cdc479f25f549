#pragma once

#include "core/range.h"

#include <QColor>
#include <QFlags>
#include <QString>
#include <QTextCharFormat>
#include <QTextLayout>
#include <QVector>

// A text with its format (plain or rich).
class Text
{
public:
    Text() = default;
    Text(const QString &value, Qt::TextFormat format = Qt::PlainText)
        : format(format)
        , value(value)
    {
    }
    QString getPlainValue() const;

    Qt::TextFormat format = Qt::PlainText;
    QString value;
};

enum class TextFlag {
    Mnemonic = 1,              // "&" marks a mnemonic
    IncludeTrailingSpaces = 2, // the layout counts trailing spaces
};
Q_DECLARE_FLAGS(TextFlags, TextFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(TextFlags)

// Text helpers shared by labels, buttons, badges and search views.
namespace TextTools {

using FormatRanges = QVector<QTextLayout::FormatRange>;

QString badgeText(int count);
QString simplifiedText(const QString &text, int maxLength);
QString displayText(const QString &text, TextFlags flags = {});
int mnemonicIndex(const QString &text, TextFlags flags = {});
bool isWordSeparator(QChar c);
Range wordRangeAt(const QString &text, int position);
Range wordRangeToRight(const QString &text, int position);
Range wordRangeToLeft(const QString &text, int position);
QTextLayout::FormatRange makeBoldFormat(const Range &range);
QTextCharFormat defaultColoredFormat(const QColor &colour);
QTextCharFormat searchColoredFormat(bool current);
QTextLayout::FormatRange coloredFormat(const QString &pattern, const QString &text, const QTextCharFormat &format,
                                       int from = 0);
FormatRanges coloredFormats(const QString &pattern, const QString &text, const QTextCharFormat &format);
QTextLayout::FormatRange coloredFormat(const QString &pattern, const QString &text, const QColor &colour,
                                       int from = 0);
FormatRanges coloredFormats(const QString &pattern, const QString &text, const QColor &colour);
QTextLayout::FormatRange coloredSearchFormat(const QString &pattern, const QString &text, int from, bool current);
FormatRanges coloredSearchFormats(const QString &pattern, const QString &text, bool current);
QString firstLetterUppercase(const QString &text, const QString &separator);
void uniteFormat(QTextCharFormat &target, const QTextCharFormat &add);
QTextCharFormat unitedFormat(const QTextCharFormat &a, const QTextCharFormat &b);
// Merges sorted, non-overlapping ranges into sorted, non-overlapping target
// ranges; where they overlap add's properties win.
void uniteFormats(FormatRanges &target, const FormatRanges &add);
FormatRanges unitedFormats(const FormatRanges &a, const FormatRanges &b);

} // namespace TextTools
