#include "csta/messages/requesttemplate.h"

#include <vector>

namespace RequestTemplate {

const char* const PlainDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
const char* const SpacedDeclaration = "<?xml version = \"1.0\" encoding=\"UTF-8\"?>";
const char* const LowerDeclaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
const char* const CstaNamespace = "http://www.ecma-international.org/standards/ecma-323/csta/ed4";

std::string fill(const std::string& pattern, std::initializer_list<std::string> texts)
{
    const std::vector<std::string> values(texts);
    std::string out;
    out.reserve(pattern.size() + 64);
    std::size_t i = 0;
    while (i < pattern.size()) {
        if (pattern[i] == '%') {
            std::size_t j = i + 1;
            std::size_t number = 0;
            while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9') {
                number = number * 10 + std::size_t(pattern[j] - '0');
                ++j;
            }
            if (j > i + 1 && j < pattern.size() && pattern[j] == '%') {
                if (number >= 1 && number <= values.size())
                    out += values[number - 1];
                i = j + 1;
                continue;
            }
        }
        out += pattern[i];
        ++i;
    }
    return out;
}

std::string document(const char* root, const std::string& content)
{
    std::string out(PlainDeclaration);
    out += '<';
    out += root;
    out += '>';
    out += content;
    out += "</";
    out += root;
    out += '>';
    return out;
}

} // namespace RequestTemplate
