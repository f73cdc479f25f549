#include "models/search/phonenumbertools.h"

namespace {

QStringList &aliasList()
{
    static QStringList aliases;
    return aliases;
}

bool isBlank(QChar c)
{
    if (c.isSpace() || !c.isPrint())
        return true;
    switch (c.category()) {
    case QChar::Punctuation_Connector:
    case QChar::Punctuation_Dash:
    case QChar::Punctuation_Open:
    case QChar::Punctuation_Close:
    case QChar::Punctuation_InitialQuote:
        return true;
    default:
        return false;
    }
}

bool isPhoneCharacter(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('+')
        || c == QLatin1Char('*') || c == QLatin1Char('#') || isBlank(c);
}

bool isMadeOfPhoneCharacters(const QString &text)
{
    for (const QChar c : text)
        if (!isPhoneCharacter(c))
            return false;
    return true;
}

} // namespace

namespace PhoneNumberTools {

void setPhoneNumberAliases(const QStringList &aliases)
{
    aliasList() = aliases;
}

QStringList phoneNumberAliases()
{
    return aliasList();
}

bool isPhoneNumber(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QString &alias : qAsConst(aliasList())) {
        if (alias.isEmpty())
            continue;
        if (text.compare(alias, Qt::CaseInsensitive) == 0)
            return true;
        if (text.contains(alias, Qt::CaseInsensitive)) {
            QString rest = text;
            rest.remove(alias, Qt::CaseInsensitive);
            return isPhoneNumber(rest);
        }
    }
    // At least one character that is not blank.
    return isMadeOfPhoneCharacters(text) && !stripPhoneNumber(text).isEmpty();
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

bool isPartOfPhoneNumber(const QString &number, const QString &part)
{
    if (!isPhoneNumber(number) || !isPhoneNumber(part))
        return false;
    return stripPhoneNumber(number).contains(stripPhoneNumber(part), Qt::CaseSensitive);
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
    return agreeing >= 10;
}

QString stripInternationalCallPrefix(const QString &text)
{
    return text.startsWith(QLatin1Char('+')) ? text.mid(1) : text;
}

bool isExternalPhoneNumber(const QString &text)
{
    return stripInternationalCallPrefix(text).size() >= 7 && isPhoneNumber(text);
}

QString undecorateExternalNumber(const QString &text)
{
    const QString stripped = stripPhoneNumber(text);
    return isExternalPhoneNumber(stripped) ? stripInternationalCallPrefix(stripped) : stripped;
}

QString trimExternalPhoneNumber(const QString &text)
{
    const QString number = undecorateExternalNumber(text);
    return isExternalPhoneNumber(number) && number.size() >= 11 ? number.right(10) : number;
}

} // namespace PhoneNumberTools
