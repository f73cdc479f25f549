#include "login/abstractloginpage.h"

#include "login/loginagentroleandlocationpage.h"
#include "login/loginpage.h"
#include "login/loginwaitpage.h"

#include "ui/core/handlers/activationhandlers.h"

#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

AbstractLoginPage::AbstractLoginPage(QWidget *parent)
    : QWidget(parent)
{
    iface = new QVBoxLayout(this);
    iface->setSpacing(0);
    iface->setContentsMargins(80, 0, 80, 76);
}

AbstractLoginPage *AbstractLoginPage::create(LoginPageType type)
{
    switch (type) {
    case LoginPageType::Login:
        return new LoginPage;
    case LoginPageType::AgentRoleAndLocation:
        return new LoginAgentRoleAndLocationPage;
    case LoginPageType::Wait:
        return new LoginWaitPage;
    case LoginPageType::ChangePassword:
    case LoginPageType::OneTimeCode:
        // Not built yet: the login manager ends these steps with a message.
        return nullptr;
    }
    return nullptr;
}

LoginInteractionPage::LoginInteractionPage(QWidget *parent)
    : AbstractLoginPage(parent)
{
    focusHandler = new FocusOnShowHandler(this);
    focusHandler->mode = 1;

    button = new QPushButton(this);
    button->setObjectName(QStringLiteral("DoneButton"));
    button->setProperty("styleClass", QStringLiteral("green"));
    button->setMinimumSize(157, 34);
    button->setAutoDefault(false);

    auto *container = new QWidget(this);
    content = new QVBoxLayout(container);
    content->setSpacing(15);
    content->setContentsMargins(0, 0, 0, 0);
    ifaceLayout()->addWidget(container, 1);
    ifaceLayout()->addSpacing(15);
    ifaceLayout()->addWidget(button, 0, Qt::AlignHCenter);

    for (const QKeySequence &key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}) {
        auto *shortcut = new QShortcut(key, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, &LoginInteractionPage::trigger);
    }
    connect(button, &QPushButton::clicked, this, &LoginInteractionPage::trigger);
}

void LoginInteractionPage::dataChanged()
{
    button->setEnabled(isDataReady());
}

void LoginInteractionPage::setPreferredFocusWidget(QWidget *widget)
{
    focusHandler->preferredWidget = widget;
}

void LoginInteractionPage::trigger()
{
    // Shortcuts act even while the button is disabled: the page checks.
    if (isVisible() && isDataReady())
        done();
}
