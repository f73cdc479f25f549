#include "login/loginpage.h"

#include "login/loginbridge.h"
#include "login/loginconfiguration.h"
#include "login/logintools.h"
#include "login/loginwebrequests.h"
#include "login/passwordlineedit.h"

#include "app/base/error/errorbridge.h"
#include "connection/web/kivwebrequestmanager.h"
#include "connection/web/webrequestadapter.h"
#include "connection/web/webresponse.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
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
    addField(tr("Password"), password);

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

    requests = new WebRequestAdapter(KivWebRequestManager::instance(), this);
    resetButton = new QPushButton(QStringLiteral("Reset password"), this);
    resetButton->setObjectName(QStringLiteral("ResetPasswordButton"));
    resetButton->setProperty("styleClass", QStringLiteral("reset"));
    resetButton->setFlat(true);
    resetButton->setAutoDefault(false);
    resetButton->hide();
    ifaceLayout()->addSpacing(18);
    ifaceLayout()->addWidget(resetButton, 0, Qt::AlignHCenter);
    ifaceLayout()->setContentsMargins(80, 0, 80, 24);
    connect(resetButton, &QPushButton::clicked, this, &LoginPage::resetPassword);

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
    setTabOrder(doneButton(), resetButton);
    updateMode(LoginMode::Password);
}

LoginPage::~LoginPage()
{
    requests->cancelAll();
}

QComboBox *LoginPage::createComboBox(const QString &name, const QString &placeholder)
{
    auto *box = new QComboBox(this);
    box->setObjectName(name + QStringLiteral("ComboBox"));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->completer()->setCaseSensitivity(Qt::CaseSensitive);
    box->view()->installEventFilter(this);
    addField(placeholder, box);
    return box;
}

void LoginPage::addField(const QString &caption, QWidget *field)
{
    // The name of the field stays above it, also while it holds text.
    auto *label = new QLabel(caption, this);
    label->setObjectName(field->objectName() + QStringLiteral("Caption"));
    label->setProperty("styleClass", QStringLiteral("caption"));
    label->setBuddy(field);
    auto *column = new QVBoxLayout;
    column->setSpacing(2);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(label);
    column->addWidget(field);
    contentLayout()->addLayout(column);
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
    requests->cancelAll();
    historyTimer.stop();
    setData(QVariant::fromValue(LoginDetails()));
}

void LoginPage::updateMode(LoginMode value)
{
    // Single sign-on is not available yet: the page stays with password
    // login (the note under the fields says so).
    mode = value == LoginMode::SSOSAML ? LoginMode::Password : value;
    password->setVisible(true);
    savePassword->setVisible(true);
    doneButton()->setText(tr("Login"));
    if (mode == LoginMode::Password)
        availabilityTimer.start(500, this);
    else
        availabilityTimer.stop();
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
    resetButton->setEnabled(!userText().isEmpty() && !hostText().isEmpty());
    dataChanged();
}

void LoginPage::checkPasswordResetAvailability()
{
    qDebug("%s()", "resetPasswordAvailabilityTimeout");
    const QString host = hostText();
    if (host.isEmpty() || requests->running(host))
        return;
    requests->run(host, LoginWebRequests::passwordResetAvailabilityRequest(host),
                  [this](const WebRequestResult &result) {
                      const auto response = WebResponse::fromResult(result);
                      // A failed or unreadable answer only hides the button.
                      resetButton->setVisible(response.hasValue()
                                              && LoginWebRequests::passwordResetAvailabilityFromResponse(
                                                  response.value()));
                  });
}

void LoginPage::resetPassword()
{
    const QString user = userText();
    const QString host = hostText();
    if (user.isEmpty() || host.isEmpty())
        return;
    const QString key = QStringLiteral("%1_%2").arg(user, host);
    if (requests->running(key) || resetQuestion)
        return;
    // Asked without a nested event loop: the answer arrives as a signal.
    resetQuestion = new QMessageBox(QMessageBox::Question, tr("Reset password"),
                                    tr("Send a link with password recovery instructions\n"
                                       "to the e-mail associated with your account?"),
                                    QMessageBox::Yes | QMessageBox::No, this);
    resetQuestion->setObjectName(QStringLiteral("ResetPasswordDialog"));
    resetQuestion->setTextFormat(Qt::PlainText);
    resetQuestion->setAttribute(Qt::WA_DeleteOnClose);
    connect(resetQuestion, &QMessageBox::finished, this, [this, key, user, host](int answer) {
        if (answer != QMessageBox::Yes)
            return;
        requests->run(key, LoginWebRequests::passwordResetRequest(host, user), [](const WebRequestResult &result) {
            if (result.state() == AsyncOperationState::Canceled)
                return;
            const auto response = WebResponse::fromResult(result);
            if (response.hasError())
                ErrorBridge::instance()->cause(CategoryError(response.error().text(), CategoryErrorType::Login));
            qDebug("resetPassword result(%s)", qUtf8Printable(toString(result.state())));
        });
    });
    resetQuestion->open();
}

void LoginPage::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == availabilityTimer.timerId()) {
        availabilityTimer.stop();
        checkPasswordResetAvailability();
        return;
    }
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
