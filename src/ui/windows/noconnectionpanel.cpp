#include "ui/windows/noconnectionpanel.h"

#include "ui/core/uiintegration.h"

#include <QHBoxLayout>
#include <QLabel>

NoConnectionPanel::NoConnectionPanel(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(10);
    layout->setContentsMargins(16, 4, 16, 4);
    auto *icon = new QLabel(this);
    icon->setPixmap(UiIntegration::instance().icon(QStringLiteral(":/MainWindow/no_connection.svg")).pixmap(20, 20));
    layout->addWidget(icon, 0);
    auto *text = new QLabel(tr("Connection to the phone system\nis not available"), this);
    text->setTextFormat(Qt::PlainText);
    layout->addWidget(text, 1);
    setAttribute(Qt::WA_StyledBackground);
    setMinimumHeight(44);
}

NoConnectionPanel::~NoConnectionPanel() = default;
