#pragma once

#include <QObject>
#include <QString>

class UIConfigurationInterface;

// Follows the settings' current login profile: when another profile becomes
// current, the user-interface state is saved into the profile that is left
// and restored from the one entered. GUI thread.
class ProfileChecker : public QObject
{
    Q_OBJECT

public:
    // Not owned; follows the current default profile key at once.
    explicit ProfileChecker(UIConfigurationInterface *configuration, QObject *parent = nullptr);
    // Saves the state of the followed profile.
    ~ProfileChecker() override;

    // Each login announced by the login bridge's loggedIn() signal makes the
    // checker follow the current default profile key again. Objects without
    // that signal are ignored.
    void setLoginBridge(QObject *loginBridge);

    QString profileKey() const { return m_profileKey; }

public slots:
    void followDefaultProfile();

private:
    void setProfileKey(const QString &key);

    UIConfigurationInterface *m_configuration; // Not owned.
    QString m_profileKey;
    QMetaObject::Connection m_loginConnection;
};
