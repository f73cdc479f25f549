#pragma once

#include "connection/callbacks/cstacallbacksconnector.h"

#include <boost/multi_index/hashed_index.hpp>
#include <boost/multi_index/identity.hpp>
#include <boost/multi_index/sequenced_index.hpp>
#include <boost/multi_index_container.hpp>

#include <vector>

// Any number of connectors behind one: connectCallbacks asks each listed
// connector in list order. The list keeps insertion order and lists a
// pointer at most once; it never holds a null pointer and owns nothing.
// GUI thread.
class CSTACallbacksCompoundConnector : public CSTACallbacksConnector
{
public:
    struct Sequence
    {
    };
    struct Unique
    {
    };
    using Connectors = boost::multi_index_container<
        CSTACallbacksConnector *,
        boost::multi_index::indexed_by<
            boost::multi_index::sequenced<boost::multi_index::tag<Sequence>>,
            boost::multi_index::hashed_unique<boost::multi_index::tag<Unique>,
                                              boost::multi_index::identity<CSTACallbacksConnector *>>>>;

    CSTACallbacksCompoundConnector() = default;
    ~CSTACallbacksCompoundConnector() override = default;

    // Replaces the list by `connectors` in their order; a repeated pointer
    // keeps its first place and null pointers are dropped.
    void setConnectors(const std::vector<CSTACallbacksConnector *> &connectors);
    // Appends a connector that is not listed yet; a listed one keeps its
    // place. False when nothing was added (null or already listed).
    bool addConnector(CSTACallbacksConnector *connector);
    // False when the connector was not listed.
    bool removeConnector(CSTACallbacksConnector *connector);
    bool contains(CSTACallbacksConnector *connector) const;
    std::vector<CSTACallbacksConnector *> connectors() const;

    void connectCallbacks(_CSTACallbacks &callbacks) override;

private:
    Connectors m_connectors;
};
