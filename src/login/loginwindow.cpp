#include "login/loginwindow.h"

#include "login/abstractloginpage.h"
#include "login/loginbridge.h"
#include "login/loginuibridge.h"

#include "data/hub/globalaccess.h"
#include "ui/core/handlers/mouseeventhandler.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

LoginWindow::LoginWindow(QWidget *parent)
    : Window(WindowType::Login, parent, Qt::FramelessWindowHint)
{
    setFixedSize(450, 650);
    setAttribute(Qt::WA_StyledBackground, true);

    logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("LogoLabel"));
    logo->setAlignment(Qt::AlignCenter);
    logo->setFixedSize(100, 100);
    logo->setPixmap(QIcon(QStringLiteral(":/App/logo.svg")).pixmap(QSize(100, 88)));

    auto *close = new QToolButton(this);
    close->setObjectName(QStringLiteral("CloseButton"));
    close->setToolTip(tr("Close"));
    close->setIcon(QIcon(QStringLiteral(":/UIStyle/close.svg")));
    close->setIconSize(QSize(16, 16));
    close->setAutoRaise(true);
    close->setContentsMargins(2, 2, 2, 2);
    connect(close, &QToolButton::clicked, qApp, &QCoreApplication::quit);

    auto *top = new QVBoxLayout;
    top->setSpacing(20);
    top->setContentsMargins(20, 20, 20, 10);
    top->addWidget(close, 0, Qt::AlignRight);
    top->addWidget(logo, 0, Qt::AlignHCenter);

    auto *container = new QWidget(this);
    container->setObjectName(QStringLiteral("LoginPageArea"));
    container->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    stack = new QStackedLayout(container);
    stack->addWidget(new QWidget(container)); // blank until the first page

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addWidget(container, 1);

    // Frameless: the window is dragged by its background.
    new WidgetMover(this);
}

LoginWindow::~LoginWindow() = default;

void LoginWindow::setDataManager(DataManager *manager)
{
    if (!manager || dataManager)
        return;
    dataManager = manager;
    for (AbstractLoginPage *created : qAsConst(pages))
        created->setDataManager(manager);
    if (auto *bridge = qobject_cast<LoginUIBridge *>(BridgeGlobalAccess::bridge(BridgeType::LoginUI))) {
        connect(bridge, &LoginUIBridge::showPageRequested, this, &LoginWindow::showPage);
        connect(bridge, &LoginUIBridge::showAlreadyLoggedInDialogRequested, this,
                &LoginWindow::showAlreadyLoggedInDialog);
    }
}

void LoginWindow::save()
{
    for (AbstractLoginPage *created : qAsConst(pages))
        created->save();
}

void LoginWindow::restore()
{
    Window::restore();
    for (AbstractLoginPage *created : qAsConst(pages))
        created->restore();
}

AbstractLoginPage *LoginWindow::page(LoginPageType type)
{
    if (AbstractLoginPage *existing = pages.value(type))
        return existing;
    AbstractLoginPage *created = AbstractLoginPage::create(type);
    if (!created)
        return nullptr;
    created->setDataManager(dataManager);
    created->restore();
    pages.insert(type, created);
    stack->addWidget(created);
    return created;
}

AbstractLoginPage *LoginWindow::currentPage() const
{
    return qobject_cast<AbstractLoginPage *>(stack->currentWidget());
}

void LoginWindow::showPage(LoginPageType type, const QVariant &data)
{
    AbstractLoginPage *next = page(type);
    if (!next)
        return;
    next->setData(data);
    QWidget *previous = stack->currentWidget();
    if (previous == next)
        return;
    logo->setVisible(type != LoginPageType::AgentRoleAndLocation);
    stack->setCurrentWidget(next);
    if (auto *left = qobject_cast<AbstractLoginPage *>(previous))
        left->reset();
}

void LoginWindow::showAlreadyLoggedInDialog()
{
    if (question)
        return;
    // Asked without a nested event loop: the answer arrives as a signal.
    question = new QMessageBox(QMessageBox::Question, tr("Another instance of Vesto"),
                               tr("You are currently logged in using another instance of the Vesto.") + QLatin1Char('\n')
                                   + tr("Would you like to log out of that instance and log in using this Vesto?"),
                               QMessageBox::Yes | QMessageBox::No, this);
    question->setObjectName(QStringLiteral("AlreadyLoggedInDialog"));
    question->setTextFormat(Qt::PlainText);
    question->setAttribute(Qt::WA_DeleteOnClose);
    connect(question, &QMessageBox::finished, this, [](int result) {
        if (result == QMessageBox::Yes)
            LoginBridge::instance()->forcedRelogin();
        else
            LoginBridge::instance()->rejectRelogin();
    });
    question->open();
}

void LoginWindow::paintEvent(QPaintEvent *event)
{
    Window::paintEvent(event);
    // A one-pixel border: the window has no frame of its own.
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::Mid), 1.0));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
