#include "ui/pages/page/pageheader.h"

#include "ui/core/handlers/objectnametools.h"
#include "ui/layouts/layoutfacilities.h"
#include "ui/pages/page/page.h"
#include "ui/pages/page/pagelayout.h"
#include "ui/widgets/menubutton.h"
#include "ui/widgets/textlabel.h"
#include "ui/widgets/widgetwrapper.h"
#include "ui/core/style/applicationcolors.h"

#include <QLabel>

#include <QBoxLayout>
#include <QCoreApplication>
#include <QMouseEvent>

namespace {

QBoxLayout *makeRow(int spacing)
{
    auto *layout = new QBoxLayout(QBoxLayout::LeftToRight);
    layout->setSpacing(spacing);
    layout->setContentsMargins(0, 0, 0, 0);
    LayoutFacilities::setEffectiveMargins(layout, false);
    return layout;
}

struct ControlPlace
{
    PageHeader::Position position;
    int index;
};

ControlPlace placeOf(CommonActionType type)
{
    if (type == CommonActionType::Back)
        return {PageHeader::Left, 0};
    return {PageHeader::Right, type == CommonActionType::Expand ? 0 : 1};
}

} // namespace

class PageHeaderControlPrivate : public PageListener
{
public:
    void synchronise()
    {
        header->setControlButtonEnabled(CommonActionType::Expand, page->isExpandable());
        const PageClosePolicy policy = page->closePolicy();
        header->setControlButtonEnabled(CommonActionType::Close, policy.testFlag(CloseButton));
        header->setControlButtonEnabled(CommonActionType::Back, policy.testFlag(BackButton));
    }

    void flagChanged(Page *, PageFlag, bool) override {}
    void stateFlagChanged(Page *, PageStateFlag flag, bool on) override
    {
        if (flag != Expanded)
            return;
        if (AbstractButton *expand = header->controlButton(CommonActionType::Expand))
            expand->setChecked(on);
    }
    void activatableChanged(Page *, bool) override {}
    void expandableChanged(Page *, bool expandable) override
    {
        header->setControlButtonEnabled(CommonActionType::Expand, expandable);
    }
    void pinnableChanged(Page *, bool) override {}
    void closePolicyChanged(Page *, PageClosePolicy) override { synchronise(); }

    Page *page = nullptr;       // Not owned.
    PageHeader *header;         // The header owns the control.
    PageHeaderControl *q;
};

PageHeaderControl::PageHeaderControl(PageHeader *header, QObject *parent)
    : QObject(parent)
    , d(new PageHeaderControlPrivate)
{
    d->header = header;
    d->q = this;
}

PageHeaderControl::~PageHeaderControl() = default;

PageHeader *PageHeaderControl::header() const { return d->header; }
Page *PageHeaderControl::page() const { return d->page; }

void PageHeaderControl::setPage(Page *page)
{
    if (page == d->page)
        return;
    if (d->page) {
        d->stopListen(d->page);
        disconnect(d->page, nullptr, this, nullptr);
        disconnect(d->header, &PageHeader::controlButtonEnabledChanged, this, nullptr);
        disconnect(d->header, &PageHeader::controlButtonTriggered, this, nullptr);
    }
    d->page = page;
    if (!page)
        return;
    connect(page, &QObject::destroyed, this, [this] {
        // The page is gone: forget it without touching it.
        d->page = nullptr;
        disconnect(d->header, &PageHeader::controlButtonEnabledChanged, this, nullptr);
        disconnect(d->header, &PageHeader::controlButtonTriggered, this, nullptr);
    });
    connect(d->header, &PageHeader::controlButtonEnabledChanged, this, [this](CommonActionType type, bool on) {
        if (type != CommonActionType::Expand || !on || !d->page)
            return;
        if (AbstractButton *expand = d->header->controlButton(type))
            expand->setChecked(d->page->stateFlagOn(Expanded));
    });
    connect(d->header, &PageHeader::controlButtonTriggered, this, [this](CommonActionType type) {
        Page *target = d->page;
        if (!target)
            return;
        switch (type) {
        case CommonActionType::Expand:
            target->setExpanded(!target->stateFlagOn(Expanded));
            break;
        case CommonActionType::Back:
            target->close(Back);
            break;
        case CommonActionType::Close:
            target->close(Close);
            break;
        default:
            break;
        }
    });
    d->startListen(page);
    d->synchronise();
}

