#include "data/presence/widgets/presenceview.h"

#include "data/presence/currentuserhandler.h"
#include "data/presence/currentuserrequesthandler.h"
#include "data/presence/widgets/presencemenu.h"
#include "data/hub/analyticseventsink.h"
#include "data/hub/datamanager.h"
#include "data/hub/globalaccess.h"
#include "data/hub/abstractfeature.h"
#include "models/modelitemidentity.h"
#include "ui/core/handlers/objectnametools.h"
#include "ui/core/handlers/windowtools.h"
#include "ui/core/images/icontools.h"
#include "ui/widgets/textlabel.h"
#include "ui/widgets/toolbutton.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTextDocument>
#include <QPainterPath>
#include <QToolButton>
#include <QWidgetAction>

namespace {
enum Columns { IdColumn = 0, NameColumn = 7, AvatarColumn = 15 };

// Tool tips render rich text; the note comes from the PBX and stays plain.
QString plainToolTip(const QString &text)
{
    return text.isEmpty() ? QString() : Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}

QToolButton *roundButton(QWidget *parent, const QString &name)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(ObjectNameTools::getName(ObjectType::Button, name, nullptr));
    button->setIconSize(QSize(14, 14));
    button->setAutoRaise(true);
    button->setFixedSize(16, 16);
    return button;
}
} // namespace

PresenceView::PresenceView(QWidget *parent)
    : QFrame(parent)
    , m_name(new TextLabel(this))
    , m_presenceText(new ToolButton(this))
    , m_avatar(new QLabel(this))
    , m_menu(new PresenceMenu(QSize(16, 16)))
    , m_noteField(new QLineEdit)
    , m_identity(new ModelItemIdentity(this))
{
    m_name->setObjectName(ObjectNameTools::getName(ObjectType::Label, QStringLiteral("PresenceViewName"), nullptr));
    m_name->setCursor(Qt::PointingHandCursor);
    m_name->setElideMode(Qt::ElideRight);
    m_name->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    m_name->setContentsMargins(4, 0, 0, 0);
    m_name->installEventFilter(this);

    m_avatar->setObjectName(ObjectNameTools::getName(ObjectType::Label, QStringLiteral("Avatar"), nullptr));
    m_avatar->setCursor(Qt::PointingHandCursor);
    m_avatar->setContentsMargins(2, 0, 2, 2);
    m_avatar->setFixedSize(40, 38);
    m_avatar->installEventFilter(this);
    m_presenceMark = roundButton(m_avatar, QStringLiteral("Presence"));
    m_noteMark = roundButton(m_avatar, QStringLiteral("PresenceNote"));
    m_noteMark->move(0, m_avatar->height() - m_noteMark->height());
    m_presenceMark->move(m_avatar->width() - m_presenceMark->width(), m_avatar->height() - m_presenceMark->height());
    setIndicatorIcon(Qt::AlignLeft | Qt::AlignBottom, IconTools::loadIcon(":/Presence/presence_note_bordered.svg"));

    m_presenceText->setObjectName(ObjectNameTools::getName(ObjectType::Button, QStringLiteral("Presence"), nullptr));
    m_presenceText->setContentsMargins(4, 0, 4, 0);
    m_presenceText->setTextShortcutEnabled(false);
    m_presenceText->setTextElideMode(Qt::ElideRight);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->setContentsMargins(0, 0, 0, 0);
    texts->addWidget(m_name);
    texts->addWidget(m_presenceText, 0, Qt::AlignLeft);
    auto *row = new QHBoxLayout(this);
    row->setSpacing(4);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_avatar);
    row->addLayout(texts);
    row->addStretch();

    // The presence entries, then the note field (Return sets the note).
    m_menu->addPresenceActions(editablePresences());
    m_menu->addSeparator();
    m_noteField->setObjectName(QStringLiteral("PresenceNoteEdit"));
    m_noteField->setPlaceholderText(tr("Presence note"));
    auto *noteAction = new QWidgetAction(m_menu);
    noteAction->setDefaultWidget(m_noteField);
    m_menu->addAction(noteAction);

    connect(m_presenceMark, &QToolButton::clicked, this, &PresenceView::showMenu);
    connect(m_noteMark, &QToolButton::clicked, this, &PresenceView::showMenu);
    connect(m_presenceText, &ToolButton::clicked, this, &PresenceView::showMenu);
    connect(m_menu, &PresenceMenu::changePresence, this, [this](Presence presence) {
        if (m_bridge)
            m_bridge->setUserPresence(presence, false);
        if (m_analytics && (m_analyticsObject || !m_analyticsObjectSet))
            m_analytics->sendEvent(QStringLiteral("presence_menu"),
                                   {{QStringLiteral("menu_action"), StringConverter<Presence>::toString(presence)}});
    });
    connect(m_noteField, &QLineEdit::returnPressed, this, [this] {
        if (m_bridge)
            m_bridge->setUserPresenceNote(m_noteField->text());
        m_menu->close();
    });

    CurrentUserHandler *handler = CurrentUserHandler::self();
    connect(handler, &CurrentUserHandler::idChanged, this,
            [this](const QString &id) { m_identity->setIdentifier(QVariant(id)); });
    connect(handler, &CurrentUserHandler::nameChanged, this, &PresenceView::setName);
    connect(handler, &CurrentUserHandler::presenceChanged, this, &PresenceView::setPresence);
    connect(handler, &CurrentUserHandler::presenceNoteChanged, this, &PresenceView::setPresenceNote);
    m_identity->setColumn(IdColumn);
    m_identity->setIdentificationPolicy(ModelItemIdentity::DynamicIdentification);
    connect(m_identity, &ModelItemIdentity::indexChanged, this, &PresenceView::itemIndexChanged);
    connect(m_identity, &ModelItemIdentity::indexDataChanged, this,
            [this](const QModelIndex &left, const QModelIndex &right) { itemDataChanged(left, right); });

    const CurrentUser user = handler->user();
    setName(user.name);
    setPresence(user.presence);
    setPresenceNote(user.presenceNote);
    m_identity->setIdentifier(QVariant(user.id));
}

