// Device monitors and calls: between logged-in users and to the scripted
// outside numbers, with the call events every monitor of a party hears.

#include "pbxcore.h"

#include "framelog.h"
#include "requestdocument.h"

#include "csta/xml/xmlwriting.h"

#include <algorithm>

namespace {

const char *stateName(int state)
{
    static const char *const names[] = {"Initiated", "Alerting", "Connected", "Held", "OnHold"};
    return names[state];
}

std::string commands(std::initializer_list<const char *> names)
{
    std::string out = "<cmdsAllowed>";
    for (const char *name : names)
        out += std::string("<cmd>") + name + "</cmd>";
    return out + "</cmdsAllowed>";
}

} // namespace

// ---- Monitors ----

void PbxCore::monitorStart(Session &s, int invokeId, const RequestDocument &request)
{
    const std::string device = request.text("monitorObject/deviceObject");
    const DirectoryUser *user = userOf(s);
    // A user monitors the own extension only.
    if (!user || device != user->extension) {
        answerError(s.client, invokeId, "Monitoring of this device is not allowed");
        return;
    }
    const std::string crossRef = "mon" + std::to_string(m_nextId++);
    m_monitors[crossRef] = Monitor {s.client, device};
    s.monitors.insert(crossRef);
    send(s.client, invokeId,
         "<MonitorStartResponse><monitorCrossRefID>" + crossRef + "</monitorCrossRefID></MonitorStartResponse>");
}

void PbxCore::monitorStop(Session &s, int invokeId, const RequestDocument &request)
{
    const std::string crossRef = request.text("monitorCrossRefID");
    if (!s.monitors.count(crossRef)) {
        answerError(s.client, invokeId, "Unknown monitor");
        return;
    }
    s.monitors.erase(crossRef);
    m_monitors.erase(crossRef);
    answerEmpty(s.client, invokeId, "MonitorStopResponse");
}

// ---- Documents ----

std::string PbxCore::displayName(const std::string &device) const
{
    if (const DirectoryUser *user = m_directory->userByExtension(device))
        return user->displayName();
    if (const OutsideNumber *outside = m_directory->outsideNumber(device))
        return outside->name;
    return std::string();
}

std::string PbxCore::connectionXml(const char *tag, const Call &call, const std::string &device) const
{
    return std::string("<") + tag + "><callID>" + escapeSymbols(call.id) + "</callID><deviceID>"
           + escapeSymbols(device) + "</deviceID></" + tag + ">";
}

std::string PbxCore::deviceXml(const char *tag, const std::string &device) const
{
    return std::string("<") + tag + "><deviceIdentifier>" + escapeSymbols(device) + "</deviceIdentifier></" + tag
           + ">";
}

// The state, direction and allowed commands of the call as `device` sees it.
std::string PbxCore::stateXml(const Call &call, const std::string &device) const
{
    const Party *party = nullptr;
    for (const Party &p : call.parties)
        if (p.device == device)
            party = &p;
    std::string out;
    if (!party) {
        out = "<state>Disconnected</state>";
    } else {
        out = std::string("<state>") + stateName(int(party->state)) + "</state>";
    }
    out += std::string("<direction>") + (device == call.caller ? "Outgoing" : "Incoming") + "</direction>";
    if (!party)
        return out;
    switch (party->state) {
    case PartyState::Initiated: return out + commands({"Disconnect"});
    case PartyState::Alerting:
        return out + (device == call.caller ? commands({"Disconnect"}) : commands({"Answer", "Disconnect"}));
    case PartyState::Connected: return out + commands({"Disconnect", "Hold", "Transfer"});
    case PartyState::Held: return out + commands({"Retrieve", "Disconnect", "Transfer"});
    case PartyState::OnHold: return out + commands({"Disconnect"});
    }
    return out;
}

// Sends one event to every monitor of a device that is (or was, for the
// devices in `call.parties` at the time of the call) a party of the call.
void PbxCore::sendCallEvent(const Call &call,
                            const std::function<std::string(const std::string &, const std::string &)> &build)
{
    std::set<std::string> devices;
    for (const Party &party : call.parties)
        if (!party.outside)
            devices.insert(party.device);
    devices.insert(call.caller);
    for (const auto &entry : m_monitors)
        if (devices.count(entry.second.device))
            event(entry.second.client, build(entry.first, entry.second.device));
}

// ---- Call state ----

PbxCore::Call *PbxCore::findCall(const std::string &callId)
{
    auto it = m_calls.find(callId);
    return it == m_calls.end() ? nullptr : &it->second;
}

