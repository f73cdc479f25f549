#pragma once

#include <QString>
#include <QStringList>

// The phone-number tests the search filters need. The calling layer owns the
// full phone-number rules; what it adds to them (the PBX service aliases)
// comes in through setPhoneNumberAliases at start-up.
namespace PhoneNumberTools {

// Texts that count as dialable although they are not made of phone
// characters (service names of the PBX). Empty until the calling layer sets
// them.
void setPhoneNumberAliases(const QStringList &aliases);
QStringList phoneNumberAliases();

// Not empty, and made only of phone characters (digits, "+", "*", "#", the
// blank characters), or an alias, or an alias beside a phone number.
bool isPhoneNumber(const QString &text);
// The text without blank characters: white space, non-printing characters
// and connector, dash, bracket and opening-quote punctuation.
QString stripPhoneNumber(const QString &text);
// Both are phone numbers and the stripped number contains the stripped part.
bool isPartOfPhoneNumber(const QString &number, const QString &part);
// Both are phone numbers and, stripped, they are equal, or (of different
// lengths) agree in at least their last 10 characters.
bool isPhoneNumberEqual(const QString &a, const QString &b);

// The text without one leading "+".
QString stripInternationalCallPrefix(const QString &text);
// A phone number of 7 or more characters after a leading "+" (blanks
// counted): long enough to be a number outside the PBX.
bool isExternalPhoneNumber(const QString &text);
// The stripped text; an outside number also loses its leading "+".
QString undecorateExternalNumber(const QString &text);
// The last 10 characters of an undecorated outside number of 11 or more;
// otherwise the undecorated text.
QString trimExternalPhoneNumber(const QString &text);

} // namespace PhoneNumberTools
