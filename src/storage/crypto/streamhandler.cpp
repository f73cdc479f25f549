#include "storage/crypto/streamhandler.h"

#include "storage/crypto/streamhandler_p.h"

namespace Crypto {

StreamHandler::StreamHandler(std::unique_ptr<StreamHandlerPrivate> d)
    : d_ptr(std::move(d))
{
}

StreamHandler::~StreamHandler() = default;

void StreamHandler::reset()
{
    if (d_ptr->started)
        d_ptr->reset();
}

StreamConfiguration StreamHandler::configuration() const
{
    return d_ptr->configuration;
}

void StreamHandler::setConfiguration(const StreamConfiguration &configuration)
{
    if (d_ptr->configuration == configuration)
        return;
    d_ptr->configuration = configuration;
    reset();
}

QIODevice *StreamHandler::device() const
{
    return d_ptr->device;
}

void StreamHandler::setDevice(QIODevice *device)
{
    if (d_ptr->device == device)
        return;
    d_ptr->device = device;
    reset();
}

} // namespace Crypto