PbxCore::Party *PbxCore::findParty(Call &call, const std::string &device)
{
    for (Party &party : call.parties)
        if (party.device == device)
            return &party;
    return nullptr;
}

PbxCore::Party *PbxCore::otherParty(Call &call, const std::string &device)
{
    for (Party &party : call.parties)
        if (party.device != device)
            return &party;
    return nullptr;
}

void PbxCore::makeCall(Session &s, int invokeId, const RequestDocument &request)
{
    const DirectoryUser *user = userOf(s);
    std::string calling = request.text("callingDevice");
    if (calling.empty() && user)
        calling = user->extension;
    const std::string called = request.text("calledDirectoryNumber");
    if (!user || calling != user->extension) {
        answerError(s.client, invokeId, "Calls are placed from the own extension only");
        return;
    }
    // A call to the user's pending assignment number binds the calling
    // telephone; the PBX ends that call at once. A late call finds the
    // number gone.
    bool binding = false;
    auto pending = m_assignByCall.find(user->userId);
    if (pending != m_assignByCall.end() && called == pending->second.number) {
        binding = nowMs() <= pending->second.deadlineMs;
        m_assignByCall.erase(pending);
    }
    const DirectoryUser *target = m_directory->userByExtension(called);
    const OutsideNumber *outside = m_directory->outsideNumber(called);
    if (called == calling || (!target && !outside && !binding)) {
        answerError(s.client, invokeId, called == calling ? "Cannot call the own extension" : "Unknown number");
        return;
    }
    Call call;
    call.id = "call" + std::to_string(m_nextId++);
    call.caller = calling;
    call.called = called;
    call.startTime = nowMs();
    call.parties.push_back(Party {calling, PartyState::Initiated, false});
    Call &stored = m_calls[call.id] = call;
    send(s.client, invokeId,
         "<MakeCallResponse>" + connectionXml("callingDevice", stored, calling) + "<calledDevice>"
             + escapeSymbols(called) + "</calledDevice></MakeCallResponse>");
    sendCallEvent(stored, [&](const std::string &crossRef, const std::string &device) {
        return "<ServiceInitiatedEvent><monitorCrossRefID>" + crossRef + "</monitorCrossRefID>"
               + connectionXml("initiatedConnection", stored, calling) + deviceXml("initiatingDevice", calling)
               + "<cause>newCall</cause>" + stateXml(stored, device) + "</ServiceInitiatedEvent>";
    });
    sendCallEvent(stored, [&](const std::string &crossRef, const std::string &) {
        return "<OriginatedEvent><monitorCrossRefID>" + crossRef + "</monitorCrossRefID>"
               + connectionXml("originatedConnection", stored, calling) + deviceXml("callingDevice", calling)
               + deviceXml("calledDevice", called) + "<cause>normal</cause></OriginatedEvent>";
    });
    if (!binding)
        return ringDevice(stored, called);
    m_log->note("client " + std::to_string(s.client) + ": user " + user->userId + " bound " + calling + " by call");
    for (Session *own : sessionsOf(user->userId))
        event(own->client, "<AssignDeviceByCallEvent><deviceID>" + escapeSymbols(calling)
                               + "</deviceID><success>true</success></AssignDeviceByCallEvent>");
    clear(stored, calling, "normalClearing");
}

// The number to call from a telephone to bind it, valid for a minute.
void PbxCore::assignDeviceByCall(Session &s, int invokeId, const std::string &root, const RequestDocument &request)
{
    constexpr int kTimeoutSeconds = 60;
    const DirectoryUser *user = userOf(s);
    if (!user)
        return answerError(s.client, invokeId, "Not logged in");
    if (root == "CancelAssignDeviceByCall") {
        auto pending = m_assignByCall.find(user->userId);
        if (pending == m_assignByCall.end() || pending->second.number != request.text("number"))
            return answerError(s.client, invokeId, "No such assignment by call");
        m_assignByCall.erase(pending);
        return answerEmpty(s.client, invokeId, "CancelAssignDeviceByCallResponse");
    }
    AssignByCall &pending = m_assignByCall[user->userId];
    pending.number = "*77" + user->extension;
    pending.deadlineMs = nowMs() + kTimeoutSeconds * 1000;
    send(s.client, invokeId,
         "<AssignDeviceByCallResponse><number>" + escapeSymbols(pending.number) + "</number><timeout>"
             + std::to_string(kTimeoutSeconds) + "</timeout><success>true</success></AssignDeviceByCallResponse>");
}

