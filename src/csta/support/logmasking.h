#pragma once

// Masking of secrets in protocol documents before they are logged. The masked
// copy is only logged; the document itself is sent or processed unchanged.
// Every byte of a secret value becomes "*", so the length stays the same.

#include <string>

// Masks every occurrence of one element's content (element = true: between
// "<name>" or "<name ...>" and "</name>") or one attribute's value (element =
// false: name="..." or name='...'). A missing closing text leaves that
// occurrence as it is.
void obfuscateXml(std::string &xml, const std::string &name, bool element);

// The copy of a request document fit for the log: login passwords, old and new
// passwords, passwords to validate, web tokens and trusted-device ids masked.
std::string obfuscateXmlRequest(std::string xml);

// The copy of a response or event document fit for the log: the login
// answer's encryption key and soft-phone password, CTI, session, web and
// media-gateway tokens, trusted-device ids and the web-token answer masked.
std::string obfuscateXmlResponse(std::string xml);
