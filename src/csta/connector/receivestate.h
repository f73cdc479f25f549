#pragma once

// The part of every download record (voicemail and fax, greeting, chat file)
// that the receive steps keep: the invoke id of the part request in flight and
// the temporary file that receives the content.

#include <boost/shared_ptr.hpp>

#include <fstream>
#include <string>

struct ReceiveFileState
{
    int invokeId = -1;
    std::string tmpPath;
    boost::shared_ptr<std::ofstream> file;
};