// Adds `number` to the call as the alerting party, or fails the call when
// the number is a busy outside line.
void PbxCore::ringDevice(Call &call, const std::string &number)
{
    const OutsideNumber *outside = m_directory->outsideNumber(number);
    if (outside && outside->behaviour == OutsideNumber::Busy) {
        sendCallEvent(call, [&](const std::string &crossRef, const std::string &) {
            return "<FailedEvent><monitorCrossRefID>" + crossRef + "</monitorCrossRefID>"
                   + connectionXml("failedConnection", call, number) + deviceXml("failingDevice", number)
                   + deviceXml("callingDevice", call.caller) + deviceXml("calledDevice", number)
                   + "<cause>busy</cause></FailedEvent>";
        });
        clear(call, number, "busy");
        return;
    }
    for (Party &party : call.parties)
        if (party.state == PartyState::Initiated)
            party.state = PartyState::Alerting;
    call.parties.push_back(Party {number, PartyState::Alerting, outside != nullptr});
    deliver(call, call.parties.back());
    if (outside)
        scheduleOutside(call, *outside);
}

void PbxCore::deliver(Call &call, Party &alerting)
{
    const std::string device = alerting.device;
    sendCallEvent(call, [&](const std::string &crossRef, const std::string &monitored) {
        return "<DeliveredEvent><monitorCrossRefID>" + crossRef + "</monitorCrossRefID>"
               + connectionXml("connection", call, device) + deviceXml("alertingDevice", device)
               + "<alertingDisplayName>" + escapeSymbols(displayName(device)) + "</alertingDisplayName>"
               + deviceXml("callingDevice", call.caller) + "<callingDisplayName>"
               + escapeSymbols(displayName(call.caller)) + "</callingDisplayName>"
               + deviceXml("calledDevice", call.called) + "<cause>newCall</cause>" + stateXml(call, monitored)
               + "</DeliveredEvent>";
    });
}

// The scripted behaviour of an outside number, as timers on this thread.
// Each timer looks the call up again: it may be gone or changed meanwhile.
void PbxCore::scheduleOutside(Call &call, const OutsideNumber &number)
{
    const std::string callId = call.id;
    const std::string device = number.number;
    if (number.behaviour == OutsideNumber::NoAnswer) {
        m_server->post([this, callId, device] {
            Call *c = findCall(callId);
            Party *p = c ? findParty(*c, device) : nullptr;
            if (p && p->state == PartyState::Alerting)
                clear(*c, device, "noAnswer");
        }, number.ringForMs);
        return;
    }
    const int hangUpAfter = number.hangUpAfterMs;
    m_server->post([this, callId, device, hangUpAfter] {
        Call *c = findCall(callId);
        Party *p = c ? findParty(*c, device) : nullptr;
        if (!p || p->state != PartyState::Alerting)
            return;
        answer(*c, *p);
        if (hangUpAfter <= 0)
            return;
        const std::int64_t connected = c->connectTime;
        m_server->post([this, callId, device, connected] {
            Call *later = findCall(callId);
            if (later && later->connectTime == connected && findParty(*later, device))
                clear(*later, device, "normalClearing");
        }, hangUpAfter);
    }, number.answerAfterMs);
}

void PbxCore::answer(Call &call, Party &answering)
{
    answering.state = PartyState::Connected;
    for (Party &party : call.parties)
        if (party.state == PartyState::Alerting || party.state == PartyState::Initiated)
            party.state = PartyState::Connected;
    if (!call.connectTime)
        call.connectTime = nowMs();
    const std::string device = answering.device;
    sendCallEvent(call, [&](const std::string &crossRef, const std::string &monitored) {
        return "<EstablishedEvent><monitorCrossRefID>" + crossRef + "</monitorCrossRefID>"
               + connectionXml("establishedConnection", call, device) + deviceXml("answeringDevice", device)
               + "<answeringDisplayName>" + escapeSymbols(displayName(device)) + "</answeringDisplayName>"
               + deviceXml("callingDevice", call.caller) + "<callingDisplayName>"
               + escapeSymbols(displayName(call.caller)) + "</callingDisplayName>"
               + deviceXml("calledDevice", call.called) + "<cause>normal</cause>" + stateXml(call, monitored)
               + "</EstablishedEvent>";
    });
}

