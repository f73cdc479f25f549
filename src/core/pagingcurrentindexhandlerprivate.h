#pragma once

#include "core/currentindexhandler.h"

#include <cstddef>

class CurrentIndexRangeProxyHandler;

// The state of a paging handler; a subclass of the handler may pass its own
// subclass of this.
class PagingCurrentIndexHandlerPrivate
{
public:
    virtual ~PagingCurrentIndexHandlerPrivate() = default;

    std::size_t count = 0; // pages
    std::size_t countPerIndex = 20; // rows per page
    std::size_t stepSize = 0; // rows between page starts; 0: countPerIndex
    optional_size_t current;
    CurrentIndexRangeProxyHandler *rangeProxy = nullptr; // a child of the handler
};
