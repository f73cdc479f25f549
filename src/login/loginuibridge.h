#pragma once

#include "login/loginpagetype.h"

#include <QObject>
#include <QUrl>
#include <QVariant>

// How the login manager asks the login window for pages and questions: it
// only emits; the login window answers. Process-wide (bridge type 6),
// created on first use with no parent. GUI thread.
class LoginUIBridge : public QObject
{
    Q_OBJECT
public:
    static LoginUIBridge *instance();

    // The page last asked for, and its data.
    LoginPageType currentPage() const { return page; }
    QVariant currentData() const { return data; }
    // Forgets the last page; tests start from a clean bridge.
    void reset();

public slots:
    void showPage(LoginPageType type, const QVariant &data = QVariant());
    void showAlreadyLoggedInDialog();
    void showSSOAuthenticationWindow(const QString &name, const QUrl &url);
    void hideSSOAuthenticationWindow();

signals:
    void showPageRequested(LoginPageType type, const QVariant &data);
    void showAlreadyLoggedInDialogRequested();
    void showSSOAuthenticationWindowRequested(const QString &name, const QUrl &url);
    void hideSSOAuthenticationWindowRequested();

private:
    explicit LoginUIBridge(QObject *parent = nullptr);

    LoginPageType page = LoginPageType::Login;
    QVariant data;
};