void PbxCore::hold(Call &call, Party &holding)
{
    holding.state = PartyState::Held;
    for (Party &party : call.parties)
        if (&party != &holding && party.state == PartyState::Connected)
            party.state = PartyState::OnHold;
    const std::string device = holding.device;
    // The holder hears "HeldEvent", the other parties "HoldEvent"; the
    // holding device of that event is the receiver's own device (a client
    // takes hold events for its own device only), its connection the holder's.
    sendCallEvent(call, [&](const std::string &crossRef, const std::string &monitored) {
        const std::string root = monitored == device ? "HeldEvent" : "HoldEvent";
        return "<" + root + "><monitorCrossRefID>" + crossRef + "</monitorCrossRefID>"
               + connectionXml("heldConnection", call, device) + deviceXml("holdingDevice", monitored)
               + "<cause>normal</cause>" + stateXml(call, monitored) + "</" + root + ">";
    });
}

void PbxCore::retrieve(Call &call, Party &retrieving)
{
    retrieving.state = PartyState::Connected;
    for (Party &party : call.parties)
        if (party.state == PartyState::OnHold)
            party.state = PartyState::Connected;
    const std::string device = retrieving.device;
    // The retriever hears "RetrievedEvent", the other parties "RetrieveEvent",
    // naming the receiver's device as for a hold.
    sendCallEvent(call, [&](const std::string &crossRef, const std::string &monitored) {
        const std::string root = monitored == device ? "RetrievedEvent" : "RetrieveEvent";
        return "<" + root + "><monitorCrossRefID>" + crossRef + "</monitorCrossRefID>"
               + connectionXml("retrievedConnection", call, device) + deviceXml("retrievingDevice", monitored)
               + "<cause>normal</cause>" + stateXml(call, monitored) + "</" + root + ">";
    });
}

// `releasing` leaves the call. With two parties or fewer left the call ends:
// every party's connection is cleared.
void PbxCore::clear(Call &call, const std::string &releasing, const std::string &cause)
{
    const std::int64_t end = nowMs();
    std::vector<std::string> dropped;
    if (call.parties.size() > 2) {
        dropped.push_back(releasing);
    } else {
        dropped.push_back(releasing);
        for (const Party &party : call.parties)
            if (party.device != releasing)
                dropped.push_back(party.device);
    }
    for (const std::string &device : dropped) {
        sendCallEvent(call, [&](const std::string &crossRef, const std::string &) {
            return "<ConnectionClearedEvent><monitorCrossRefID>" + crossRef + "</monitorCrossRefID>"
                   + connectionXml("droppedConnection", call, device) + deviceXml("releasingDevice", releasing)
                   + "<cause>" + escapeSymbols(cause) + "</cause><state>Disconnected</state></ConnectionClearedEvent>";
        });
        writeCallLog(call, device, end);
    }
    if (dropped.size() == 1 && call.parties.size() > 2) {
        call.parties.erase(std::remove_if(call.parties.begin(), call.parties.end(),
                                          [&](const Party &p) { return p.device == releasing; }),
                           call.parties.end());
        return;
    }
    endCall(call.id);
}

void PbxCore::endCall(const std::string &callId)
{
    m_calls.erase(callId);
}

void PbxCore::writeCallLog(const Call &call, const std::string &device, std::int64_t endTime)
{
    const DirectoryUser *user = m_directory->userByExtension(device);
    if (!user)
        return;
    CallLogEntry entry;
    entry.recordId = std::to_string(m_nextId++);
    entry.userId = user->userId;
    entry.outgoing = device == call.caller;
    entry.missed = !entry.outgoing && !call.connectTime;
    entry.otherNumber = entry.outgoing ? call.called : call.caller;
    entry.otherName = displayName(entry.otherNumber);
    entry.connectTime = call.connectTime / 1000;
    entry.disconnectTime = endTime / 1000;
    entry.created = endTime / 1000;
    m_callLog.push_back(entry);
    stateChanged();
    // A long-running PBX keeps the newest records only.
    if (m_callLog.size() > 20000)
        m_callLog.erase(m_callLog.begin(), m_callLog.begin() + 1000);
}

