#pragma once

#include <map>
#include <mutex>
#include <string>

// Store of synchronous responses by invoke id: at most one whole frame
// (header included) per id. Filled by the connector thread, emptied by the
// threads that wait for their answers and by the hand-out of invoke ids.
// Any thread.
class QueueWrapper
{
public:
    // Stores the frame under its invoke id, replacing an earlier one.
    void add(const std::string &frame);
    // True when a frame was stored under the id; it is copied out and removed.
    bool extractVal(int invokeId, std::string *frame);
    std::size_t size() const;

private:
    mutable std::recursive_mutex m_mutex;
    std::map<int, std::string> m_responses;
};
