#pragma once

#include "storage/crypto/streamconfiguration.h"

#include <memory>

class QIODevice;

namespace Crypto {

class StreamHandlerPrivate;

// The base of the stream writer and reader: a configuration and a device
// (not owned). Changing either returns the stream to idle.
class StreamHandler
{
public:
    virtual ~StreamHandler();
    StreamHandler(const StreamHandler &) = delete;
    StreamHandler &operator=(const StreamHandler &) = delete;

    // Returns a started stream to idle; nothing already written is undone.
    virtual void reset();

    StreamConfiguration configuration() const;
    void setConfiguration(const StreamConfiguration &configuration);
    QIODevice *device() const;
    void setDevice(QIODevice *device);

protected:
    explicit StreamHandler(std::unique_ptr<StreamHandlerPrivate> d);

    std::unique_ptr<StreamHandlerPrivate> d_ptr;
};

} // namespace Crypto