void PbxCore::singleStepTransfer(Call &call, const std::string &transferring, const std::string &target)
{
    sendCallEvent(call, [&](const std::string &crossRef, const std::string &) {
        return "<TransferedEvent><monitorCrossRefID>" + crossRef + "</monitorCrossRefID>"
               + connectionXml("primaryOldCall", call, transferring) + deviceXml("transferringDevice", transferring)
               + deviceXml("transferredToDevice", target) + "<cause>singleStepTransfer</cause></TransferedEvent>";
    });
    sendCallEvent(call, [&](const std::string &crossRef, const std::string &) {
        return "<ConnectionClearedEvent><monitorCrossRefID>" + crossRef + "</monitorCrossRefID>"
               + connectionXml("droppedConnection", call, transferring) + deviceXml("releasingDevice", transferring)
               + "<cause>transferred</cause><state>Disconnected</state></ConnectionClearedEvent>";
    });
    writeCallLog(call, transferring, nowMs());
    call.parties.erase(std::remove_if(call.parties.begin(), call.parties.end(),
                                      [&](const Party &p) { return p.device == transferring; }),
                       call.parties.end());
    for (Party &party : call.parties)
        if (party.state == PartyState::OnHold || party.state == PartyState::Held)
            party.state = PartyState::Connected;
    // The remaining party now calls the target.
    if (!call.parties.empty())
        call.caller = call.parties.front().device;
    call.called = target;
    call.connectTime = 0;
    ringDevice(call, target);
}

// The controller leaves both calls; the other parties of the active call
// join the held call.
void PbxCore::twoStepTransfer(Call &held, Call &active, const std::string &transferring)
{
    for (Call *call : {&held, &active}) {
        sendCallEvent(*call, [&](const std::string &crossRef, const std::string &) {
            return "<TransferedEvent><monitorCrossRefID>" + crossRef + "</monitorCrossRefID>"
                   + connectionXml("primaryOldCall", *call, transferring)
                   + deviceXml("transferringDevice", transferring)
                   + deviceXml("transferredToDevice", otherParty(active, transferring)
                                                          ? otherParty(active, transferring)->device
                                                          : std::string())
                   + "<cause>transfer</cause></TransferedEvent>";
        });
        sendCallEvent(*call, [&](const std::string &crossRef, const std::string &) {
            return "<ConnectionClearedEvent><monitorCrossRefID>" + crossRef + "</monitorCrossRefID>"
                   + connectionXml("droppedConnection", *call, transferring)
                   + deviceXml("releasingDevice", transferring)
                   + "<cause>transferred</cause><state>Disconnected</state></ConnectionClearedEvent>";
        });
        writeCallLog(*call, transferring, nowMs());
    }
    auto withoutController = [&](const Party &p) { return p.device == transferring; };
    held.parties.erase(std::remove_if(held.parties.begin(), held.parties.end(), withoutController),
                       held.parties.end());
    std::vector<Party> joining;
    for (const Party &p : active.parties)
        if (p.device != transferring)
            joining.push_back(p);
    const std::string activeId = active.id;
    endCall(activeId); // `active` is gone from here on
    for (Party &p : held.parties)
        p.state = PartyState::Connected;
    for (Party p : joining) {
        const bool ringing = p.state == PartyState::Alerting;
        held.parties.push_back(p);
        if (ringing) {
            deliver(held, held.parties.back());
        } else {
            held.parties.back().state = PartyState::Alerting;
            answer(held, held.parties.back());
        }
    }
    if (!held.parties.empty())
        held.caller = held.parties.front().device;
}

// The parties of the listed calls join the owner's call.
void PbxCore::conference(Call &owner, const std::vector<std::string> &callIds, const std::string &controller)
{
    for (const std::string &id : callIds) {
        Call *other = findCall(id);
        if (!other || other == &owner)
            continue;
        std::vector<Party> joining;
        for (const Party &p : other->parties)
            if (p.device != controller && !findParty(owner, p.device))
                joining.push_back(p);
        endCall(id);
        for (Party p : joining) {
            p.state = PartyState::Alerting;
            owner.parties.push_back(p);
            answer(owner, owner.parties.back());
        }
    }
    for (Party &p : owner.parties)
        if (p.state == PartyState::Held || p.state == PartyState::OnHold)
            p.state = PartyState::Connected;
    if (Party *self = findParty(owner, controller))
        answer(owner, *self);
}

