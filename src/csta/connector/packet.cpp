#include "csta/connector/packet.h"

#include <cstdlib>
#include <cstring>

namespace CstaFrame {

int frameLength(const char *data, std::size_t size)
{
    if (size < 4)
        return -1;
    const auto *bytes = reinterpret_cast<const unsigned char *>(data);
    return (int(bytes[1]) << 16) | (int(bytes[2]) << 8) | int(bytes[3]);
}

int invokeId(const std::string &frame)
{
    if (frame.size() < std::size_t(HeaderSize))
        return -1;
    char digits[5];
    std::memcpy(digits, frame.data() + 4, 4);
    digits[4] = '\0';
    return std::atoi(digits);
}

std::string document(const std::string &frame)
{
    if (frame.size() <= std::size_t(HeaderSize))
        return std::string();
    const char *start = frame.data() + HeaderSize;
    const std::size_t available = frame.size() - HeaderSize;
    const void *zero = std::memchr(start, '\0', available);
    return std::string(start, zero ? static_cast<const char *>(zero) - start : available);
}

} // namespace CstaFrame

std::string createPacket(const std::string &xml, int invokeId)
{
    if (xml.size() > CstaFrame::MaxDocumentSize)
        return std::string();
    const std::size_t length = xml.size() + CstaFrame::HeaderSize;
    std::string id = std::to_string(invokeId);
    if (id.size() < 4)
        id.insert(0, 4 - id.size(), '0');

    std::string frame;
    frame.reserve(4 + id.size() + xml.size());
    frame.push_back('\0');
    frame.push_back(static_cast<char>((length >> 16) & 0xFF));
    frame.push_back(static_cast<char>((length >> 8) & 0xFF));
    frame.push_back(static_cast<char>(length & 0xFF));
    frame += id;
    frame += xml;
    return frame;
}