PageHeader::PageHeader(QWidget *parent)
    : EffectiveSizeWidget<QWidget>(parent)
    , m_left(makeRow(4))
    , m_central(makeRow(8))
    , m_right(makeRow(4))
{
    setAttribute(Qt::WA_StyledBackground);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    TextLabelBuilder builder;
    builder.setElideMode(Qt::ElideRight);
    builder.setDynamicToolTip(true);
    builder.setClassName(QStringLiteral("name"));
    builder.setName(QStringLiteral("Name"));
    builder.setParent(this);
    m_nameLabel = builder.build();
    m_central->addWidget(m_nameLabel, 1);
    QBoxLayout *row = makeRow(8);
    row->setContentsMargins(12, 6, 12, 6);
    row->addLayout(m_left);
    row->addLayout(m_central, 1);
    row->addLayout(m_right);
    setLayout(row);
    m_control = new PageHeaderControl(this, this);
    setProperty("headerTheme", int(m_theme));
}

PageHeader::~PageHeader()
{
    m_control->setPage(nullptr);
    while (!m_observers.isEmpty())
        delete m_observers.takeLast();
}

QBoxLayout *PageHeader::headerLayout() const
{
    return static_cast<QBoxLayout *>(QWidget::layout());
}

void PageHeader::attach(PageHeaderObserver *observer)
{
    m_observers.append(observer);
}

void PageHeader::detach(PageHeaderObserver *observer)
{
    m_observers.removeOne(observer);
}

PageHeaderObserver *PageHeader::findObserver(QObject *target) const
{
    for (PageHeaderObserver *observer : m_observers) {
        if (observer->target() == target)
            return observer;
    }
    return nullptr;
}

QString PageHeader::name() const { return m_nameLabel->text(); }
void PageHeader::setName(const QString &name)
{
    if (name == m_nameLabel->text())
        return;
    m_nameLabel->setText(name);
    emit nameChanged(name);
}
PageHeader::Theme PageHeader::headerTheme() const { return m_theme; }

void PageHeader::setHeaderTheme(Theme theme)
{
    if (theme == m_theme)
        return;
    m_theme = theme;
    WidgetWrapper(this).setStylePropertyWithRecursiveUpdate("headerTheme", int(theme));
    for (PageHeaderObserver *observer : QList<PageHeaderObserver *>(m_observers))
        observer->update();
}

PageHeaderControl *PageHeader::control() const { return m_control; }
void PageHeader::bindPage(Page *page) { m_control->setPage(page); }
QSize PageHeader::buttonSize() const { return m_buttonSize; }
void PageHeader::setButtonSize(const QSize &size) { m_buttonSize = size; }
QSize PageHeader::controlButtonSize() const { return m_controlButtonSize; }

void PageHeader::setControlButtonSize(const QSize &size)
{
    if (size == m_controlButtonSize)
        return;
    m_controlButtonSize = size;
    for (AbstractButton *button : qAsConst(m_controlButtons)) {
        if (auto *icon = qobject_cast<IconButton *>(button))
            icon->setIconSize(size);
    }
}

QMargins PageHeader::controlButtonContentMargins() const { return m_controlButtonMargins; }

void PageHeader::setControlButtonContentMargins(const QMargins &margins)
{
    if (margins == m_controlButtonMargins)
        return;
    m_controlButtonMargins = margins;
    for (AbstractButton *button : qAsConst(m_controlButtons))
        button->setContentsMargins(margins);
}

bool PageHeader::controlButtonEnabled(CommonActionType type) const
{
    return m_controlButtons.contains(int(type));
}

AbstractButton *PageHeader::controlButton(CommonActionType type) const
{
    return m_controlButtons.value(int(type));
}

void PageHeader::setControlButtonEnabled(CommonActionType type, bool enabled)
{
    if (type != CommonActionType::Back && type != CommonActionType::Expand && type != CommonActionType::Close)
        return;
    if (AbstractButton *existing = controlButton(type)) {
        if (enabled)
            return;
        m_controlButtons.remove(int(type));
        removeButton(existing);
        emit controlButtonEnabledChanged(type, false);
        return;
    }
    if (!enabled)
        return;
    const ControlPlace place = placeOf(type);
    const ActionData action(ActionDataInterface<CommonActionType>{type}, IconTheme::Default);
    QSize iconSize = m_controlButtonSize;
    if (type == CommonActionType::Close)
        iconSize = QSize(qRound(iconSize.width() * 0.8), qRound(iconSize.height() * 0.8));
    auto *button = new IconButton(this);
    button->setObjectName(action.name);
    button->setToolTip(action.text.text);
    button->setIcon(action.icon.toIcon());
    button->setIconSize(iconSize);
    button->setPressIconEnabled(true);
    button->setContentsMargins(m_controlButtonMargins);
    insertButton(place.position, place.index, button);
    m_controlButtons.insert(int(type), button);
    if (type == CommonActionType::Expand) {
        button->setCheckable(true);
        button->setCheckedToolTip(action.text.checkedText);
    }
    connect(button, &AbstractButton::clicked, this, [this, type] { emit controlButtonTriggered(type); });
    emit controlButtonEnabledChanged(type, true);
}

