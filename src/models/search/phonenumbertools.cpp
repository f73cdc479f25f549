#include "models/search/phonenumbertools.h"

#include "models/search/servicealiases.h"

#include <QStringList>

namespace PhoneNumberTools {
namespace {

constexpr int ExternalNumberLength = 7;
constexpr int EqualTrailingCharacters = 10;

const QString &conferencePrefix()
{
    static const QString prefix = QStringLiteral("%1.").arg(QLatin1String(CallAliases::ConferenceAlias));
    return prefix;
}
const QString &conferenceShortPrefix()
{
    static const QString prefix = QStringLiteral("%1.").arg(QLatin1String(CallAliases::ConferenceShortAlias));
    return prefix;
}
const QString &voiceMailPrefix()
{
    static const QString prefix = QStringLiteral("%1.").arg(QLatin1String(CallAliases::VoiceMailAlias));
    return prefix;
}
const QString &intercomPrefix()
{
    static const QString prefix = QStringLiteral("%1.").arg(QLatin1String(CallAliases::IntercomAlias));
    return prefix;
}

// Built during static initialisation, before any thread reads them.
const bool built = !BlankPhoneChars::instance().isEmpty() && !NonBlankPhoneChars::instance().isEmpty()
    && !conferencePrefix().isEmpty() && !conferenceShortPrefix().isEmpty() && !voiceMailPrefix().isEmpty()
    && !intercomPrefix().isEmpty();

bool isBlank(const QChar &c)
{
    if (BlankPhoneChars::instance().contains(c) || c.isSpace() || !c.isPrint())
        return true;
    switch (c.category()) {
    case QChar::Punctuation_Dash:
    case QChar::Punctuation_Open:
    case QChar::Punctuation_Close:
    case QChar::Punctuation_InitialQuote:
    case QChar::Punctuation_FinalQuote:
        return true;
    default:
        return false;
    }
}

} // namespace

const BlankPhoneChars &BlankPhoneChars::instance()
{
    static const BlankPhoneChars chars = [] {
        BlankPhoneChars list;
        list << QLatin1Char('(') << QLatin1Char(')') << QLatin1Char(' ') << QChar(0x00A0) << QLatin1Char('-');
        return list;
    }();
    return chars;
}

const NonBlankPhoneChars &NonBlankPhoneChars::instance()
{
    static const NonBlankPhoneChars chars = [] {
        NonBlankPhoneChars list;
        list << QLatin1Char('+') << QLatin1Char('*') << QLatin1Char('.');
        for (char digit = '0'; digit <= '9'; ++digit)
            list << QLatin1Char(digit);
        return list;
    }();
    return chars;
}

bool isPhoneChar(const QChar &c)
{
    return NonBlankPhoneChars::instance().contains(c) || isBlank(c);
}

QString stripPhoneNumber(const QString &text)
{
    QString stripped;
    stripped.reserve(text.size());
    for (const QChar c : text)
        if (!isBlank(c))
            stripped.append(c);
    return stripped;
}

bool isIntermediatePhoneNumber(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QString &alias : CallAliases::aliases())
        if (alias.startsWith(text, Qt::CaseInsensitive))
            return true;
    return false;
}

bool isPhoneNumber(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QString &alias : CallAliases::aliases()) {
        if (!text.contains(alias, Qt::CaseInsensitive))
            continue;
        if (text == alias)
            return true;
        QString rest = text;
        rest.remove(alias, Qt::CaseInsensitive);
        return isPhoneNumber(rest);
    }
    for (const QChar c : text)
        if (!isPhoneChar(c))
            return false;
    return true;
}

QString stripInternationalCallPrefix(const QString &text)
{
    if (text.size() >= 2 && text.startsWith(QLatin1Char('+')))
        return text.mid(1);
    return text;
}

bool isExternalPhoneNumber(const QString &text)
{
    return stripInternationalCallPrefix(text).size() >= ExternalNumberLength && isPhoneNumber(text);
}

bool isPhoneNumberEqual(const QString &a, const QString &b)
{
    if (!isPhoneNumber(a) || !isPhoneNumber(b))
        return false;
    const QString x = stripPhoneNumber(a);
    const QString y = stripPhoneNumber(b);
    if (x.size() == y.size())
        return x == y;
    int agreeing = 0;
    for (int i = x.size() - 1, j = y.size() - 1; i >= 0 && j >= 0 && x.at(i) == y.at(j); --i, --j)
        ++agreeing;
    return agreeing >= EqualTrailingCharacters;
}

bool isPartOfPhoneNumber(const QString &a, const QString &b)
{
    if (!isPhoneNumber(a) || !isPhoneNumber(b))
        return false;
    return stripPhoneNumber(a).contains(stripPhoneNumber(b), Qt::CaseSensitive);
}

QString phoneNumberDescription(const QString &number, const QString &name)
{
    if (number.isEmpty())
        return QString();
    QString description = QLatin1Char('#') + number;
    if (!name.isEmpty())
        description += QStringLiteral(" (%1)").arg(name);
    return description;
}

QString conferenceNumber(const QString &accessId)
{
    if (accessId.startsWith(QLatin1String(CallAliases::ConferenceAlias))
        || accessId.startsWith(QLatin1String(CallAliases::ConferenceShortAlias)))
        return accessId;
    return QStringLiteral("%1.%2").arg(QLatin1String(CallAliases::ConferenceAlias), accessId);
}

QString conferenceAccessIdFromNumber(const QString &number)
{
    for (const QString *prefix : {&conferencePrefix(), &conferenceShortPrefix()}) {
        const int at = number.indexOf(*prefix);
        if (at < 0)
            continue;
        int end = at + prefix->size();
        const int start = end;
        while (end < number.size() && number.at(end).isDigit())
            ++end;
        if (end > start)
            return number.mid(start, end - start);
    }
    return QString();
}

bool isConferenceNumber(const QString &number)
{
    return !conferenceAccessIdFromNumber(number).isEmpty();
}

QString stripNumberFromVoiceMail(const QString &number)
{
    const QString &prefix = voiceMailPrefix();
    if (!number.startsWith(prefix) || number.size() <= prefix.size())
        return number;
    const int next = number.indexOf(QLatin1Char('.'), prefix.size());
    return number.mid(prefix.size(), next < 0 ? -1 : next - prefix.size());
}

QString makeVoiceMailNumber(const QString &number)
{
    return QStringLiteral("%1.%2").arg(QLatin1String(CallAliases::VoiceMailAlias), number);
}

QString makeIntercomNumber(const QString &number)
{
    if (number.isEmpty())
        return QString();
    return QStringLiteral("%1.%2").arg(QLatin1String(CallAliases::IntercomAlias), number);
}

QString stripNumberFromIntercom(const QString &number)
{
    return number.startsWith(intercomPrefix()) ? number.mid(intercomPrefix().size()) : number;
}

QString undecorateExternalNumber(const QString &text)
{
    const QString stripped = stripPhoneNumber(text);
    return isExternalPhoneNumber(stripped) ? stripInternationalCallPrefix(stripped) : stripped;
}

QString trimExternalPhoneNumber(const QString &text)
{
    const QString number = undecorateExternalNumber(text);
    if (number.size() >= 11 && isExternalPhoneNumber(number))
        return number.right(EqualTrailingCharacters);
    return number;
}

} // namespace PhoneNumberTools
