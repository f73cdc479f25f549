#pragma once

// Internal steps shared by the flat functions (not part of the interface).

#include "csta/api/connectorholder.h"
#include "csta/api/cstaapi.h"
#include "csta/api/resultfamily.h"
#include "csta/connector/connector.h"

#include <string>

namespace CstaFlat {

// Maps an operation's result by its family, stores the code in the
// connector and returns 0 or 1.
inline int finish(Connector *connector, CstaResultFamily family, int result,
                  const CSTAGeneralResponse *response = nullptr)
{
    const CstaFlatResult mapped = cstaMapResult(family, result, response);
    connector->setError(mapped.code);
    return mapped.returnValue;
}

// The held connector, never created by a look-up.
inline Connector *heldConnector()
{
    return ConnectorHolder::getConnector(std::string(), true, nullptr, false);
}

// A held form: "Not Initialized" without a held connector; otherwise the
// connector form on the held connector, its code becoming the last error.
template <typename ConnectorForm>
int held(ConnectorForm connectorForm)
{
    Connector *connector = heldConnector();
    if (!connector) {
        GLastError = CSTA_NOT_INITIALIZED;
        return 1;
    }
    const int result = connectorForm(connector);
    GLastError = connector->getError();
    return result;
}

} // namespace CstaFlat
