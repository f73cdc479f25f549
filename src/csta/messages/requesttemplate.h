#pragma once

// Filling of the fixed templates of the old-style requests.

#include <initializer_list>
#include <string>

namespace RequestTemplate {

// The three declarations a request document may begin with.
extern const char* const PlainDeclaration;   // <?xml version="1.0" encoding="UTF-8"?>
extern const char* const SpacedDeclaration;  // <?xml version = "1.0" encoding="UTF-8"?>
extern const char* const LowerDeclaration;   // <?xml version="1.0" encoding="utf-8"?>

// The ECMA-323 edition 4 CSTA namespace of the call control, monitoring and
// agent state requests.
extern const char* const CstaNamespace;

// Replaces %1%, %2%, ... with the given texts (already escaped or XML);
// a number that occurs more than once receives the same text each time.
// A placeholder without a text is left out.
std::string fill(const std::string& pattern, std::initializer_list<std::string> texts);

// A whole request document: PlainDeclaration, then <root>content</root> with
// the content taken as it is.
std::string document(const char* root, const std::string& content);

} // namespace RequestTemplate
