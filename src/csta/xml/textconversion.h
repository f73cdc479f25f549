#pragma once

// Base64 of byte content and the UTF-8 / wide-string conversion of the
// protocol library. Wide characters are Unicode code points (32-bit).

#include <cstddef>
#include <string>
#include <vector>

// Base64 (RFC 4648 alphabet, "=" padding) with a line feed after every 64
// characters and at the end of non-empty output; empty input gives "".
std::string to_base64(const char* data, int length);
// Decodes Base64 text (line feeds allowed). Returns a malloc'ed buffer the
// caller releases with free(), also on failure; *decodedLength receives the
// number of bytes decoded, 0 or less when the text could not be decoded.
char* from_base64(const char* text, int length, int* decodedLength);
// Decodes Base64 text (line feeds allowed) into `out`, replacing its
// content. Unbroken text, the usual form of large contents, is decoded in
// one pass without a copy. False, with `out` empty, when the text cannot be
// decoded.
bool decodeBase64(const char* text, std::size_t length, std::vector<char>* out);

// UTF-8 to code points. An invalid sequence becomes U+FFFD.
std::wstring toWstring(const std::string& utf8);
// Code points to UTF-8. A value that is not a Unicode scalar becomes U+FFFD.
std::string toString(const std::wstring& text);
