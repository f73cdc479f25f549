#pragma once

#include "csta/messages/requestiface.h"
#include "csta/messages/responseparser.h"

// Base of every request: writes its document (toXml) and reads the PBX's
// answer (parse) into the response structure it owns. One object per
// exchange, used by one thread at a time.
class Request : public ResponseParser, public RequestIface
{
protected:
    explicit Request(CSTAGeneralResponse* ownedResponse = nullptr)
        : ResponseParser(ownedResponse)
    {
    }
};
