#include "core/linktools.h"

#include <QMap>
#include <QUuid>

#include <algorithm>
#include <array>

const QString VALID_URL_SYMBOLS = QStringLiteral(R"(\w\.\,\'\~\:\;\*\+\-\=\%\!\?\(\)\&\#\$\@)");

namespace {

const QString &mailShortText()
{
    static const QString text = QStringLiteral(R"(\w+[\w\-\+\.]+@[\w\-]+(\.[\w\-]+)+)");
    return text;
}

// The expression text of a type; empty for None and unknown values.
QString patternText(UrlType type)
{
    static const QString http = QStringLiteral(R"((?:(?:https?|ftp):\/\/|)") + QChar(0x0008)
        + QStringLiteral(R"((?:[a-z\d]+\.)))")
        + QStringLiteral(R"((?:(?:[^\s()<>]+|\((?:[^\s\(\)<>]+|(?:\([^\s\(\)<>]+\)))?\))+)")
        + QString::fromUtf8(R"((?:\((?:[^\s\(\)<>]+|(?:\(?:[^\s\(\)<>]+\)))?\)|[^\s`!\(\)\[\]{};:'".,<>?«»“”‘’]))?)");
    static const QString httpShort = QStringLiteral(R"(www(\.[\w\-]+){2,}(\/[%1]*)*)").arg(VALID_URL_SYMBOLS);
    static const QString ftp =
        QStringLiteral(R"(ftp[s]?:\/\/(?:\w+:\w+@)?\w+(?:\.\w+)*(?::\d+)?(?:\/[\w\-\.\/]*)*\/.*\.([a-zA-Z0-9]*)?\b)");
    static const QString ftpShort = QStringLiteral(R"(ftp(\.[\w\-]+){2,}(\/[%1]*)*)").arg(VALID_URL_SYMBOLS);
    static const QString mail = QStringLiteral("mailto:%1").arg(mailShortText());
    static const QString file = QStringLiteral(R"(file:\/\/\/[a-zA-Z]:\/.*\/.*\.([a-zA-Z0-9]*)?\b)");

    switch (type) {
    case UrlType::Http:
        return http;
    case UrlType::HttpShort:
        return httpShort;
    case UrlType::Ftp:
        return ftp;
    case UrlType::FtpShort:
        return ftpShort;
    case UrlType::Mail:
        return mail;
    case UrlType::MailShort:
        return mailShortText();
    case UrlType::File:
        return file;
    case UrlType::None:
        break;
    }
    return QString();
}

QString linkTemplate(UrlType type)
{
    switch (type) {
    case UrlType::Http:
    case UrlType::Ftp:
    case UrlType::Mail:
    case UrlType::File:
        return QStringLiteral("<a href='%1'>%2</a>");
    case UrlType::HttpShort:
        return QStringLiteral("<a href='http://%1'>%2</a>");
    case UrlType::FtpShort:
        return QStringLiteral("<a href='ftp://%1'>%2</a>");
    case UrlType::MailShort:
        return QStringLiteral("<a href='mailto:%1'>%2</a>");
    case UrlType::None:
        break;
    }
    return QString();
}

// The text is escaped before its links are converted: a link written in
// quotes ("http://x.org") would otherwise take the escaped closing quote into
// its address. Returns the length without such trailing entities.
int withoutTrailingEntities(QStringRef link)
{
    static const QLatin1String entities[] = {QLatin1String("&quot;"), QLatin1String("&quot"), QLatin1String("&gt;"),
                                             QLatin1String("&gt"),    QLatin1String("&lt;"),  QLatin1String("&lt")};
    bool stripped = true;
    while (stripped) {
        stripped = false;
        for (const QLatin1String &entity : entities) {
            if (link.size() > entity.size() && link.endsWith(entity, Qt::CaseInsensitive)) {
                link.chop(entity.size());
                stripped = true;
                break;
            }
        }
    }
    return link.size();
}

// The first position in [start, start + length) at which one of the
// placeholders begins; -1 when there is none.
int firstPlaceholder(const QString &text, int start, int length, const QMap<QString, QStringList> &anchors)
{
    int first = -1;
    for (auto it = anchors.constBegin(); it != anchors.constEnd(); ++it) {
        const int at = text.indexOf(it.key(), start, Qt::CaseSensitive);
        if (at >= 0 && at < start + length && (first < 0 || at < first))
            first = at;
    }
    return first;
}

constexpr UrlType linkTypes[] = {UrlType::Http,     UrlType::HttpShort, UrlType::Ftp, UrlType::FtpShort,
                                 UrlType::Mail,     UrlType::MailShort, UrlType::File};

} // namespace

