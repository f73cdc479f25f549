#include "models/search/searchtexttools.h"

namespace {

struct Colors
{
    QColor current{0xff, 0xc8, 0x7a};
    QColor other{0xe0, 0xe0, 0xe0};
    QColor text{Qt::black};
};

Colors &colors()
{
    static Colors value;
    return value;
}

} // namespace

namespace SearchTextTools {

void setSearchColors(const QColor &current, const QColor &other, const QColor &text)
{
    colors() = Colors{current, other, text};
}

QTextCharFormat searchColoredFormat(bool current)
{
    QTextCharFormat format;
    format.setBackground(current ? colors().current : colors().other);
    format.setForeground(colors().text);
    return format;
}

QVector<QTextLayout::FormatRange> coloredSearchFormats(const QString &searchText,
                                                       const QString &text, bool current)
{
    QVector<QTextLayout::FormatRange> ranges;
    if (searchText.isEmpty() || text.isEmpty())
        return ranges;
    const QTextCharFormat format = searchColoredFormat(current);
    for (int at = text.indexOf(searchText, 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(searchText, at + searchText.size(), Qt::CaseInsensitive)) {
        QTextLayout::FormatRange range;
        range.start = at;
        range.length = searchText.size();
        range.format = format;
        ranges.append(range);
    }
    return ranges;
}

} // namespace SearchTextTools
