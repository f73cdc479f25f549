#pragma once

#include <string>

struct _xmlNode;

// Owns one text buffer handed out by libxml2 (xmlNodeGetContent and the like)
// together with its length in bytes. A default buffer is null.
class XmlCharBuffer
{
public:
    XmlCharBuffer() = default;
    explicit XmlCharBuffer(unsigned char* text);
    XmlCharBuffer(const XmlCharBuffer& other);
    XmlCharBuffer(XmlCharBuffer&& other) noexcept;
    XmlCharBuffer& operator=(const XmlCharBuffer& other);
    XmlCharBuffer& operator=(XmlCharBuffer&& other) noexcept;
    ~XmlCharBuffer();

    // Takes ownership of text and frees the text held before.
    void reset(unsigned char* text = nullptr);
    void swap(XmlCharBuffer& other) noexcept;

    // Replaces the text with the node's text content (null node: null text).
    void read(_xmlNode* node);

    const unsigned char* c_str() const { return m_text; }
    int size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    bool isNull() const { return m_text == nullptr; }

    std::string str() const { return str(m_text); }
    static std::string str(const unsigned char* text);

    // Decimal reading as strtol does it (leading blanks, optional sign, stops at
    // the first non-digit); no digits or a value outside 32 bits give 0.
    int toInt() const;
    // The same over 64 bits.
    long long toLongLong() const;
    // True only for the exact text "true".
    bool toBool() const;

private:
    unsigned char* m_text = nullptr;
    int m_size = 0;
};

// Locale-independent decimal readers shared by the protocol's value readers:
// leading blanks, an optional sign, then the leading digits; no digits give 0.
namespace CstaNumbers {
int toInt(const char* text);             // 0 outside the 32-bit signed range
long long toLongLong(const char* text);  // saturates at the 64-bit limits
long long toLongLong(const std::string& text);
int toInt(const std::string& text);
// The leading decimal floating-point number (blanks and a sign allowed); 0
// when there is none. Independent of LC_NUMERIC: the point is always ".".
double toDouble(const std::string& text);
}
