#pragma once

// Frames of the PBX link. Every frame, in both directions, is an 8-byte
// header followed by one XML document:
//   byte 0      0x00
//   bytes 1..3  total length of the frame, header included, big-endian
//   bytes 4..7  invoke id as four decimal digits ("0042"); "9999" marks an event
//   bytes 8..   the document as UTF-8, no terminating zero

#include <cstddef>
#include <string>

namespace CstaFrame {

constexpr int HeaderSize = 8;
constexpr int EventInvokeId = 9999;
// The largest frame the 24-bit length field can describe.
constexpr std::size_t MaxFrameSize = 0xFFFFFF;
constexpr std::size_t MaxDocumentSize = MaxFrameSize - HeaderSize;

// Total length from bytes 1 to 3; -1 when fewer than 4 bytes are given.
int frameLength(const char *data, std::size_t size);
inline int frameLength(const std::string &frame) { return frameLength(frame.data(), frame.size()); }

// Invoke id from bytes 4 to 7, read as atoi reads it; -1 for a frame shorter
// than its header.
int invokeId(const std::string &frame);

// The document: the text from offset 8, up to the first zero byte.
std::string document(const std::string &frame);

} // namespace CstaFrame

// The frame of a document with an invoke id. A document too long for the
// length field is refused: the result is empty.
std::string createPacket(const std::string &xml, int invokeId);
