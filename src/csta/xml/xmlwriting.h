#pragma once

// Naming, escaping and wrapping rules shared by every protocol message.

#include <string>

// The declaration in front of every request document (no line break after it).
extern const char* const XmlHeaderStr;

// "/" + name + "Event", plus one more "/" when slash is true.
std::string eventRootName(const std::string& name, bool slash);
// "/" + name + "Response".
std::string responseRootName(const std::string& name);
// eventRootName(name, true) + "/" + field: the field matches at any depth.
std::string eventFieldName(const std::string& name, const std::string& field);
// responseRootName(name) + "/" + field: a direct child of the root.
std::string responseFieldName(const std::string& name, const std::string& field);

// The text with the five XML entities; the bytes 0x02, 0x11 and 0x1B become
// blanks; every other byte is copied unchanged.
std::string escapeSymbols(const std::string& text);
// The wide text converted to UTF-8, then escaped.
std::string escapeSymbols(const std::wstring& text);

// Appends a zero-terminated value with the five entity escapes only.
void WriteValue(std::string& out, const char* value);
// Appends ' name="value"' with the value escaped as by WriteValue.
void AddAttribute(std::string& out, const char* name, const std::string& value);
// Appends ' name="value"' with the wide value converted to UTF-8 and escaped
// as by escapeSymbols (as escapedElement does for elements).
void AddAttribute(std::string& out, const char* name, const std::wstring& value);
// The same, but nothing for an empty value.
void AddAttributeIfSet(std::string& out, const char* name, const std::string& value);
// Appends <name>value</name> with the value escaped; nothing for a null or
// empty value.
void AddTag(std::string& out, const char* name, const char* const& value);
void AddTag(std::string& out, const char* name, const std::string& value);
// <name>value</name> with the wide value converted and escaped, also for an
// empty value.
std::string escapedElement(const char* name, const std::wstring& value);
// Appends <name>value</name> with the value unchanged (it is XML already);
// nothing for an empty value.
void AddTagEscapedStr(std::string& out, const char* name, const std::string& value);

// One element: "<name/>", "<name attributes>content</name>" or
// "<name>content</name>", with XmlHeaderStr in front when header is true.
// The parts are taken as they are; callers escape what needs escaping.
std::string requestXml(const std::string& name, const std::string& content,
                       const std::string& attributes, bool header);
