#include "csta/rules/ruledatainfo.h"

#include <cctype>
#include <limits>

std::string RuleDataInfo::serialize()
{
    return addVal2Tag(name, std::string());
}

std::string RuleDataInfo::addVal2Tag(const std::string& tag, const std::string& value)
{
    std::string out;
    out.reserve(tag.size() * 2 + value.size() + 5);
    out += '<';
    out += tag;
    out += '>';
    out += value;
    out += "</";
    out += tag;
    out += '>';
    return out;
}

namespace strConverters {

std::string toStr(const unsigned int& value)
{
    return std::to_string(value);
}

std::string toStr(const unsigned short& value)
{
    return std::to_string(value);
}

std::string toStr(const eChrConnectType& value)
{
    return std::to_string(static_cast<int>(value));
}

std::string toStr(const eWeekDays& value)
{
    return std::to_string(static_cast<int>(value));
}

std::string toStr(const std::string& value)
{
    std::string out;
    out.reserve(value.size());
    for (char c : value) {
        switch (c) {
        case '"': out += "&quot;"; break;
        case '&': out += "&amp;"; break;
        case '\'': out += "&apos;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c; break;
        }
    }
    return out;
}

std::string toStr(const boost::shared_ptr<RuleDataInfo>& node)
{
    return node ? node->serialize() : std::string();
}

void fromStr(const std::string& text, bool* value)
{
    *value = text == "true";
}

void fromStr(const std::string& text, std::string* value)
{
    *value = text;
}

namespace {

// Reads like an input stream does for an unsigned type, but without the
// locale: leading blanks, an optional sign, then digits. Returns false when
// the text is empty or blank (the target stays as it was).
template <typename T>
bool readUnsigned(const std::string& text, T* value)
{
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    if (i == text.size())
        return false;
    bool negative = false;
    if (text[i] == '+' || text[i] == '-') {
        negative = text[i] == '-';
        ++i;
    }
    const unsigned long long max = std::numeric_limits<T>::max();
    unsigned long long number = 0;
    bool digits = false;
    bool overflow = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        digits = true;
        if (!overflow) {
            number = number * 10 + static_cast<unsigned>(text[i] - '0');
            overflow = number > max;
        }
    }
    if (!digits)
        *value = 0;
    else if (overflow)
        *value = std::numeric_limits<T>::max();
    else
        *value = static_cast<T>(negative ? (max + 1 - number) & max : number);
    return true;
}

}  // namespace

void fromStr(const std::string& text, unsigned int* value)
{
    readUnsigned(text, value);
}

void fromStr(const std::string& text, unsigned short* value)
{
    readUnsigned(text, value);
}

void fromStr(const std::string& text, eWeekDays* value)
{
    *value = Sunday;
    if (text.size() == 1 && text[0] >= '0' && text[0] <= '6')
        *value = static_cast<eWeekDays>(text[0] - '0');
}

namespace {

template <typename E, std::size_t N>
std::string textOf(E value, const char* const (&texts)[N], std::size_t otherIndex)
{
    const auto index = static_cast<std::int64_t>(value);
    return texts[index >= 0 && static_cast<std::size_t>(index) < N ? static_cast<std::size_t>(index) : otherIndex];
}

template <typename E, std::size_t N>
void valueOf(const std::string& text, E* value, const char* const (&texts)[N])
{
    *value = static_cast<E>(0);
    for (std::size_t i = 0; i < N; ++i) {
        if (text == texts[i])
            *value = static_cast<E>(i);
    }
}

const char* const kMsgClass[] = {"private", "normal", "urgent"};
const char* const kMsgMedia[] = {"voice", "fax"};
const char* const kNtfUnread[] = {"mark_unread", "mark_saved", "delete"};
const char* const kNtfTransport[] = {"e-mail", "call"};
const char* const kNtfCallMethod[] = {"simultaneously", "sequentially"};

}  // namespace

std::string toStr(const eMsgClass& value)
{
    return textOf(value, kMsgClass, 1);
}

std::string toStr(const eMsgMedia& value)
{
    return textOf(value, kMsgMedia, 0);
}

std::string toStr(const eNtfUnread& value)
{
    return textOf(value, kNtfUnread, 0);
}

std::string toStr(const eNtfTransport& value)
{
    return textOf(value, kNtfTransport, 0);
}

std::string toStr(const eNtfCallMethod& value)
{
    return textOf(value, kNtfCallMethod, 0);
}

void fromStr(const std::string& text, eMsgClass* value)
{
    valueOf(text, value, kMsgClass);
}

void fromStr(const std::string& text, eMsgMedia* value)
{
    valueOf(text, value, kMsgMedia);
}

void fromStr(const std::string& text, eNtfUnread* value)
{
    valueOf(text, value, kNtfUnread);
}

void fromStr(const std::string& text, eNtfTransport* value)
{
    valueOf(text, value, kNtfTransport);
}

void fromStr(const std::string& text, eNtfCallMethod* value)
{
    valueOf(text, value, kNtfCallMethod);
}

}  // namespace strConverters
