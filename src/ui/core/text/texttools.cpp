#include "ui/core/text/texttools.h"

#include "ui/core/style/applicationcolors.h"

#include <QTextDocument>

QString Text::getPlainValue() const
{
    if (format == Qt::RichText && !value.isEmpty()) {
        QTextDocument document;
        document.setHtml(value);
        return document.toPlainText();
    }
    return value;
}

namespace TextTools {

QString badgeText(int count)
{
    return count < 1 ? QString() : QString::number(qMin(count, 99));
}

QString simplifiedText(const QString &text, int maxLength)
{
    if (maxLength < 1 || text.size() <= maxLength)
        return text.simplified();
    const QString cut = text.left(maxLength).simplified();
    if (!cut.isEmpty() && text.at(maxLength - 1).isSpace())
        return cut + QStringLiteral(" ...");
    return cut + QStringLiteral("...");
}

QString displayText(const QString &text, TextFlags flags)
{
    QString result = text;
    result.replace(QLatin1Char('\n'), QChar(0x2028));
    if (flags.testFlag(TextFlag::Mnemonic)) {
        int i = 0;
        while ((i = result.indexOf(QLatin1Char('&'), i)) >= 0) {
            result.remove(i, 1);
            ++i; // past the character that followed it
        }
    }
    return result;
}

int mnemonicIndex(const QString &text, TextFlags flags)
{
    int removed = 0;
    int i = 0;
    while ((i = text.indexOf(QLatin1Char('&'), i)) >= 0) {
        ++removed;
        if (i == text.size() - 1)
            return -1;
        const QChar next = text.at(i + 1);
        if (next == QLatin1Char('&') || !next.isPrint()) {
            i += 2;
            continue;
        }
        return i + 1 - (flags.testFlag(TextFlag::Mnemonic) ? removed : 0);
    }
    return -1;
}

bool isWordSeparator(QChar c)
{
    if (c.isSpace())
        return true;
    const ushort u = c.unicode();
    return (u >= 33 && u <= 47) || (u >= 58 && u <= 64) || (u >= 91 && u <= 94) || u == 96
           || (u >= 123 && u <= 126);
}

namespace {

Range wholeWord(const QString &text, int p)
{
    int start = p;
    while (start > 0 && !isWordSeparator(text.at(start - 1)))
        --start;
    int end = p;
    while (end < text.size() && !isWordSeparator(text.at(end)))
        ++end;
    return Range(start, end - start);
}

bool outside(const QString &text, int p)
{
    return p < 0 || p >= text.size();
}

} // namespace

Range wordRangeAt(const QString &text, int position)
{
    if (outside(text, position) || isWordSeparator(text.at(position)))
        return Range();
    return wholeWord(text, position);
}

Range wordRangeToRight(const QString &text, int position)
{
    if (outside(text, position))
        return Range();
    for (int i = position; i < text.size(); ++i) {
        if (!isWordSeparator(text.at(i)))
            return wholeWord(text, i);
    }
    return Range();
}

Range wordRangeToLeft(const QString &text, int position)
{
    if (outside(text, position))
        return Range();
    for (int i = position; i >= 0; --i) {
        if (!isWordSeparator(text.at(i)))
            return wholeWord(text, i);
    }
    return Range();
}

QTextLayout::FormatRange makeBoldFormat(const Range &range)
{
    QTextLayout::FormatRange format;
    format.start = range.start;
    format.length = range.length;
    format.format.setFontWeight(QFont::Bold);
    return format;
}

QTextCharFormat defaultColoredFormat(const QColor &colour)
{
    QTextCharFormat format;
    format.setForeground(QBrush(colour));
    format.setFontWeight(QFont::Bold);
    return format;
}

QTextCharFormat searchColoredFormat(bool current)
{
    QTextCharFormat format;
    format.setBackground(QBrush(current ? ApplicationColors::OrangeSemiLight : ApplicationColors::DescribeLight));
    format.setForeground(QBrush(ApplicationColors::Text));
    return format;
}

QTextLayout::FormatRange coloredFormat(const QString &pattern, const QString &text, const QTextCharFormat &format,
                                       int from)
{
    QTextLayout::FormatRange range;
    range.start = 0;
    range.length = 0;
    if (pattern.isEmpty() || text.isEmpty())
        return range;
    const int index = text.indexOf(pattern, from, Qt::CaseInsensitive);
    if (index < 0)
        return range;
    range.start = index;
    range.length = pattern.size();
    range.format = format;
    return range;
}

FormatRanges coloredFormats(const QString &pattern, const QString &text, const QTextCharFormat &format)
{
    FormatRanges ranges;
    if (pattern.isEmpty() || text.isEmpty())
        return ranges;
    int from = 0;
    for (;;) {
        const int index = text.indexOf(pattern, from, Qt::CaseInsensitive);
        if (index < 0)
            break;
        QTextLayout::FormatRange range;
        range.start = index;
        range.length = pattern.size();
        range.format = format;
        ranges << range;
        from = index + pattern.size();
    }
    return ranges;
}

QTextLayout::FormatRange coloredFormat(const QString &pattern, const QString &text, const QColor &colour, int from)
{
    return coloredFormat(pattern, text, defaultColoredFormat(colour), from);
}

FormatRanges coloredFormats(const QString &pattern, const QString &text, const QColor &colour)
{
    return coloredFormats(pattern, text, defaultColoredFormat(colour));
}

QTextLayout::FormatRange coloredSearchFormat(const QString &pattern, const QString &text, int from, bool current)
{
    return coloredFormat(pattern, text, searchColoredFormat(current), from);
}

FormatRanges coloredSearchFormats(const QString &pattern, const QString &text, bool current)
{
    return coloredFormats(pattern, text, searchColoredFormat(current));
}

QString firstLetterUppercase(const QString &text, const QString &separator)
{
    QStringList parts = text.split(separator, Qt::KeepEmptyParts, Qt::CaseSensitive);
    if (parts.isEmpty())
        return text;
    for (QString &part : parts) {
        if (!part.isEmpty())
            part[0] = part.at(0).toUpper();
    }
    return parts.join(separator);
}

void uniteFormat(QTextCharFormat &target, const QTextCharFormat &add)
{
    const QMap<int, QVariant> properties = add.properties();
    for (auto it = properties.cbegin(); it != properties.cend(); ++it)
        target.setProperty(it.key(), it.value());
}

QTextCharFormat unitedFormat(const QTextCharFormat &a, const QTextCharFormat &b)
{
    QTextCharFormat result = a;
    uniteFormat(result, b);
    return result;
}

void uniteFormats(FormatRanges &target, const FormatRanges &add)
{
    if (add.isEmpty())
        return;
    if (target.isEmpty()) {
        target = add;
        return;
    }
    int p = 0;
    for (QTextLayout::FormatRange r : add) {
        while (r.length > 0) {
            const int rEnd = r.start + r.length;
            while (p < target.size() && target.at(p).start + target.at(p).length <= r.start)
                ++p;
            if (p == target.size()) {
                target.append(r);
                ++p;
                break;
            }
            QTextLayout::FormatRange c = target.at(p);
            const int cEnd = c.start + c.length;
            if (c.start >= rEnd) {
                target.insert(p, r);
                ++p;
                break;
            }
            const QTextCharFormat cFormat = c.format;
            if (c.start != r.start) {
                QTextLayout::FormatRange head;
                if (c.start < r.start) {
                    head.start = c.start;
                    head.length = r.start - c.start;
                    head.format = cFormat;
                } else {
                    head.start = r.start;
                    head.length = c.start - r.start;
                    head.format = r.format;
                }
                target.insert(p, head);
                ++p;
            }
            QTextLayout::FormatRange &overlap = target[p];
            overlap.start = qMax(c.start, r.start);
            overlap.length = qMin(cEnd, rEnd) - overlap.start;
            overlap.format = unitedFormat(cFormat, r.format);
            ++p;
            if (rEnd < cEnd) {
                QTextLayout::FormatRange rest;
                rest.start = rEnd;
                rest.length = cEnd - rEnd;
                rest.format = cFormat;
                target.insert(p, rest);
                break;
            }
            if (rEnd > cEnd) {
                r.start = cEnd;
                r.length = rEnd - cEnd;
                continue;
            }
            break;
        }
    }
}

FormatRanges unitedFormats(const FormatRanges &a, const FormatRanges &b)
{
    FormatRanges result = a;
    uniteFormats(result, b);
    return result;
}

} // namespace TextTools
