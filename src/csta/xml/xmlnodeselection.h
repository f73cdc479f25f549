#pragma once

#include "csta/xml/xmltools.h"

// Owns the result of one XPath evaluation and gives access to its node set.
class XmlNodeSelection
{
public:
    XmlNodeSelection() = default;
    explicit XmlNodeSelection(XmlXPathObjectPtr result);
    XmlNodeSelection(XmlNodeSelection&& other) noexcept = default;
    XmlNodeSelection& operator=(XmlNodeSelection&& other) noexcept = default;

    void swap(XmlNodeSelection& other) noexcept { m_result.swap(other.m_result); }

    // Number of selected nodes; 0 without a result or node set.
    int count() const;
    bool empty() const { return count() == 0; }
    // The node at i, or null when i is outside [0, count()).
    _xmlNode* at(int i) const;
    _xmlNode* operator[](int i) const { return at(i); }

private:
    XmlXPathObjectPtr m_result;
};
