#pragma once

#include "login/abstractloginpage.h"

#include "connection/login/logintypes.h"

#include <QBasicTimer>

class PasswordLineEdit;
class QCheckBox;
class QComboBox;
class QLabel;

// The page of the user name, the server and the password. Remembers the
// earlier entries of both boxes (Delete in an open list removes one), offers
// to remember the password, and hands the login to the login bridge. Single
// sign-on is not available yet: the page always offers password login and
// says so. GUI thread.
class LoginPage : public LoginInteractionPage
{
    Q_OBJECT
public:
    explicit LoginPage(QWidget *parent = nullptr);

    void setData(const QVariant &data) override;
    void reset() override;
    void restore() override;

    LoginMode loginMode() const { return mode; }

protected:
    bool isDataReady() const override;
    void done() override;
    void timerEvent(QTimerEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QComboBox *createComboBox(const QString &name, const QString &placeholder);
    void updateMode(LoginMode mode);
    void updateDetails(const LoginDetails &details);
    void restoreHistory(const QString &userName, const QString &host, std::optional<LoginMode> mode,
                        std::optional<QString> password);
    void restoreHistory();
    void onBoxChanged();
    QString userText() const;
    QString hostText() const;

    LoginMode mode = LoginMode::Password;
    QComboBox *userBox = nullptr;            // Child.
    QComboBox *hostBox = nullptr;            // Child.
    PasswordLineEdit *password = nullptr;    // Child.
    QCheckBox *savePassword = nullptr;       // Child.
    QLabel *ssoNote = nullptr;               // Child.
    QBasicTimer historyTimer;
};
