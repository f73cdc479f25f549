#include "login/loginwaitpage.h"

#include "login/loginbridge.h"

#include <QLabel>
#include <QPushButton>
#include <QTimerEvent>
#include <QVBoxLayout>

namespace {

// A row of dots, one of them lit, moving along.
const QString cDots[] = {QStringLiteral("●  ○  ○  ○"), QStringLiteral("○  ●  ○  ○"),
                         QStringLiteral("○  ○  ●  ○"), QStringLiteral("○  ○  ○  ●")};

} // namespace

LoginWaitPage::LoginWaitPage(QWidget *parent)
    : AbstractLoginPage(parent)
{
    setObjectName(QStringLiteral("LoginWaitPage"));
    busy = new QLabel(this);
    busy->setObjectName(QStringLiteral("WaitIndicator"));
    busy->setAlignment(Qt::AlignCenter);
    busy->setTextFormat(Qt::PlainText);
    busy->setText(cDots[0]);
    text = new QLabel(this);
    text->setObjectName(QStringLiteral("WaitText"));
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    text->setTextFormat(Qt::PlainText);
    cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    cancel->setMinimumSize(157, 34);
    cancel->hide();
    connect(cancel, &QPushButton::clicked, LoginBridge::instance(), &LoginBridge::abortLogin);

    ifaceLayout()->addStretch(1);
    ifaceLayout()->addWidget(busy);
    ifaceLayout()->addSpacing(20);
    ifaceLayout()->addWidget(text);
    ifaceLayout()->addStretch(1);
    ifaceLayout()->addWidget(cancel, 0, Qt::AlignHCenter);
    reset();
}

void LoginWaitPage::setData(const QVariant &data)
{
    const LoginWaitInfo info = data.canConvert<LoginWaitInfo>() ? data.value<LoginWaitInfo>() : LoginWaitInfo();
    text->setText(info.text);
    cancel->setVisible(info.cancelVisible);
}

void LoginWaitPage::reset()
{
    setData(QVariant());
}

void LoginWaitPage::showEvent(QShowEvent *event)
{
    AbstractLoginPage::showEvent(event);
    if (!timer)
        timer = startTimer(150);
}

void LoginWaitPage::hideEvent(QHideEvent *event)
{
    AbstractLoginPage::hideEvent(event);
    if (timer)
        killTimer(timer);
    timer = 0;
}

void LoginWaitPage::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != timer)
        return AbstractLoginPage::timerEvent(event);
    phase = (phase + 1) % 4;
    busy->setText(cDots[phase]);
}
