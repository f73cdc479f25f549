// The write queue of a Connector and windowed sending.

#include "csta/connector/connector.h"

#include "csta/connector/packet.h"
#include "csta/support/logger.h"
#include "csta/support/logmasking.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <vector>

namespace {
// A response that took this long counts as slow and narrows the window.
constexpr double SlowResponseSeconds = 5.0;
} // namespace

// Any thread.
void Connector::WritePacket(const std::string &xml, int invokeId, bool async, bool front)
{
    MsgBuilder(LOG_INFO) << "WritePacket invokeId=" << invokeId;
    _PackageData entry;
    entry.packet = createPacket(xml, invokeId);
    if (entry.packet.empty()) {
        MsgBuilder(LOG_ERROR) << "Document too long for a frame, invokeId=" << invokeId << " size(" << xml.size() << ")";
        return;
    }
    {
        std::lock_guard<std::recursive_mutex> lock(m_writeQueueMutex);
        entry.ready = true;
        if (async && !write_queue.empty())
            entry.ready = !m_windowedSending;
        if (front)
            write_queue.push_front(std::move(entry));
        else
            write_queue.push_back(std::move(entry));
    }
    wakeConnectorThread();
}

bool Connector::sendAllPackages()
{
    return flushWriteQueue(false);
}

bool Connector::sendAvailablePackages()
{
    return flushWriteQueue(true);
}

// Any thread that flushes: the connector thread each cycle, callers that
// must see their frame written before they return. A logout or snapshot
// completed by its write gets its callback on this thread once the write
// queue is released, so the callback may take any lock of the Connector.
bool Connector::flushWriteQueue(bool onlyReady)
{
    std::vector<AsyncPacketInfo> completed;
    bool ok = true;
    {
        std::lock_guard<std::recursive_mutex> lock(m_writeQueueMutex);
        while (!write_queue.empty()) {
            _PackageData &entry = write_queue.front();
            if (onlyReady && !entry.ready)
                break;
            const int written = Send(entry.packet);
            if (written != int(entry.packet.size())) {
                m_lastSendErrno = errno;
                MsgBuilder(LOG_ERROR) << "Socket error during sending data " << m_lastSendErrno;
                ok = false;
                break;
            }
            const int invokeId = CstaFrame::invokeId(entry.packet);
            if (GLogger)
                MsgBuilder(LOG_INFO) << "Packet sent <" << invokeId << "> size("
                                     << CstaFrame::frameLength(entry.packet) << ") - "
                                     << obfuscateXmlRequest(CstaFrame::document(entry.packet));

            // A logout or a device snapshot is complete as soon as it is written.
            if (entry.packet.find("<logout/>") != std::string::npos
                || entry.packet.find("<SnapshotDevice") != std::string::npos) {
                bool registered = false;
                {
                    std::lock_guard<std::recursive_mutex> registryLock(m_asyncPacketsMutex);
                    auto it = m_asyncPackets.find(invokeId);
                    if (it != m_asyncPackets.end()) {
                        completed.push_back(std::move(it->second));
                        m_asyncPackets.erase(it);
                        registered = true;
                    }
                }
                if (!registered) {
                    {
                        std::lock_guard<std::mutex> waitLock(m_waitMutex);
                        m_waitCondition.notify_all();
                    }
                    MsgBuilder(LOG_INFO) << "Logout or SnapshotDevice signal";
                }
            }
            write_queue.pop_front();
        }
    }
    for (AsyncPacketInfo &info : completed) {
        if (!info.callback || m_stopSignal != 0) {
            MsgBuilder(LOG_WARNING) << "Logout or SnapshotDevice callback = 0";
        } else {
            _AsyncResponseParams params;
            params.result = 0;
            params.response = nullptr;
            info.callback(params);
            MsgBuilder(LOG_INFO) << "Logout or SnapshotDevice callback ok";
        }
    }
    return ok;
}

// Worker thread (after an asynchronous handler) or a synchronous caller.
void Connector::prepareNextChunkToSend(long startTime, int invokeId)
{
    if (!m_windowedSending)
        return;
    std::lock_guard<std::recursive_mutex> lock(m_writeQueueMutex);
    const double duration = std::difftime(std::time(nullptr), static_cast<std::time_t>(startTime));
    MsgBuilder(LOG_INFO) << "response duration=" << duration << " , invokeId=" << invokeId;
    const int queued = int(write_queue.size());
    if (duration >= SlowResponseSeconds) {
        if (m_chunkSize >= 2) {
            MsgBuilder(LOG_INFO) << "chunk size decreased m_chunkSize=" << m_chunkSize;
            m_chunkSize -= m_chunkStep;
            if (m_chunkSize < 1)
                m_chunkSize = 1;
        }
    } else if (m_chunkSize < queued) {
        m_chunkSize += m_chunkStep;
        MsgBuilder(LOG_INFO) << "chunk size increased m_chunkSize=" << m_chunkSize;
    }
    const int release = std::min(m_chunkSize, queued);
    MsgBuilder(LOG_INFO) << "resChunkSize=" << release << " , write_queue.size()=" << queued;
    if (GLogger)
        MsgBuilder(LOG_INFO) << "write_queue before " << printWriteQueue(write_queue);
    int released = 0;
    for (auto it = write_queue.begin(); it != write_queue.end() && released < release; ++it) {
        if (!it->ready) {
            it->ready = true;
            ++released;
        }
    }
    if (GLogger)
        MsgBuilder(LOG_INFO) << "write_queue after " << printWriteQueue(write_queue);
    if (released > 0)
        wakeConnectorThread();
}

std::string Connector::printWriteQueue(const std::list<_PackageData> &queue)
{
    std::string text;
    for (const _PackageData &entry : queue) {
        text += "invokeId=";
        text += std::to_string(CstaFrame::invokeId(entry.packet));
        text += entry.ready ? ",true;" : ",false;";
    }
    return text;
}

std::string Connector::writeQueueText() const
{
    std::lock_guard<std::recursive_mutex> lock(m_writeQueueMutex);
    return printWriteQueue(write_queue);
}

int Connector::chunkSize() const
{
    std::lock_guard<std::recursive_mutex> lock(m_writeQueueMutex);
    return m_chunkSize;
}
