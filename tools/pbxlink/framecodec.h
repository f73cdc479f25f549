#pragma once

// The PBX link's frame format, for both ends of a local link: an 8-byte
// header (0x00, a 24-bit big-endian total length that counts the header, a
// four-digit invoke id) followed by one XML document.

#include <cstddef>
#include <string>

namespace PbxLink {

struct Frame
{
    int invokeId = -1;
    std::string document;
    std::string rootName;
};

constexpr std::size_t FrameHeaderSize = 8;
// The largest frame the 24-bit length can announce.
constexpr std::size_t MaxFrameSize = 0xFFFFFF;
// Invoke id of the documents the PBX pushes without a request.
constexpr int EventInvokeId = 9999;

// The frame of a document. Invoke ids are written with four digits
// (zero-padded; longer ids are cut to their first four).
std::string encodeFrame(int invokeId, const std::string &document);

// The name of a document's root element, skipping the declaration and
// comments; empty when there is none.
std::string rootName(const std::string &document);

// Joins the bytes of a stream and cuts whole frames out of them.
class FrameSplitter
{
public:
    enum Result {
        Complete, // `frame` holds the next frame
        NeedMore, // no whole frame buffered yet
        Broken    // the header announces a length shorter than itself: the stream cannot be followed
    };

    void append(const char *bytes, std::size_t size) { m_buffer.append(bytes, size); }
    Result next(Frame &frame);
    void clear();
    std::size_t buffered() const { return m_buffer.size() - m_offset; }

private:
    std::string m_buffer;
    std::size_t m_offset = 0;
};

} // namespace PbxLink
