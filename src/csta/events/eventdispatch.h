#pragma once

// Event dispatch of a PBX link: the parse procedures that read one event
// message into its parameter structure and hand it to one member of the
// callback table, and the routes from the document's root element name to
// those procedures. Everything here runs on the connector's worker thread,
// except the registration, which runs where the callback table is installed.

#include "csta/events/cstacallbacks.h"
#include "csta/support/logger.h"

#include <boost/function.hpp>

#include <exception>
#include <string>

struct AbEntry;

namespace CstaEvents {

// The XML text of an event message: the bytes after the 8-byte frame header,
// up to the first NUL byte.
std::string documentText(const std::string& message);

// What the procedures need of the link they serve.
struct DispatchContext
{
    // True once the link stops: nothing is delivered any more.
    boost::function<bool()> stopping;
    // The PBX protocol version; from 11 on a chat message carries its text
    // in a child element.
    boost::function<int()> apiVersion;
    // The address-book download of the link.
    boost::function<void(const AbEntry&)> addAbUser;
    boost::function<void(int, int)> abNextRequest;
    boost::function<void()> abReady;
};

using EventProcessor = boost::function<void(std::string)>;
using RegisterRoute = boost::function<void(const std::string& rootName, const EventProcessor& processor)>;

// Registers one processor per event root name whose parser exists, each
// bound to a copy of its callback member taken now.
void registerEventRoutes(const _CSTACallbacks& callbacks, const DispatchContext& context, const RegisterRoute& add);

// The same for a connector: its stop signal, protocol version and
// address-book download, and its RegisterEventProcessor.
template <typename ConnectorT>
void installEventRoutes(ConnectorT& connector, const _CSTACallbacks& callbacks)
{
    DispatchContext context;
    ConnectorT* c = &connector;
    context.stopping = [c]() { return c->isStopping(); };
    context.apiVersion = [c]() { return c->getApiVersion(); };
    context.addAbUser = [c](const AbEntry& entry) { c->AddAbUser(entry); };
    context.abNextRequest = [c](int index, int count) { c->AbNextRequest(index, count); };
    context.abReady = [c]() { c->AbReady(); };
    registerEventRoutes(callbacks, context,
                        [c](const std::string& name, const EventProcessor& p) { c->RegisterEventProcessor(name, p); });
}

// Logs an exception that left a parser or a callback; it never leaves the
// worker thread.
void logHandlerFailure(const char* procedure, const std::exception* error);

// The steps every parse procedure below shares: makes the parser, parses the
// message (a failure is logged under procedure) and, unless the callback is
// empty or the link is stopping, hands the parser to deliver. An exception from
// any step is logged under procedure and goes no further.
template <typename Make, typename Callback, typename Deliver>
void parseAndDeliver(const char* procedure, const std::string& message, const Callback& callback,
                     const boost::function<bool()>& stopping, const Make& make, const Deliver& deliver)
{
    try {
        auto parser = make();
        if (!parser.parse(documentText(message))) {
            MsgBuilder(LOG_INFO) << "Can't parse " << procedure;
            return;
        }
        if (!callback || (stopping && stopping()))
            return;
        deliver(parser);
    } catch (const std::exception& e) {
        logHandlerFailure(procedure, &e);
    } catch (...) {
        logHandlerFailure(procedure, nullptr);
    }
}

// Parses one event message with a new Parser and calls callback with its
// params, unless parsing fails (logged), the callback is empty or the link
// is stopping.
template <typename Parser, typename Callback>
void parseEvent(const std::string& message, const Callback& callback, const boost::function<bool()>& stopping)
{
    parseAndDeliver(
        "parseEvent", message, callback, stopping, [] { return Parser(); },
        [&callback](const Parser& parser) { callback(parser.params); });
}

// As parseEvent, for parsers that own a polymorphic parameter object and
// deliver a pointer to it (valid only while the callback runs).
template <typename Parser, typename Callback>
void parseEventPointer(const std::string& message, const Callback& callback, const boost::function<bool()>& stopping)
{
    parseAndDeliver(
        "parseEvent", message, callback, stopping, [] { return Parser(); },
        [&callback](Parser& parser) { callback(parser.paramsPointer()); });
}

// As parseEvent, for the mailbox events: the parser owns its parameter object
// behind a MailboxParams pointer and the callback takes the derived kind P.
template <typename Parser, typename P, typename Callback>
void parseEventWithCast(const std::string& message, const Callback& callback, const boost::function<bool()>& stopping)
{
    parseAndDeliver(
        "parseEventWithCast", message, callback, stopping, [] { return Parser(); },
        [&callback](Parser& parser) {
            const P* params = dynamic_cast<const P*>(parser.mailboxParams());
            if (!params) {
                MsgBuilder(LOG_INFO) << "Can't cast " << "parseEventWithCast";
                return;
            }
            callback(*params);
        });
}

// As parseEvent, for parsers constructed with the name of the element they read.
template <typename Parser, typename Callback>
void parseEventWithName(const std::string& message, const Callback& callback, const boost::function<bool()>& stopping,
                        const std::string& name)
{
    parseAndDeliver(
        "parseEventWithName", message, callback, stopping, [&name] { return Parser(name); },
        [&callback](const Parser& parser) { callback(parser.params); });
}

// Events that carry nothing the receiver needs: nothing is parsed.
void parseEventWithoutParams(const std::string& message, const boost::function<void()>& callback,
                             const boost::function<bool()>& stopping);

// "message" (history false) and "messageHist" (history true).
void parseChatEvent(const std::string& message, bool history, const boost::function<void(const ImMsgParams&)>& callback,
                    const DispatchContext& context);
// "messageHistChunks".
void parseChatHistoryEvent(const std::string& message,
                           const boost::function<void(const ImMsgHistoryParams&)>& callback,
                           const DispatchContext& context);
// "ablist": feeds the link's address-book download.
void parseAbList(const std::string& message, const DispatchContext& context);

} // namespace CstaEvents
