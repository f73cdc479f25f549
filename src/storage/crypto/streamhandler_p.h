#pragma once

#include "storage/crypto/cryptor.h"
#include "storage/crypto/streamconfiguration.h"
#include "storage/crypto/streammac.h"

#include <memory>

class QIODevice;

namespace Crypto {

class StreamHandlerPrivate
{
public:
    StreamHandlerPrivate(const StreamConfiguration &configuration, QIODevice *device)
        : configuration(configuration)
        , device(device)
    {
    }
    virtual ~StreamHandlerPrivate() = default;

    // Clears the common state of a started stream.
    virtual void reset()
    {
        started = false;
        failed = false;
        cryptor.reset();
        hmac.reset();
    }

    StreamConfiguration configuration;
    QIODevice *device = nullptr; // Not owned.
    bool started = false;
    bool failed = false;
    std::unique_ptr<Cryptor> cryptor;
    std::unique_ptr<StreamMac> hmac; // only for Authenticated streams
};

} // namespace Crypto
