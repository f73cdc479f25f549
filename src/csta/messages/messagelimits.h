#pragma once

// Limits on what a document from the PBX can make the library allocate.

// A count announced by a document ("rowCount", "totalCount", "chunkSize")
// pads a list with default records beyond the elements present, but never by
// more than this many.
constexpr int kMaxPaddedRecords = 100;
