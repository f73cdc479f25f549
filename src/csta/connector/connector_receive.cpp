// The common steps of multi-part downloads: the temporary file that receives
// the parts, and the handling of one received part.

#include "csta/connector/connector.h"

#include "csta/connector/receivestate.h"
#include "csta/messages/datarequests.h"
#include "csta/support/logger.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The longest extension taken over from a name the PBX gives.
constexpr std::size_t MaxExtension = 8;

// The extension of a name from outside, or empty: only a short run of ASCII
// letters and digits after the last dot counts, so the name can never steer
// the path.
std::string safeExtension(const std::string &name)
{
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return std::string();
    const std::string extension = name.substr(dot + 1);
    if (extension.empty() || extension.size() > MaxExtension)
        return std::string();
    for (const char c : extension) {
        if (!std::isalnum(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) > 0x7f)
            return std::string();
    }
    return extension;
}

std::string temporaryFolder()
{
    const char *tmp = std::getenv("TMPDIR");
    std::string folder = tmp && *tmp ? tmp : "/tmp";
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

} // namespace

std::string Connector::generateTmpContentName(const std::string &name)
{
    const std::string extension = safeExtension(name);
    const std::string suffix = extension.empty() ? std::string() : "." + extension;
    std::string pattern = temporaryFolder() + "/csta-content-XXXXXX" + suffix;
    std::vector<char> path(pattern.begin(), pattern.end());
    path.push_back('\0');
    const mode_t oldMask = ::umask(077);
    const int fd = ::mkstemps(path.data(), int(suffix.size())); // O_EXCL, 0600
    ::umask(oldMask);
    if (fd < 0) {
        MsgBuilder(LOG_ERROR) << "Cannot create a temporary content file (" << errno << ")";
        return std::string();
    }
    ::fchmod(fd, S_IRUSR | S_IWUSR);
    ::close(fd);
    return std::string(path.data());
}

// Worker thread, with the download record's mutex held.
bool Connector::receivePart(ReceiveFileState &state, const DataReceiveResponseBase &response,
                            const boost::function<void(int invokeId)> &requestNextPart)
{
    if (response.chunkNumber == 1) {
        state.tmpPath = generateTmpContentName(response.documentName);
        state.file.reset(new std::ofstream);
        if (!state.tmpPath.empty())
            state.file->open(state.tmpPath, std::ios::out | std::ios::binary | std::ios::trunc);
        else
            state.file->setstate(std::ios::failbit); // later writes do nothing
    }
    if (state.file && !response.data.empty())
        state.file->write(response.data.data(), std::streamsize(response.data.size()));
    if (response.lastChunk) {
        if (state.file)
            state.file->close();
        return true;
    }
    state.invokeId = GetNextInvokeId();
    if (requestNextPart)
        requestNextPart(state.invokeId);
    return false;
}
