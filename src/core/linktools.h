#pragma once

#include "core/range.h"

#include <QList>
#include <QRegularExpression>
#include <QString>

// Kinds of links found in text, in the order in which they are tried.
enum class UrlType {
    None = 0,
    Http = 1,
    HttpShort = 2,
    Ftp = 3,
    FtpShort = 4,
    Mail = 5,
    MailShort = 6,
    File = 7,
};

// The characters allowed in the path of a short web or FTP address.
extern const QString VALID_URL_SYMBOLS;

// All functions are reentrant; the expression texts are built once.
QRegularExpression urlRegularExpression(UrlType type, bool wordBoundary, Qt::CaseSensitivity cs);
UrlType urlTypeOf(const QString &text);
// The start of the next link of the type from position from, or -1.
int urlSearch(const QString &text, UrlType type, Qt::CaseSensitivity cs, int from, int &length);
QString refPattern(const QString &text);
QString urlMakeHRef(const QString &text);
// The links of a text in text order, nested matches removed.
QList<Range> getLinks(const QString &text);
// Escapes plain text for rich-text display and keeps its spacing and lines.
QString processSpecialCharacters(const QString &text);
// Turns the links of an escaped text into anchors.
QString convertLinks(const QString &text);
