#pragma once

// One document a client sent, read by local element names (the protocol's
// requests carry a default namespace on some roots and none on others).
// Paths are element names relative to the root, joined by "/".

#include <memory>
#include <string>
#include <vector>

struct _xmlDoc;
struct _xmlNode;

class RequestDocument
{
public:
    RequestDocument();
    ~RequestDocument();

    // False when the text is not well-formed XML or has no root element.
    bool load(const std::string &xml);
    std::string rootName() const;

    // Text of the first element at `path` ("" the root itself); empty when absent.
    std::string text(const std::string &path) const;
    bool has(const std::string &path) const;
    // Attribute of the first element at `path`.
    std::string attribute(const std::string &path, const char *name) const;
    // Texts of every element at `path`.
    std::vector<std::string> texts(const std::string &path) const;
    // The XML of the child elements of the first element at `path`, in
    // order, leaving out the elements named `skip`.
    std::string childrenXml(const std::string &path, const char *skip = nullptr) const;

private:
    std::vector<_xmlNode *> find(const std::string &path, bool firstOnly) const;

    struct DocDeleter
    {
        void operator()(_xmlDoc *doc) const;
    };
    std::unique_ptr<_xmlDoc, DocDeleter> m_doc;
};

// Writing answers: the protocol library's escapeSymbols, AddAttribute and
// AddTag (csta/xml/xmlwriting.h).
