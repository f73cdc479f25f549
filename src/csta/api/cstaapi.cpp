#include "csta/api/cstaapi.h"

#include "csta/api/connectorholder.h"
#include "csta/connector/callbacktable.h"
#include "csta/connector/connector.h"
#include "csta/support/logger.h"

#include <openssl/crypto.h>
#include <openssl/ssl.h>

#include <memory>
#include <mutex>

std::atomic<CSTAErrors> GLastError {CSTA_NO_ERROR};

namespace {

// Where CSTA_Initialize puts its file logger when the program installs none.
// The name is the library's historical one; on this system it is a file of
// that name in the current directory.
const char kLibraryLogFile[] = "C:\\CSTA_SDK.log";

// The table given to CSTA_Initialize. Kept for programs of the held forms;
// connectors take the table passed to their connect function.
_CSTACallbacks &libraryCallbacks()
{
    static _CSTACallbacks table;
    return table;
}

} // namespace

// ---- Library set-up ----

int CSTA_Initialize(const _CSTACallbacks *callbacks, int timeout)
{
    if (!GLogger)
        GLogger = new LogImpl(kLibraryLogFile);
    if (callbacks)
        libraryCallbacks() = *callbacks;
    GLastError = CSTA_NO_ERROR;
    // A wait of no time would make every synchronous request time out at
    // once: a time-out of 0 or less leaves the default.
    if (timeout > 0)
        GTimeout = timeout;
    return 0;
}

int CSTA_UnInitialize()
{
    ConnectorHolder::cleanupConnector(nullptr);
    FreeLogger();
    GLastError = CSTA_NO_ERROR;
    return 0;
}

void FreeLogger()
{
    if (LogImpl *own = dynamic_cast<LogImpl *>(GLogger)) {
        GLogger = nullptr;
        delete own;
    }
}

void CSTA_ReplaceLogger(LogBase *logger)
{
    if (logger == GLogger)
        return; // installing the current logger again must not destroy it
    FreeLogger();
    GLogger = logger;
}

void CSTA_NetworkInit()
{
    OPENSSL_init_ssl(0, nullptr);
    OPENSSL_init_ssl(OPENSSL_INIT_LOAD_SSL_STRINGS | OPENSSL_INIT_LOAD_CRYPTO_STRINGS, nullptr);
}

void CSTA_NetworkDestroy()
{
    // Releases the calling thread's OpenSSL error state and thread-local data.
    OPENSSL_thread_stop();
}

CSTAErrors CSTA_GetLastError()
{
    return GLastError.load();
}

const char *CSTA_GetErrorString(CSTAErrors code)
{
    return cstaErrorText(static_cast<int>(code));
}

// ---- Connect and disconnect, connector forms ----

int CSTA_Connect(Connector *connector)
{
    connector->SetTimeout(GTimeout);
    connector->Connect();
    connector->setError(CSTA_NO_ERROR);
    return 0;
}

int CSTA_AsyncConnect(Connector *connector, AsyncResponseCallback &callback)
{
    connector->SetTimeout(GTimeout);
    if (connector->AsyncConnect(callback) != 0) {
        connector->setError(CSTA_UNKNOWN_ERROR);
        return 1;
    }
    connector->setError(CSTA_NO_ERROR);
    return 0;
}

int CSTA_Disconnect(Connector *connector)
{
    connector->Disconnect();
    connector->setError(CSTA_NO_ERROR);
    return 0;
}

// ---- Connect and disconnect, held forms ----

int CSTA_Connect(const char *url, bool tls, const _CSTACallbacks *callbacks)
{
    ConnectorHolder::cleanupConnector(nullptr);
    Connector *connector = ConnectorHolder::getConnector(std::string(url ? url : ""), tls, callbacks, false);
    if (!connector) { // no table to copy: a refused argument
        GLastError = CSTA_UNKNOWN_ERROR;
        return 1;
    }
    const int result = CSTA_Connect(connector);
    GLastError = connector->getError();
    return result;
}

int CSTA_AsyncConnect(const char *url, bool tls, const _CSTACallbacks *callbacks, AsyncResponseCallback &callback)
{
    ConnectorHolder::cleanupConnector(nullptr);
    Connector *connector = ConnectorHolder::getConnector(std::string(url ? url : ""), tls, callbacks, false);
    if (!connector) {
        GLastError = CSTA_UNKNOWN_ERROR;
        return 1;
    }
    if (CSTA_AsyncConnect(connector, callback) != 0) {
        ConnectorHolder::cleanupConnector(nullptr);
        GLastError = CSTA_UNKNOWN_ERROR;
        return 1;
    }
    GLastError = CSTA_NO_ERROR;
    return 0;
}

int CSTA_Disconnect()
{
    Connector *connector = ConnectorHolder::getConnector(std::string(), true, nullptr, false);
    if (!connector) {
        GLastError = CSTA_NOT_INITIALIZED;
        return 1;
    }
    connector->Disconnect();
    GLastError = CSTA_NO_ERROR;
    return 0;
}