// A click anywhere on the header of an expandable page toggles it.
void PageHeader::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && controlButton(CommonActionType::Expand)
        && rect().contains(event->pos()))
        emit controlButtonTriggered(CommonActionType::Expand);
}

QBoxLayout *PageHeader::area(Position position) const
{
    switch (position) {
    case Left:
        return m_left;
    case Central:
        return m_central;
    case Right:
        break;
    }
    return m_right;
}

AbstractButton *PageHeader::insertButton(Position position, int index, AbstractButton *button)
{
    insertWidget(position, index, button);
    return button;
}

void PageHeader::insertWidget(Position position, int index, QWidget *widget)
{
    QBoxLayout *layout = area(position);
    layout->insertWidget(qBound(0, index, layout->count()), widget);
}

void PageHeader::removeButton(AbstractButton *button)
{
    if (!button)
        return;
    if (PageHeaderObserver *observer = findObserver(button))
        delete observer;
    m_left->removeWidget(button);
    m_central->removeWidget(button);
    m_right->removeWidget(button);
    button->hide();
    button->deleteLater();
}

void PageHeader::insertCallWidget(QWidget *widget)
{
    m_central->addWidget(widget);
}

PageHeaderObserver::PageHeaderObserver(QObject *target, PageHeader *header)
    : m_target(target)
    , m_header(header)
{
    header->attach(this);
    m_connection = QObject::connect(target, &QObject::destroyed, header, [this] { delete this; });
}

PageHeaderObserver::~PageHeaderObserver()
{
    QObject::disconnect(m_connection);
    m_header->detach(this);
}

PageHeaderButtonManager::PageHeaderButtonManager(IconButton *button, PageHeader *header)
    : PageHeaderObserver(button, header)
{
}

IconButton *PageHeaderButtonManager::button() const
{
    return static_cast<IconButton *>(target());
}

void PageHeaderButtonManager::setIconDataGetter(std::function<IconData(IconTheme)> getter)
{
    m_getter = std::move(getter);
    update();
}

void PageHeaderButtonManager::update()
{
    if (!m_getter)
        return;
    const PageHeader::Theme theme = header()->headerTheme();
    const IconTheme iconTheme = theme != PageHeader::Theme::Default ? IconTheme::Alternative : IconTheme::Default;
    button()->setIcon(m_getter(iconTheme).toIcon());
    Border border = button()->keyboardFocusBorder();
    border.brush = QBrush(theme == PageHeader::Theme::HighlightDark ? ApplicationColors::Green
                                                                    : ApplicationColors::GrayDark);
    button()->setKeyboardFocusBorder(border);
}

PageHeaderLabelManager::PageHeaderLabelManager(QLabel *label, PageHeader *header)
    : PageHeaderObserver(label, header)
{
}

QLabel *PageHeaderLabelManager::label() const
{
    return static_cast<QLabel *>(target());
}

void PageHeaderLabelManager::setIcon(const QIcon &icon)
{
    m_icon = icon;
    update();
}

void PageHeaderLabelManager::setIconSize(const QSize &size)
{
    if (size == m_iconSize)
        return;
    m_iconSize = size;
    update();
}

void PageHeaderLabelManager::update()
{
    QPixmap pixmap;
    if (m_iconSize.width() >= 0 && m_iconSize.height() >= 0 && !m_icon.isNull()) {
        const double ratio = label()->devicePixelRatioF();
        const QIcon::Mode mode =
            header()->headerTheme() != PageHeader::Theme::Default ? QIcon::Active : QIcon::Normal;
        pixmap = m_icon.pixmap(QSize(qRound(m_iconSize.width() * ratio), qRound(m_iconSize.height() * ratio)), mode,
                               QIcon::Off);
        pixmap.setDevicePixelRatio(ratio);
    }
    label()->setPixmap(pixmap);
}
