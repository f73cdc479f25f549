#pragma once

#include <QColor>
#include <QString>
#include <QTextCharFormat>
#include <QTextLayout>
#include <QVector>

// How search hits are coloured in row texts. The user-interface toolkit
// owns the application palette and sets its colours here at start-up; until
// then a plain orange (current hit), light grey (other hits) and black text
// stand in.
namespace SearchTextTools {

void setSearchColors(const QColor &current, const QColor &other, const QColor &text);

QTextCharFormat searchColoredFormat(bool current);
// One range per case-insensitive occurrence of searchText in text, searched
// from the start without overlap; empty when either text is empty.
QVector<QTextLayout::FormatRange> coloredSearchFormats(const QString &searchText,
                                                       const QString &text, bool current);

} // namespace SearchTextTools
