#include "data/presence/widgets/presencemenu.h"

#include "ui/core/handlers/objectnametools.h"
#include "ui/core/images/icontools.h"
#include "ui/core/style/applicationcolors.h"

#include <QHBoxLayout>
#include <QWidgetAction>

PresenceMenu::PresenceMenu(const QSize &iconSize, QWidget *parent)
    : QMenu(parent)
    , m_iconSize(iconSize)
{
}

void PresenceMenu::addPresenceActions(const QList<Presence> &presences)
{
    for (Presence presence : presences)
        addPresenceAction(presence);
}

QWidgetAction *PresenceMenu::addPresenceAction(Presence presence)
{
    auto *action = new QWidgetAction(this);
    action->setText(presenceToUIString(presence));
    action->setIcon(IconTools::loadIcon(presenceToIconPath(presence)));
    action->setObjectName(ObjectNameTools::getName(ObjectType::Action, StringConverter<Presence>::toString(presence),
                                                   nullptr));

    // The row: icon and text with the menu's margins.
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(20, 8, 20, 8);
    layout->setSpacing(10);
    auto *icon = new QLabel(row);
    const QSize size = (m_iconSize.width() >= 1 && m_iconSize.height() >= 1) ? m_iconSize : QSize(16, 16);
    icon->setPixmap(action->icon().pixmap(size));
    auto *text = new QLabel(action->text(), row);
    text->setTextFormat(Qt::PlainText);
    layout->addWidget(icon);
    layout->addWidget(text, 1);
    action->setDefaultWidget(row);

    addAction(action);
    connect(action, &QAction::triggered, this, [this, presence] { emit changePresence(presence); });
    return action;
}

PresenceButton::PresenceButton(QWidget *parent)
    : ToolButton(parent)
    , m_indicator(new QLabel(this))
{
    m_indicator->setObjectName(QStringLiteral("PresenceIndicator"));
    m_indicator->setFixedSize(14, 14);
    m_indicator->setStyleSheet(QStringLiteral("border: 1px solid white; border-radius: 7px;"));
    setDirection(Direction::TopToBottom);
    setIconSize(QSize(20, 20));
    setTextBrush(ControlState(), ApplicationColors::Describe);
    setTextBrush(ControlStateFlag::Checked, ApplicationColors::Green);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    setCheckable(true);
    setPresence(Presence::LoggedOut);
}

QString PresenceButton::presence() const
{
    return presenceToUIString(m_presence);
}

void PresenceButton::setPresence(const Presence &presence)
{
    m_presence = presence;
    const QString path = presenceToBorderedIconPath(presence);
    m_indicator->setPixmap(path.isEmpty() ? QPixmap()
                                          : IconTools::loadIcon(path).pixmap(QSize(12, 12)));
    placeIndicator();
}

void PresenceButton::resizeEvent(QResizeEvent *event)
{
    ToolButton::resizeEvent(event);
    placeIndicator();
}

// At the top right corner, offset (-21, 1).
void PresenceButton::placeIndicator()
{
    m_indicator->move(width() - m_indicator->width() - 21, 1);
    m_indicator->raise();
}