PresenceView::~PresenceView()
{
    delete m_menu;
}

void PresenceView::setCurrentUserBridge(CurrentUserBridge *bridge)
{
    m_bridge = bridge;
}

void PresenceView::setAnalytics(AnalyticsEventSink *analytics)
{
    m_analytics = analytics;
    m_analyticsObject = dynamic_cast<QObject *>(analytics);
    m_analyticsObjectSet = m_analyticsObject != nullptr;
}

void PresenceView::setDataManager(DataManager *dataManager)
{
    if (!dataManager)
        return;
    if (auto *bridge = qobject_cast<CurrentUserBridge *>(dataManager->bridgeMap().value(BridgeType::CurrentUser)))
        setCurrentUserBridge(bridge);
    if (auto *analytics = dynamic_cast<AnalyticsEventSink *>(dataManager->featureMap().value(FeatureType::GAnalytics)))
        setAnalytics(analytics);
    if (QAbstractItemModel *users = ModelGlobalAccess::model(ModelType::ExtendedUser))
        setUserModel(users);
    else if (QAbstractItemModel *users = ModelGlobalAccess::model(ModelType::User))
        setUserModel(users);
}

void PresenceView::setUserModel(QAbstractItemModel *model)
{
    m_identity->setModel(model);
}

QString PresenceView::presence() const
{
    return presenceToUIString(m_presence);
}

void PresenceView::setName(const QString &name)
{
    m_name->setText(name);
}

void PresenceView::setPresence(const Presence &presence)
{
    m_presence = presence;
    setIndicatorIcon(Qt::AlignRight | Qt::AlignBottom, presenceBorderedToIcon(presence));
    setPresenceText(presenceToUIString(presence));
}

