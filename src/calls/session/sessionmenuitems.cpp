#include "calls/session/sessionmenuitems.h"

#include "ui/core/handlers/activationhandlers.h"
#include "ui/core/style/applicationcolors.h"
#include "ui/itemviews/tableview.h"
#include "ui/widgets/textlabel.h"
#include "ui/widgets/toolbutton.h"
#include "ui/windows/compactpage.h"

#include <QBoxLayout>
#include <QGuiApplication>
#include <QIcon>
#include <QtMath>

namespace {

const char CheckIcon[] = ":/UIStyle/check.svg";
const char CheckedIcon[] = ":/UIStyle/check_checked.svg";
const QSize CheckSize(16, 16);
const QSize AvatarSize(32, 32);

QPixmap iconPixmap(const QIcon &icon, const QWidget *widget)
{
    // 16 logical pixels at the device pixel ratio, rounded to whole pixels.
    const qreal ratio = widget ? widget->devicePixelRatioF() : qApp->devicePixelRatio();
    const int side = qRound(16 * ratio);
    QPixmap pixmap = icon.pixmap(QSize(side, side), QIcon::Normal, QIcon::Off);
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

} // namespace

SessionActionItem::SessionActionItem(QWidget *parent, Qt::Orientation orientation)
    : ActionItem(parent, orientation)
{
    centralLayout()->setSpacing(10);
}

SessionActionItem::SessionActionItem(const QString &text, const QPixmap &pixmap, QWidget *parent)
    : SessionActionItem(parent, Qt::Horizontal)
{
    setActiveEnabled(true);
    setTriggerEnabled(true);
    centralLayout()->setContentsMargins(10, 3, 8, 3);
    auto *picture = new PixmapLabel(this);
    picture->setObjectName(QStringLiteral("Picture"));
    picture->setPixmap(pixmap);
    picture->setFixedSize(pixmap.isNull() ? QSize(16, 16) : pixmap.size() / pixmap.devicePixelRatioF());
    centralLayout()->addWidget(picture);
    centralLayout()->addWidget(createTextLabel(text, QStringLiteral("name"), QStringLiteral("Name")));
    centralLayout()->addStretch();
}

TextLabel *SessionActionItem::createTextLabel(const QString &text, const QString &className, const QString &name)
{
    ElidedTextLabelBuilder builder;
    builder.setText(text);
    builder.setParent(this);
    builder.setClassName(className);
    auto *label = static_cast<TextLabel *>(builder.build());
    // The text comes from outside (party names and numbers): never rich text.
    label->setObjectName(name);
    return label;
}

SessionAvatarItem::SessionAvatarItem(const QString &name, const QString &number, QWidget *parent,
                                     const QPixmap &pixmap)
    : SessionActionItem(parent, Qt::Horizontal)
    , avatar(new PixmapLabel(this))
    , partyNumber(number)
{
    setActiveEnabled(true);
    setTriggerEnabled(true);
    avatar->setObjectName(QStringLiteral("Avatar"));
    avatar->setFixedSize(AvatarSize);
    avatar->setPixmapBorder(Border(0, QBrush(ApplicationColors::Gray), Rounding(0.5, true)));
    if (!pixmap.isNull())
        avatar->setPixmap(pixmap);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->setContentsMargins(0, 0, 0, 0);
    texts->addStretch(9);
    texts->addWidget(createTextLabel(name, QStringLiteral("name"), QStringLiteral("Name")));
    texts->addWidget(createTextLabel(number, QStringLiteral("phone"), QStringLiteral("Phone")));
    texts->addStretch(10);

    centralLayout()->setContentsMargins(16, 5, 16, 5);
    centralLayout()->addWidget(avatar);
    centralLayout()->addLayout(texts);
    centralLayout()->addStretch();
}

QPixmap SessionAvatarItem::pixmap() const
{
    return avatar->pixmap();
}

void SessionAvatarItem::setPixmap(const QPixmap &pixmap)
{
    avatar->setPixmap(pixmap);
}

SessionCheckLabel::SessionCheckLabel(QWidget *parent)
    : PixmapLabel(parent)
{
    setObjectName(QStringLiteral("Check"));
    setFixedSize(CheckSize);
    setPixmap(QIcon(QString::fromLatin1(CheckIcon)).pixmap(CheckSize));
}

void SessionCheckLabel::setChecked(bool on)
{
    if (checked == on)
        return;
    checked = on;
    setPixmap(QIcon(QString::fromLatin1(on ? CheckedIcon : CheckIcon)).pixmap(CheckSize));
}

SessionBoxItem::SessionBoxItem(const QString &name, const QString &number, QWidget *parent, const QPixmap &pixmap)
    : SessionAvatarItem(name, number, parent, pixmap)
    , check(new SessionCheckLabel(this))
{
    setCheckable(true);
    centralLayout()->addWidget(check);
    connect(this, &AbstractActionItem::triggered, this, [this] {
        const bool on = !check->isChecked();
        check->setChecked(on);
        setChecked(on);
    });
}

SessionButtonItem::SessionButtonItem(const QString &text, QWidget *parent)
    : SessionActionItem(parent, Qt::Horizontal)
{
    setActiveEnabled(true);
    ToolButtonBuilder builder;
    builder.setText(text);
    builder.setBrush(StandardButton::BackgroundRole, {}, ApplicationColors::Green);
    builder.setBrush(StandardButton::BackgroundRole, ControlStateFlag::Hover, ApplicationColors::GreenSemiLight);
    builder.setBrush(StandardButton::BackgroundRole, ControlStateFlag::Pressed, ApplicationColors::GreenDark);
    builder.setBrush(ToolButton::TextRole, {}, QColor(Qt::white));
    builder.setMinimumSize(QSize(155, 35));
    builder.setName(QStringLiteral("Confirm"));
    builder.setParent(this);
    m_button = static_cast<ToolButton *>(builder.build());
    // Hovering the button highlights the row.
    hover()->setTarget(m_button);
    centralLayout()->setContentsMargins(0, 12, 0, 16);
    centralLayout()->addWidget(m_button, 0, Qt::AlignCenter);
    connect(m_button, &AbstractButton::clicked, this, &AbstractActionItem::triggered);
}

SessionButtonItem::~SessionButtonItem()
{
    if (hover())
        hover()->setTarget(nullptr);
}

bool SessionButtonItem::canTriggered() const
{
    return m_button->isEnabled();
}

SessionViewItem::SessionViewItem(TableView *view, QWidget *parent, Qt::Orientation orientation)
    : SessionActionItem(parent, orientation)
    , m_view(view)
{
    m_view->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    m_view->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    m_view->setPreferredVisibleRowCount(5);
    m_view->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    centralLayout()->setContentsMargins(0, 0, 0, 0);
    centralLayout()->addWidget(m_view);
    connect(m_view, &QAbstractItemView::clicked, this, &AbstractActionItem::triggered);
}

void SessionViewItem::setDataManager(DataManager *dataManager)
{
    if (auto *compact = qobject_cast<CompactItemView *>(m_view))
        compact->setDataManager(dataManager);
}

void SessionViewItem::setModel(QAbstractItemModel *model)
{
    m_view->setModel(model);
}

SessionMenuItem::SessionMenuItem(SessionMenuType type, QWidget *parent)
    : MenuItem(parent)
    , menuType(type)
{
    setActionItem(new SessionActionItem(sessionMenuTypeToUiStr(type), iconPixmap(sessionMenuTypeToIcon(type), parent),
                                        this));
}
