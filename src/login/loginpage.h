#pragma once

#include "login/abstractloginpage.h"

#include "connection/login/logintypes.h"

#include <QBasicTimer>
#include <QPointer>

class PasswordLineEdit;
class QMessageBox;
class WebRequestAdapter;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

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
    ~LoginPage() override;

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
    void addField(const QString &caption, QWidget *field);
    void updateMode(LoginMode mode);
    void updateDetails(const LoginDetails &details);
    void restoreHistory(const QString &userName, const QString &host, std::optional<LoginMode> mode,
                        std::optional<QString> password);
    void restoreHistory();
    void onBoxChanged();
    QString userText() const;
    QString hostText() const;
    // Asks the typed server whether it offers a password reset; the reset
    // button shows only when it does.
    void checkPasswordResetAvailability();
    // Confirms, then asks the server to send the reset link.
    void resetPassword();

    LoginMode mode = LoginMode::Password;
    QComboBox *userBox = nullptr;            // Child.
    QComboBox *hostBox = nullptr;            // Child.
    PasswordLineEdit *password = nullptr;    // Child.
    QCheckBox *savePassword = nullptr;       // Child.
    QLabel *ssoNote = nullptr;               // Child.
    QPushButton *resetButton = nullptr;      // Child.
    QPointer<QMessageBox> resetQuestion;     // Child while open.
    WebRequestAdapter *requests = nullptr;   // Child.
    QBasicTimer historyTimer;
    QBasicTimer availabilityTimer;
};
