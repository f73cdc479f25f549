#pragma once

// The test PBX's side of the directory: address-book pages answered in
// chunks, and the user events it pushes.

#include "csta/api/cstawrapper.h"
#include "csta/connector/connector.h"

#include "support/httpstestserver.h"
#include "support/testpbxpeer.h"

#include "app/base/settings/settings.h"

#include <QJsonObject>

#include <QRegularExpression>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace UserPbx {

struct Entry
{
    std::string id;
    std::string firstName;
    std::string presence = "Available";
    std::string work;
    std::string mobile;
};

inline std::string entryXml(const Entry &e)
{
    return "<abentry jid=\"" + e.id + "\" presence=\"" + e.presence + "\" kivStatus=\"USER_ACCEPTS_IM\">"
           + "<firstName>" + e.firstName + "</firstName><businessPhone>" + e.work + "</businessPhone><cellPhone>"
           + e.mobile + "</cellPhone><homeSystem>1</homeSystem></abentry>";
}

inline std::string userEvent(const char *root, const Entry &e)
{
    return std::string("<") + root + ">" + entryXml(e) + "</" + root + ">";
}

inline std::string deleteEvent(const std::string &id)
{
    return "<AbDeleteUserEvent><userId>" + id + "</userId></AbDeleteUserEvent>";
}

inline std::string presenceEvent(const std::string &from, const std::string &status, const std::string &note = "")
{
    return "<presence from=\"" + from + "\" status=\"" + status + "\" kivStatus=\"USER_ACCEPTS_IM\"><presenceNote>" + note
           + "</presenceNote></presence>";
}

inline int attribute(const std::string &document, const char *name)
{
    const QRegularExpression re(QStringLiteral("%1=\"(\\d+)\"").arg(QLatin1String(name)));
    return re.match(QString::fromStdString(document)).captured(1).toInt();
}

// Answers every address-book page request with the asked chunk of the book.
// `beforePage` and `afterPage` run (on the peer's thread) before and after a
// page goes out, with the page's first index.
class AddressBook
{
public:
    explicit AddressBook(VestoTest::TestPbxPeer *peer) : m_peer(peer) {}

    void serve(const std::vector<Entry> &entries, std::function<void(int)> beforePage = {},
               std::function<void(int)> afterPage = {})
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_entries = entries;
            m_beforePage = std::move(beforePage);
            m_afterPage = std::move(afterPage);
        }
        m_peer->answerWith("iq", [this](const VestoTest::TestPbxPeer::Frame &request) {
            const int index = attribute(request.document, "index");
            const int chunk = attribute(request.document, "chunkSize");
            std::vector<Entry> entries;
            std::function<void(int)> before;
            std::function<void(int)> after;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                entries = m_entries;
                before = m_beforePage;
                after = m_afterPage;
            }
            if (before)
                before(index);
            std::string page = "<ablist size=\"" + std::to_string(entries.size()) + "\" index=\""
                               + std::to_string(index) + "\" chunkSize=\"";
            std::string body;
            int count = 0;
            for (int i = index; i < int(entries.size()) && count < chunk; ++i, ++count)
                body += entryXml(entries[std::size_t(i)]);
            page += std::to_string(count) + "\">" + body + "</ablist>";
            m_peer->pushEvent(page);
            if (after)
                after(index);
            return std::string();
        });
    }

private:
    VestoTest::TestPbxPeer *m_peer;
    std::mutex m_mutex;
    std::vector<Entry> m_entries;
    std::function<void(int)> m_beforePage;
    std::function<void(int)> m_afterPage;
};

inline std::vector<Entry> book(int count, const std::string &prefix = "u")
{
    std::vector<Entry> entries;
    for (int i = 0; i < count; ++i)
        entries.push_back({prefix + std::to_string(i), "Name" + std::to_string(i), "Available",
                           std::to_string(200 + i), ""});
    return entries;
}

// Connectors made from here on trust the peer's root; restored on destruction.
class TrustPeer
{
public:
    explicit TrustPeer(const VestoTest::TestPbxPeer &peer) : m_previous(Connector::defaultTlsSettings())
    {
        CstaTlsSettings settings;
        settings.useSystemRoots = false;
        settings.extraRootCertificatesFile = peer.rootCertificateFile();
        Connector::setDefaultTlsSettings(settings);
    }
    ~TrustPeer() { Connector::setDefaultTlsSettings(m_previous); }

private:
    CstaTlsSettings m_previous;
};

// The PBX's web interface for a data hub under test: answers the user
// profile (instant messages allowed, no personal rules) and becomes the
// client's web command port. False when the server cannot start.
inline bool serveProfiles(VestoTest::HttpsTestServer &server)
{
    if (!server.start())
        return false;
    server.trustInDefaultConfiguration();
    server.answer(QStringLiteral("/newapi/"),
                  VestoTest::HttpsTestServer::json(QJsonObject{
                      {"success", true},
                      {"userProfile", QJsonObject{{"profileId", "p1"}, {"enableIM", true}, {"allowPersonalRules", false}}},
                      {"userCallRecProfile", QJsonObject{{"profileId", "r1"}}}}));
    Settings(Settings::ApplicationScope).setValue(QStringLiteral("Network/webCommandPort"), int(server.port()));
    return true;
}

} // namespace UserPbx
