#pragma once

#include <QChar>
#include <QList>
#include <QString>

// The rules for texts that can be dialled: which characters a phone number
// is made of, how its decoration is taken out, when two numbers are the
// same, and the special numbers under which the PBX offers its services
// (see CallAliases). No state beyond constants built during static
// initialisation: any thread, the PBX worker thread included.
namespace PhoneNumberTools {

// "(", ")", space, no-break space and "-".
struct BlankPhoneChars : QList<QChar>
{
    static const BlankPhoneChars &instance();
};
// "+", "*", "." and the ten digits.
struct NonBlankPhoneChars : QList<QChar>
{
    static const NonBlankPhoneChars &instance();
};

// A blank (listed blank, white space, not printable, or dash, bracket or
// quote punctuation) or one of "+", "*", "." and the digits. "#" is none.
bool isPhoneChar(const QChar &c);
// The text without its blank characters.
QString stripPhoneNumber(const QString &text);
// A non-empty text that some service alias begins with, case ignored.
bool isIntermediatePhoneNumber(const QString &text);
// A dialable text: exactly a service alias, or the text without the first
// alias found in it (case ignored) is itself dialable, or, with no alias in
// it, a non-empty text of phone characters only.
bool isPhoneNumber(const QString &text);
// Long enough to be an outside number: 7 or more characters after a
// leading "+", and a phone number.
bool isExternalPhoneNumber(const QString &text);
// The number without a leading "+" (when something follows it).
QString stripInternationalCallPrefix(const QString &text);
// Both are phone numbers and, stripped, equal, or (of different lengths)
// agree in at least their last 10 characters.
bool isPhoneNumberEqual(const QString &a, const QString &b);
// Both are phone numbers and the stripped b occurs in the stripped a.
bool isPartOfPhoneNumber(const QString &a, const QString &b);
// "#<number>", with " (<name>)" when there is a name; empty without a number.
QString phoneNumberDescription(const QString &number, const QString &name);
// "kiv.conference.<access id>", unless it already begins with a
// conference alias.
QString conferenceNumber(const QString &accessId);
// The digits right after "kiv.conference." or "xocnf." in the number, or
// empty.
QString conferenceAccessIdFromNumber(const QString &number);
bool isConferenceNumber(const QString &number);
// The box number of "voicemail.<box>[.<more>]"; anything else unchanged.
QString stripNumberFromVoiceMail(const QString &number);
QString makeVoiceMailNumber(const QString &number);
// "intercom.<number>"; empty for an empty number.
QString makeIntercomNumber(const QString &number);
// The rest after "intercom."; anything else unchanged.
QString stripNumberFromIntercom(const QString &number);
// The stripped text, without a leading "+" when it is an outside number.
QString undecorateExternalNumber(const QString &text);
// The last 10 characters of an undecorated outside number of 11 or more.
QString trimExternalPhoneNumber(const QString &text);

} // namespace PhoneNumberTools
