#include "csta/xml/xmlcharbuffer.h"

#include <libxml/tree.h>
#include <libxml/xmlstring.h>

#include <charconv>
#include <climits>
#include <cstring>
#include <utility>

namespace {

int lengthOf(const unsigned char* text)
{
    return text ? xmlStrlen(text) : 0;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Reads the leading decimal number; `overflow` is set when the digits do not
// fit into a signed 64-bit value (the result then saturates).
long long readDecimal(const char* text, bool& overflow)
{
    overflow = false;
    if (!text)
        return 0;
    const char* p = text;
    while (isBlank(*p))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = (*p == '-');
        ++p;
    }
    // Accumulate as a negative number so that LLONG_MIN is reachable.
    long long value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        const int digit = *p - '0';
        if (!overflow) {
            if (value < (LLONG_MIN + digit) / 10) {
                overflow = true;
                value = LLONG_MIN;
            } else {
                value = value * 10 - digit;
            }
        }
    }
    if (overflow)
        return negative ? LLONG_MIN : LLONG_MAX;
    if (!negative) {
        if (value == LLONG_MIN) {
            overflow = true;
            return LLONG_MAX;
        }
        return -value;
    }
    return value;
}

} // namespace

namespace CstaNumbers {

int toInt(const char* text)
{
    bool overflow = false;
    const long long value = readDecimal(text, overflow);
    if (overflow || value < INT_MIN || value > INT_MAX)
        return 0;
    return static_cast<int>(value);
}

long long toLongLong(const char* text)
{
    bool overflow = false;
    return readDecimal(text, overflow);
}

long long toLongLong(const std::string& text)
{
    return toLongLong(text.c_str());
}

int toInt(const std::string& text)
{
    return toInt(text.c_str());
}

double toDouble(const std::string& text)
{
    const char* p = text.c_str();
    const char* end = p + text.size();
    while (p < end && isBlank(*p))
        ++p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    double value = 0;
    const std::from_chars_result r = std::from_chars(p, end, value, std::chars_format::general);
    if (r.ec != std::errc())
        return 0;
    return negative ? -value : value;
}

} // namespace CstaNumbers

XmlCharBuffer::XmlCharBuffer(unsigned char* text)
    : m_text(text)
    , m_size(lengthOf(text))
{
}

XmlCharBuffer::XmlCharBuffer(const XmlCharBuffer& other)
    : m_text(other.m_text ? xmlStrdup(other.m_text) : nullptr)
    , m_size(lengthOf(m_text))
{
}

XmlCharBuffer::XmlCharBuffer(XmlCharBuffer&& other) noexcept
    : m_text(std::exchange(other.m_text, nullptr))
    , m_size(std::exchange(other.m_size, 0))
{
}

XmlCharBuffer& XmlCharBuffer::operator=(const XmlCharBuffer& other)
{
    if (this != &other) {
        XmlCharBuffer copy(other);
        swap(copy);
    }
    return *this;
}

XmlCharBuffer& XmlCharBuffer::operator=(XmlCharBuffer&& other) noexcept
{
    if (this != &other) {
        reset();
        swap(other);
    }
    return *this;
}

XmlCharBuffer::~XmlCharBuffer()
{
    if (m_text)
        xmlFree(m_text);
}

void XmlCharBuffer::reset(unsigned char* text)
{
    if (m_text && m_text != text)
        xmlFree(m_text);
    m_text = text;
    m_size = lengthOf(text);
}

void XmlCharBuffer::swap(XmlCharBuffer& other) noexcept
{
    std::swap(m_text, other.m_text);
    std::swap(m_size, other.m_size);
}

void XmlCharBuffer::read(_xmlNode* node)
{
    reset(node ? xmlNodeGetContent(node) : nullptr);
}

std::string XmlCharBuffer::str(const unsigned char* text)
{
    return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

int XmlCharBuffer::toInt() const
{
    return m_text ? CstaNumbers::toInt(reinterpret_cast<const char*>(m_text)) : 0;
}

long long XmlCharBuffer::toLongLong() const
{
    return m_text ? CstaNumbers::toLongLong(reinterpret_cast<const char*>(m_text)) : 0;
}

bool XmlCharBuffer::toBool() const
{
    return m_text && std::strcmp(reinterpret_cast<const char*>(m_text), "true") == 0;
}
