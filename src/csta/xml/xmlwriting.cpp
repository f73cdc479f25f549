#include "csta/xml/xmlwriting.h"

#include "csta/xml/textconversion.h"

const char* const XmlHeaderStr = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

std::string eventRootName(const std::string& name, bool slash)
{
    std::string path = "/" + name + "Event";
    if (slash)
        path += "/";
    return path;
}

std::string responseRootName(const std::string& name)
{
    return "/" + name + "Response";
}

std::string eventFieldName(const std::string& name, const std::string& field)
{
    return eventRootName(name, true) + "/" + field;
}

std::string responseFieldName(const std::string& name, const std::string& field)
{
    return responseRootName(name) + "/" + field;
}

namespace {

// Appends one byte with the entity escapes; returns false when the byte is
// not one of the five special characters.
inline bool appendEntity(std::string& out, char c)
{
    switch (c) {
    case '"': out += "&quot;"; return true;
    case '&': out += "&amp;"; return true;
    case '\'': out += "&apos;"; return true;
    case '<': out += "&lt;"; return true;
    case '>': out += "&gt;"; return true;
    default: return false;
    }
}

} // namespace

std::string escapeSymbols(const std::string& text)
{
    std::string out;
    out.reserve(text.size() + 16);
    for (char c : text) {
        if (c == '\x02' || c == '\x11' || c == '\x1B')
            out += ' ';
        else if (!appendEntity(out, c))
            out += c;
    }
    return out;
}

std::string escapeSymbols(const std::wstring& text)
{
    return escapeSymbols(toString(text));
}

void WriteValue(std::string& out, const char* value)
{
    if (!value)
        return;
    for (const char* p = value; *p; ++p) {
        if (!appendEntity(out, *p))
            out += *p;
    }
}

void AddAttribute(std::string& out, const char* name, const std::string& value)
{
    out += ' ';
    out += name;
    out += "=\"";
    WriteValue(out, value.c_str());
    out += '"';
}

void AddAttribute(std::string& out, const char* name, const std::wstring& value)
{
    out += ' ';
    out += name;
    out += "=\"";
    out += escapeSymbols(value);
    out += '"';
}

void AddAttributeIfSet(std::string& out, const char* name, const std::string& value)
{
    if (value.empty())
        return;
    AddAttribute(out, name, value);
}

void AddTag(std::string& out, const char* name, const char* const& value)
{
    if (!value || !*value)
        return;
    out += '<';
    out += name;
    out += '>';
    WriteValue(out, value);
    out += "</";
    out += name;
    out += '>';
}

void AddTag(std::string& out, const char* name, const std::string& value)
{
    if (value.empty())
        return;
    AddTag(out, name, value.c_str());
}

std::string escapedElement(const char* name, const std::wstring& value)
{
    std::string out = "<";
    out += name;
    out += '>';
    out += escapeSymbols(value);
    out += "</";
    out += name;
    out += '>';
    return out;
}

void AddTagEscapedStr(std::string& out, const char* name, const std::string& value)
{
    if (value.empty())
        return;
    out += '<';
    out += name;
    out += '>';
    out += value;
    out += "</";
    out += name;
    out += '>';
}

std::string requestXml(const std::string& name, const std::string& content,
                       const std::string& attributes, bool header)
{
    std::string xml;
    if (header)
        xml = XmlHeaderStr;
    if (content.empty() && attributes.empty()) {
        xml += "<" + name + "/>";
    } else if (!attributes.empty()) {
        xml += "<" + name + " " + attributes + ">" + content + "</" + name + ">";
    } else {
        xml += "<" + name + ">" + content + "</" + name + ">";
    }
    return xml;
}
