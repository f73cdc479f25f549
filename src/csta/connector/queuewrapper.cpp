#include "csta/connector/queuewrapper.h"

#include "csta/connector/packet.h"
#include "csta/support/logger.h"
#include "csta/support/logmasking.h"

void QueueWrapper::add(const std::string &frame)
{
    const int invokeId = CstaFrame::invokeId(frame);
    if (GLogger)
        MsgBuilder(LOG_INFO) << "Sync Response <" << invokeId << "> - "
                             << obfuscateXmlResponse(CstaFrame::document(frame));
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    auto it = m_responses.find(invokeId);
    if (it != m_responses.end()) {
        MsgBuilder(LOG_INFO) << "replace packet";
        it->second = frame;
    } else {
        m_responses.emplace(invokeId, frame);
    }
}

bool QueueWrapper::extractVal(int invokeId, std::string *frame)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    auto it = m_responses.find(invokeId);
    if (it == m_responses.end())
        return false;
    MsgBuilder(LOG_INFO) << "find, found package with invokeId=" << invokeId;
    if (frame)
        *frame = std::move(it->second);
    m_responses.erase(it);
    return true;
}

std::size_t QueueWrapper::size() const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_responses.size();
}