QRegularExpression urlRegularExpression(UrlType type, bool wordBoundary, Qt::CaseSensitivity cs)
{
    // Every variant is built once: copies share the compiled pattern, so the
    // pattern is compiled once per process rather than once per search (a
    // chat list searches every message). Matching a shared expression is
    // safe from any thread.
    static const std::array<QRegularExpression, 28> expressions = [] {
        std::array<QRegularExpression, 28> built;
        for (int index = 0; index < 28; ++index) {
            const QString text = patternText(UrlType(index / 4 + 1));
            const bool bounded = index & 2;
            const bool insensitive = index & 1;
            built[std::size_t(index)] = QRegularExpression(
                bounded ? QStringLiteral(R"((?:\b)%1)").arg(text) : text,
                insensitive ? QRegularExpression::CaseInsensitiveOption : QRegularExpression::NoPatternOption);
        }
        return built;
    }();
    const int kind = int(type);
    if (kind < 1 || kind > 7)
        return QRegularExpression();
    return expressions[std::size_t((kind - 1) * 4 + (wordBoundary ? 2 : 0) + (cs == Qt::CaseInsensitive ? 1 : 0))];
}

UrlType urlTypeOf(const QString &text)
{
    for (UrlType type : linkTypes) {
        if (urlRegularExpression(type, false, Qt::CaseInsensitive).match(text).hasMatch())
            return type;
    }
    return UrlType::None;
}

int urlSearch(const QString &text, UrlType type, Qt::CaseSensitivity cs, int from, int &length)
{
    if (type == UrlType::None || text.isEmpty())
        return -1;
    const QRegularExpressionMatch match = urlRegularExpression(type, true, cs).match(text, from);
    if (!match.hasMatch()) {
        length = 0;
        return -1;
    }
    length = match.capturedLength();
    return match.capturedStart();
}

QString refPattern(const QString &text)
{
    return linkTemplate(urlTypeOf(text));
}

QString urlMakeHRef(const QString &text)
{
    const QString pattern = refPattern(text);
    if (pattern.isEmpty())
        return QString();
    // The attribute is single-quoted: an apostrophe in the link must not end it.
    QString target = text;
    target.replace(QLatin1Char('\''), QLatin1String("&#39;"));
    return pattern.arg(target, text);
}

QList<Range> getLinks(const QString &text)
{
    QList<Range> ranges;
    if (text.isEmpty())
        return ranges;
    for (UrlType type : linkTypes) {
        int length = 0;
        int from = 0;
        int start;
        while ((start = urlSearch(text, type, Qt::CaseInsensitive, from, length)) >= 0) {
            ranges.append(Range(start, length));
            from = start + std::max(length, 1);
        }
    }
    std::sort(ranges.begin(), ranges.end());
    QList<Range> kept;
    for (const Range &range : qAsConst(ranges)) {
        if (!kept.isEmpty()) {
            const Range &last = kept.last();
            if (last.start <= range.start && last.end() >= range.end())
                continue;
        }
        kept.append(range);
    }
    return kept;
}

QString processSpecialCharacters(const QString &text)
{
    QString result = text;
    result.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    result.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    result.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    result.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    if (result.isEmpty())
        return result;

    const QChar noBreakSpace(0x00A0);
    for (int i = 0; i < result.size();) {
        if (result.at(i) != QLatin1Char(' ')) {
            ++i;
            continue;
        }
        int end = i;
        while (end < result.size() && result.at(end) == QLatin1Char(' '))
            ++end;
        if (end - i >= 2) {
            for (int k = i; k < end; ++k)
                result[k] = noBreakSpace;
        }
        i = end;
    }
    result.replace(QLatin1Char('\t'), QString(4, noBreakSpace));
    result.replace(QLatin1Char('\n'), QLatin1String("<br \\>"));
    return result;
}

QString convertLinks(const QString &text)
{
    QString result = text;
    // One placeholder per kind of link keeps the patterns of later kinds from
    // matching inside anchors made for earlier ones.
    QMap<QString, QStringList> anchors;
    for (UrlType type : linkTypes) {
        const QString placeholder = QUuid::createUuid().toString();
        anchors.insert(placeholder, QStringList());
        int length = 0;
        int from = 0;
        int start;
        while ((start = urlSearch(result, type, Qt::CaseInsensitive, from, length)) >= 0) {
            // A pattern with ".*" (FTP, file) can run on over a link already
            // taken; the placeholder would then vanish into this link and its
            // anchor be lost. Such a link ends before the placeholder.
            const int cut = firstPlaceholder(result, start, length, anchors);
            if (cut >= 0) {
                start = urlSearch(result.left(cut), type, Qt::CaseInsensitive, start, length);
                if (start < 0) {
                    from = cut + placeholder.size();
                    continue;
                }
            }
            length = withoutTrailingEntities(result.midRef(start, length));
            const QString link = result.mid(start, length);
            result.replace(start, length, placeholder);
            anchors[placeholder].append(urlMakeHRef(link));
            from = start + placeholder.size();
        }
    }
    for (auto it = anchors.constBegin(); it != anchors.constEnd(); ++it) {
        int from = 0;
        for (const QString &anchor : it.value()) {
            const int at = result.indexOf(it.key(), from, Qt::CaseSensitive);
            if (at < 0)
                break;
            result.replace(at, it.key().size(), anchor);
            from = at + anchor.size();
        }
    }
    return result;
}