void PresenceView::setPresenceNote(const QString &note)
{
    m_noteMark->setVisible(!note.isEmpty());
    m_noteMark->setToolTip(plainToolTip(note));
    m_noteField->setText(note);
    setPresenceText(presenceToUIString(CurrentUserInfo::presence()));
}

void PresenceView::setPresenceText(const QString &text)
{
    const QString note = CurrentUserInfo::presenceNote();
    const QString label = note.isEmpty() ? text : QStringLiteral("%1: %2").arg(text, note);
    m_presenceText->setText(label);
    m_presenceText->setToolTip(plainToolTip(label));
    m_presenceMark->setToolTip(text);
}

void PresenceView::setTextVisible(bool visible)
{
    m_name->setVisible(visible);
    m_presenceText->setVisible(visible);
}

void PresenceView::setAlignment(Qt::Alignment alignment)
{
    m_name->setAlignment(alignment);
    if (auto *row = qobject_cast<QBoxLayout *>(layout())) {
        if (auto *texts = qobject_cast<QBoxLayout *>(row->itemAt(1)->layout()))
            texts->setAlignment(m_presenceText, alignment);
    }
}

QWidget *PresenceView::indicator(Qt::Alignment alignment) const
{
    if (alignment == (Qt::AlignRight | Qt::AlignBottom))
        return m_presenceMark;
    if (alignment == (Qt::AlignLeft | Qt::AlignBottom))
        return m_noteMark;
    return nullptr;
}

// The icon inside a white ring, drawn at the button's icon size.
void PresenceView::setIndicatorIcon(Qt::Alignment alignment, const QIcon &icon) const
{
    auto *button = qobject_cast<QToolButton *>(indicator(alignment));
    if (!button)
        return;
    const qreal ratio = devicePixelRatioF();
    const QSize size(qRound(button->iconSize().width() * ratio), qRound(button->iconSize().height() * ratio));
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath circle;
        circle.addEllipse(QRectF(QPointF(0, 0), QSizeF(size)));
        painter.setClipPath(circle);
        painter.drawPixmap(0, 0, icon.pixmap(size));
        painter.setClipping(false);
        painter.setPen(QPen(Qt::white, 2 * ratio));
        painter.drawEllipse(QRectF(QPointF(ratio, ratio), QSizeF(size) - QSizeF(2 * ratio, 2 * ratio)));
    }
    pixmap.setDevicePixelRatio(ratio);
    button->setIcon(QIcon(pixmap));
}

void PresenceView::showMenu()
{
    auto *button = qobject_cast<QWidget *>(sender());
    if (!button)
        button = m_presenceText;
    const bool round = button == m_presenceMark || button == m_noteMark;
    const QPoint position = WindowTools::availablePosition(button, m_menu->sizeHint(), DisplayLocation::BottomLeft,
                                                           round ? QPoint(7, 0) : QPoint());
    m_menu->popup(position);
}

void PresenceView::itemIndexChanged(const QModelIndex &index)
{
    const QAbstractItemModel *model = index.model();
    if (!model) {
        itemDataChanged(QModelIndex(), QModelIndex());
        return;
    }
    itemDataChanged(model->index(index.row(), 0, index.parent()),
                    model->index(index.row(), model->columnCount(index.parent()) - 1, index.parent()));
}

void PresenceView::itemDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    const auto covers = [&](int column) { return topLeft.column() <= column && column <= bottomRight.column(); };
    if (!topLeft.isValid() || !(covers(AvatarColumn) || covers(NameColumn)))
        return;
    const QVariant picture =
        topLeft.model()->index(topLeft.row(), AvatarColumn, topLeft.parent()).data(Qt::DecorationRole);
    m_avatar->setPixmap(picture.value<QPixmap>());
}

bool PresenceView::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == m_avatar || watched == m_name) && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        emit currentUserInfoRequested(CurrentUserInfo::id());
    return QFrame::eventFilter(watched, event);
}