void PbxCore::callOperation(Session &s, int invokeId, const std::string &root, const RequestDocument &request)
{
    const DirectoryUser *user = userOf(s);
    const std::string own = user ? user->extension : std::string();
    static const std::map<std::string, std::pair<const char *, const char *>> forms = {
        // request root: connection element, answer root
        {"AnswerCall", {"callToBeAnswered", "AnswerCallResponse"}},
        {"HoldCall", {"callToBeHeld", "HoldCallResponce"}},
        {"RetrieveCall", {"callToBeRetrieved", "RetrieveCallResponce"}},
        {"ClearConnection", {"connectionToBeCleared", "ClearConnectionResponse"}},
        {"SingleStepTransferCall", {"activeCall", "SingleStepTransferCallResponse"}},
        {"TransferCall", {"activeCall", "TransferCallResponse"}},
    };
    if (root == "CreateConfFromCalls") {
        Call *owner = findCall(request.text("ownerCallId"));
        if (!owner || !findParty(*owner, own)) {
            answerError(s.client, invokeId, "Unknown call");
            return;
        }
        std::vector<std::string> ids;
        for (const std::string &id : request.texts("callId")) {
            Call *other = findCall(id);
            if (other && findParty(*other, own))
                ids.push_back(id);
        }
        answerEmpty(s.client, invokeId, "CreateConfFromCallsResponse");
        conference(*owner, ids, own);
        return;
    }
    const auto form = forms.at(root);
    const std::string callId = request.text(std::string(form.first) + "/callID");
    std::string device = request.text(std::string(form.first) + "/deviceID");
    if (device.empty())
        device = own;
    Call *call = findCall(callId);
    Party *party = call ? findParty(*call, device) : nullptr;
    if (!call || !party || device != own) {
        answerError(s.client, invokeId, call ? "Not a party of this call" : "Unknown call");
        return;
    }
    if (root == "AnswerCall") {
        if (party->state != PartyState::Alerting || device == call->caller) {
            answerError(s.client, invokeId, "The call is not ringing here");
            return;
        }
        answerEmpty(s.client, invokeId, form.second);
        answer(*call, *party);
    } else if (root == "HoldCall") {
        if (party->state != PartyState::Connected) {
            answerError(s.client, invokeId, "The call is not connected");
            return;
        }
        answerEmpty(s.client, invokeId, form.second);
        hold(*call, *party);
    } else if (root == "RetrieveCall") {
        if (party->state != PartyState::Held) {
            answerError(s.client, invokeId, "The call is not held");
            return;
        }
        answerEmpty(s.client, invokeId, form.second);
        retrieve(*call, *party);
    } else if (root == "ClearConnection") {
        answerEmpty(s.client, invokeId, form.second);
        clear(*call, device, "normalClearing");
    } else if (root == "SingleStepTransferCall") {
        const std::string target = request.text("transferredTo");
        if (!m_directory->userByExtension(target) && !m_directory->outsideNumber(target)) {
            answerError(s.client, invokeId, "Unknown number");
            return;
        }
        if (findParty(*call, target) || call->parties.size() != 2) {
            answerError(s.client, invokeId, "The call cannot be transferred there");
            return;
        }
        answerEmpty(s.client, invokeId, form.second);
        singleStepTransfer(*call, device, target);
    } else { // TransferCall
        Call *held = findCall(request.text("heldCall/callID"));
        Party *heldParty = held ? findParty(*held, own) : nullptr;
        if (!held || held == call || !heldParty || heldParty->state != PartyState::Held) {
            answerError(s.client, invokeId, "No held call to transfer to");
            return;
        }
        answerEmpty(s.client, invokeId, form.second);
        twoStepTransfer(*held, *call, own);
    }
}

// The calls of the user's extension, as a snapshot.
void PbxCore::snapshotCalls(Session &s, int invokeId)
{
    const DirectoryUser *user = userOf(s);
    const std::string own = user ? user->extension : std::string();
    std::string sessions;
    int count = 0;
    for (auto &entry : m_calls) {
        Call &call = entry.second;
        if (!findParty(call, own))
            continue;
        Party *other = otherParty(call, own);
        const std::string answering = call.caller == own ? (other ? other->device : call.called) : own;
        sessions += "<Session><Connection><callID>" + escapeSymbols(call.id) + "</callID></Connection>"
                    + deviceXml("callingDevice", call.caller) + "<callingDisplayName>"
                    + escapeSymbols(displayName(call.caller)) + "</callingDisplayName>"
                    + deviceXml("answeringDevice", answering) + "<answeringDisplayName>"
                    + escapeSymbols(displayName(answering)) + "</answeringDisplayName>"
                    + deviceXml("calledDevice", call.called) + "<connectTimestamp>"
                    + std::to_string(call.connectTime / 1000) + "</connectTimestamp>" + stateXml(call, own)
                    + "</Session>";
        ++count;
    }
    send(s.client, invokeId,
         "<GetSessionsResponse count=\"" + std::to_string(count) + "\">" + sessions + "</GetSessionsResponse>");
}
