#include "login/loginpage.h"

#include "login/loginbridge.h"
#include "login/loginconfiguration.h"
#include "login/logintools.h"
#include "login/passwordlineedit.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimerEvent>
#include <QVBoxLayout>

LoginPage::LoginPage(QWidget *parent)
    : LoginInteractionPage(parent)
{
    setObjectName(QStringLiteral("LoginPage"));
    doneButton()->setEnabled(false);
    doneButton()->setText(tr("Login"));
    contentLayout()->setContentsMargins(0, 14, 0, 14);

    userBox = createComboBox(QStringLiteral("UserName"), tr("Login"));
    hostBox = createComboBox(QStringLiteral("Host"), tr("Server address"));
    password = new PasswordLineEdit(this);
    password->setObjectName(QStringLiteral("PasswordEdit"));
    password->setPlaceholderText(tr("Password"));
    contentLayout()->addWidget(password);

    savePassword = new QCheckBox(tr("R&emember password"), this);
    savePassword->setObjectName(QStringLiteral("SavePasswordSwitch"));
    auto *options = new QVBoxLayout;
    options->setSpacing(2);
    options->setContentsMargins(0, 4, 0, 4);
    options->addWidget(savePassword, 0, Qt::AlignLeft);
    contentLayout()->addLayout(options);

    ssoNote = new QLabel(tr("Single sign-on is not available yet: log in with your password."), this);
    ssoNote->setObjectName(QStringLiteral("SingleSignOnNote"));
    ssoNote->setProperty("styleClass", QStringLiteral("note"));
    ssoNote->setWordWrap(true);
    ssoNote->setTextFormat(Qt::PlainText);
    contentLayout()->addWidget(ssoNote);
    contentLayout()->addStretch(1);

    connect(password, &QLineEdit::textChanged, this, [this] { dataChanged(); });
    for (QComboBox *box : {userBox, hostBox}) {
        connect(box, &QComboBox::currentTextChanged, this, [this] { onBoxChanged(); });
        connect(box->lineEdit(), &QLineEdit::textEdited, this, [this] { historyTimer.start(100, this); });
    }
    setPreferredFocusWidget(userBox);
    setTabOrder(userBox, hostBox);
    setTabOrder(hostBox, password);
    setTabOrder(password, savePassword);
    setTabOrder(savePassword, doneButton());
    updateMode(LoginMode::Password);
}

QComboBox *LoginPage::createComboBox(const QString &name, const QString &placeholder)
{
    auto *box = new QComboBox(this);
    box->setObjectName(name + QStringLiteral("ComboBox"));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->lineEdit()->setPlaceholderText(placeholder);
    box->completer()->setCaseSensitivity(Qt::CaseSensitive);
    box->view()->installEventFilter(this);
    contentLayout()->addWidget(box);
    return box;
}

QString LoginPage::userText() const
{
    return userBox->currentText().simplified();
}

QString LoginPage::hostText() const
{
    return hostBox->currentText().simplified();
}

bool LoginPage::isDataReady() const
{
    return !userText().isEmpty() && !hostText().isEmpty()
        && (mode != LoginMode::Password || !password->text().isEmpty());
}

void LoginPage::restore()
{
    const LoginConfiguration configuration;
    for (QComboBox *box : {userBox, hostBox}) {
        const QSignalBlocker blocker(box);
        box->clear();
        box->addItems(box == userBox ? configuration.userNameHistory() : configuration.hostHistory());
        box->setCurrentIndex(-1);
        box->setEditText(QString());
    }
}

void LoginPage::setData(const QVariant &data)
{
    if (!data.canConvert<LoginDetails>())
        return;
    const LoginDetails details = data.value<LoginDetails>();
    {
        const QSignalBlocker userBlocker(userBox);
        const QSignalBlocker hostBlocker(hostBox);
        userBox->setEditText(details.loginName);
        hostBox->setEditText(details.url.host);
        restoreHistory(details.loginName, details.url.host, details.loginMode,
                       details.passwordType == LoginPasswordType::Plain ? details.password : QString());
    }
}

void LoginPage::reset()
{
    historyTimer.stop();
    setData(QVariant::fromValue(LoginDetails()));
}

void LoginPage::updateMode(LoginMode value)
{
    // Single sign-on is not available yet: the page stays with password
    // login, and says so where the profile would use single sign-on.
    ssoNote->setVisible(value == LoginMode::SSOSAML);
    mode = value == LoginMode::SSOSAML ? LoginMode::Password : value;
    password->setVisible(true);
    savePassword->setVisible(true);
    doneButton()->setText(tr("Login"));
}

void LoginPage::updateDetails(const LoginDetails &details)
{
    updateMode(details.loginMode);
    password->setText(mode == LoginMode::Password && details.passwordType == LoginPasswordType::Plain
                          ? details.password
                          : QString());
    if (mode == LoginMode::Password)
        savePassword->setChecked(details.options.testFlag(LoginOption::SavePassword));
    dataChanged();
}

void LoginPage::restoreHistory(const QString &userName, const QString &host, std::optional<LoginMode> givenMode,
                               std::optional<QString> givenPassword)
{
    if (mode == LoginMode::LDAP && !givenMode)
        return;
    LoginDetails details;
    if (userBox->findText(userName, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0
        && hostBox->findText(host, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0) {
        details = LoginTools::restoreDetails(userName, host);
        if (givenMode)
            details.loginMode = *givenMode;
        if (givenPassword) {
            details.password = *givenPassword;
            details.passwordType = LoginPasswordType::Plain;
        }
    } else {
        details.loginMode = givenMode.value_or(LoginMode::Password);
        details.password = givenPassword.value_or(QString());
    }
    updateDetails(details);
}

void LoginPage::restoreHistory()
{
    restoreHistory(userText(), hostText(), std::nullopt, std::nullopt);
}

void LoginPage::onBoxChanged()
{
    password->clear();
    restoreHistory();
    dataChanged();
}

void LoginPage::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != historyTimer.timerId())
        return LoginInteractionPage::timerEvent(event);
    historyTimer.stop();
    // A typed text that names a known pair brings its saved details; the
    // password typed so far stays otherwise.
    const QString typed = password->text();
    restoreHistory(userText(), hostText(), std::nullopt,
                   typed.isEmpty() ? std::nullopt : std::optional<QString>(typed));
}

bool LoginPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        for (QComboBox *box : {userBox, hostBox}) {
            if (watched != box->view() || !box->view()->isVisible())
                continue;
            const QModelIndex index = box->view()->currentIndex();
            if (!index.isValid())
                return false;
            const QString text = index.data().toString();
            box->removeItem(index.row());
            LoginConfiguration configuration;
            if (box == userBox)
                configuration.removeUserName(text);
            else
                configuration.removeHost(text);
            return true;
        }
    }
    return LoginInteractionPage::eventFilter(watched, event);
}

void LoginPage::done()
{
    LoginDetails details;
    details.loginName = userText();
    details.url = StrongShortUrl(hostText(), DefaultKivPort);
    details.password = password->text();
    details.passwordType = LoginPasswordType::Plain;
    details.loginMode = mode;
    if (mode == LoginMode::Password && savePassword->isChecked())
        details.options |= LoginOption::SavePassword;
    details.trustedDeviceId = LoginProfileConfiguration(details).trustedDeviceID();
    LoginBridge::instance()->login(details);
}
