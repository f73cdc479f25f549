#pragma once

#include <QMetaType>
#include <QString>

// The identity of a login profile: a login name on a PBX host (without
// port). Its key "<login name>/<host>" opens the profile scope of the
// settings; its name "<login name>_<host>" names the profile folder and the
// keychain account. Both are empty when either part is empty.
class ProfileDetails
{
public:
    ProfileDetails() = default;
    ProfileDetails(const QString &loginName, const QString &host)
        : m_loginName(loginName)
        , m_host(host)
    {
    }

    QString loginName() const { return m_loginName; }
    QString host() const { return m_host; }
    bool isEmpty() const { return m_loginName.isEmpty() || m_host.isEmpty(); }

    QString getKey() const { return isEmpty() ? QString() : QStringLiteral("%1/%2").arg(m_loginName, m_host); }
    QString getName() const { return isEmpty() ? QString() : QStringLiteral("%1_%2").arg(m_loginName, m_host); }

    bool operator==(const ProfileDetails &other) const
    {
        return m_loginName == other.m_loginName && m_host == other.m_host;
    }
    bool operator!=(const ProfileDetails &other) const { return !(*this == other); }

private:
    QString m_loginName;
    QString m_host;
};

Q_DECLARE_METATYPE(ProfileDetails)
