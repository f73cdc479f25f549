#include "framecodec.h"

#include <cstring>

namespace PbxLink {

std::string encodeFrame(int invokeId, const std::string &document)
{
    const std::size_t length = document.size() + FrameHeaderSize;
    std::string id = std::to_string(invokeId);
    if (id.size() < 4)
        id.insert(0, 4 - id.size(), '0');
    std::string bytes;
    bytes.reserve(length);
    bytes.push_back('\0');
    bytes.push_back(char((length >> 16) & 0xFF));
    bytes.push_back(char((length >> 8) & 0xFF));
    bytes.push_back(char(length & 0xFF));
    bytes += id.substr(0, 4);
    bytes += document;
    return bytes;
}

std::string rootName(const std::string &document)
{
    std::size_t pos = 0;
    for (;;) {
        pos = document.find('<', pos);
        if (pos == std::string::npos || pos + 1 >= document.size())
            return std::string();
        const char next = document[pos + 1];
        if (next == '?' || next == '!') { // declaration, comment
            pos = document.find('>', pos);
            if (pos == std::string::npos)
                return std::string();
            continue;
        }
        std::size_t end = pos + 1;
        while (end < document.size() && !std::strchr(" \t\r\n/>", document[end]))
            ++end;
        return document.substr(pos + 1, end - pos - 1);
    }
}

FrameSplitter::Result FrameSplitter::next(Frame &frame)
{
    if (m_buffer.size() - m_offset < FrameHeaderSize) {
        // Keep the buffer from growing with consumed bytes.
        m_buffer.erase(0, m_offset);
        m_offset = 0;
        return NeedMore;
    }
    const auto *bytes = reinterpret_cast<const unsigned char *>(m_buffer.data() + m_offset);
    const std::size_t length = (std::size_t(bytes[1]) << 16) | (std::size_t(bytes[2]) << 8) | bytes[3];
    if (length < FrameHeaderSize)
        return Broken;
    if (m_buffer.size() - m_offset < length) {
        m_buffer.erase(0, m_offset);
        m_offset = 0;
        return NeedMore;
    }
    const std::string id = m_buffer.substr(m_offset + 4, 4);
    frame.invokeId = -1;
    if (id.find_first_not_of("0123456789") == std::string::npos)
        frame.invokeId = std::stoi(id);
    frame.document = m_buffer.substr(m_offset + FrameHeaderSize, length - FrameHeaderSize);
    frame.rootName = rootName(frame.document);
    m_offset += length;
    return Complete;
}

void FrameSplitter::clear()
{
    m_buffer.clear();
    m_offset = 0;
}

} // namespace PbxLink
