#include "ui/pages/common/uinewfeaturewidgethandler.h"

#include "ui/core/handlers/windowtools.h"
#include "ui/core/images/icondata.h"
#include "ui/core/style/applicationcolors.h"
#include "ui/widgets/menubutton.h"
#include "ui/widgets/standardbutton.h"
#include "ui/widgets/textlabel.h"
#include "ui/widgets/widgetwrapper.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QTimerEvent>
#include <QVBoxLayout>

namespace {

constexpr int PopupDelay = 1500;

} // namespace

// The small popup of a new feature: a title, a text and a close control
// that asks for the confirmation.
class NewFeaturePopup : public QFrame
{
    Q_OBJECT

public:
    explicit NewFeaturePopup(QWidget *parent)
        : QFrame(parent)
    {
        setProperty("class", QStringLiteral("new"));
        setObjectName(QStringLiteral("NewFeaturePopup"));
        setAttribute(Qt::WA_StyledBackground);
        ElidedTextLabelBuilder title;
        title.setClassName(QStringLiteral("title"));
        title.setObjectType(ObjectType::None);
        title.setName(QStringLiteral("Title"));
        title.setParent(this);
        m_title = title.build();
        TextLabelBuilder text;
        text.setWrapMode(QTextOption::WordWrap);
        text.setObjectType(ObjectType::None);
        text.setName(QStringLiteral("Text"));
        text.setParent(this);
        m_text = text.build();
        IconButtonBuilder close;
        close.setIcon(IconDataV2(QStringLiteral(":/UIStyle/close.svg")).toIcon()).setIconSize(QSize(12, 12));
        close.setToolTip(QCoreApplication::translate("QObject", "Close"));
        close.setObjectType(ObjectType::None);
        close.setName(QStringLiteral("Close"));
        close.setParent(this);
        auto *closeButton = static_cast<IconButton *>(close.build());
        connect(closeButton, &AbstractButton::clicked, this, &NewFeaturePopup::closeRequested);

        auto *top = new QHBoxLayout;
        top->setContentsMargins(0, 0, 0, 0);
        top->addWidget(m_title, 1);
        top->addWidget(closeButton, 0, Qt::AlignTop);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(10, 8, 10, 10);
        layout->setSpacing(4);
        layout->addLayout(top);
        layout->addWidget(m_text);
        setMaximumWidth(280);
    }

    void setTitle(const QString &title) { m_title->setText(title); }
    void setText(const QString &text) { m_text->setText(text); }
    QString title() const { return m_title->text(); }
    QString text() const { return m_text->text(); }

signals:
    void closeRequested();

private:
    TextLabel *m_title; // Child.
    TextLabel *m_text;  // Child.
};

UINewFeatureWidgetHandler::UINewFeatureWidgetHandler(QObject *parent)
    : QObject(parent)
{
}

UINewFeatureWidgetHandler::~UINewFeatureWidgetHandler()
{
    m_timer.stop();
    if (m_popup)
        m_popup->deleteLater();
}

void UINewFeatureWidgetHandler::setTarget(QWidget *widget)
{
    if (widget == m_target)
        return;
    if (m_target) {
        m_target->removeEventFilter(this);
        if (!m_styledBackgroundUntouched) {
            m_target->setAttribute(Qt::WA_StyledBackground, false);
            m_styledBackgroundUntouched = true;
        }
    }
    m_target = widget;
    if (widget) {
        widget->installEventFilter(this);
        if (!widget->testAttribute(Qt::WA_StyledBackground)) {
            widget->setAttribute(Qt::WA_StyledBackground, true);
            m_styledBackgroundUntouched = false;
        }
        if (!m_tooltip.text.isEmpty())
            saveToolTip();
    } else {
        m_savedToolTip.clear();
    }
}

// The popup takes the place of the target's own tool tip.
void UINewFeatureWidgetHandler::saveToolTip()
{
    m_savedToolTip = m_target->toolTip();
    m_target->setToolTip(QString());
}

void UINewFeatureWidgetHandler::setTooltip(const Tooltip &tooltip)
{
    if (tooltip.title == m_tooltip.title && tooltip.text == m_tooltip.text)
        return;
    m_tooltip = tooltip;
    if (!m_target)
        return;
    if (!tooltip.text.isEmpty())
        saveToolTip();
    else
        m_target->setToolTip(m_savedToolTip);
}

void UINewFeatureWidgetHandler::activate()
{
    if (!isTargetVisible())
        return;
    if (!UINewFeatureHandler::self()->hasFeature(m_feature)) {
        accept();
        m_timer.start(PopupDelay, this);
    } else {
        restore();
        removeTooltip();
    }
}

void UINewFeatureWidgetHandler::reset()
{
    restore();
    removeTooltip();
}

void UINewFeatureWidgetHandler::confirm()
{
    UINewFeatureHandler::self()->addFeature(m_feature);
    restore();
    removeTooltip();
}

bool UINewFeatureWidgetHandler::isTargetVisible() const
{
    return m_target && !m_target->visibleRegion().isEmpty();
}

void UINewFeatureWidgetHandler::removeTooltip()
{
    if (!m_popup)
        return;
    m_popup->deleteLater();
    m_popup = nullptr;
    m_tooltip = Tooltip();
    if (m_target)
        m_target->setToolTip(m_savedToolTip);
}

void UINewFeatureWidgetHandler::showTooltip()
{
    if (m_tooltip.text.isEmpty() || !isTargetVisible())
        return;
    QWidget *window = m_target->window();
    if (!m_popup) {
        m_popup = new NewFeaturePopup(window);
        connect(m_popup, &NewFeaturePopup::closeRequested, this, &UINewFeatureWidgetHandler::confirm);
    }
    m_popup->setTitle(m_tooltip.title);
    m_popup->setText(m_tooltip.text);
    const QSize size = m_popup->sizeHint();
    const QPoint global = WindowTools::availablePosition(m_target, size, m_tooltipLocation, m_tooltipOffset);
    m_popup->setGeometry(QRect(window->mapFromGlobal(global), size));
    m_popup->show();
    m_popup->raise();
}

QWidget *UINewFeatureWidgetHandler::popup() const
{
    return m_popup;
}

void UINewFeatureWidgetHandler::accept()
{
    WidgetWrapper(m_target).setStyleProperty("new", true);
}

void UINewFeatureWidgetHandler::restore()
{
    if (m_target && !m_styledBackgroundUntouched) {
        m_target->setAttribute(Qt::WA_StyledBackground, false);
        m_styledBackgroundUntouched = true;
    }
    WidgetWrapper(m_target).setStyleProperty("new", false);
}

bool UINewFeatureWidgetHandler::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_target && m_feature != UINewFeature::None) {
        if (event->type() == QEvent::Show)
            activate();
        else if (event->type() == QEvent::Hide && m_popup)
            m_popup->hide();
    }
    return QObject::eventFilter(watched, event);
}

void UINewFeatureWidgetHandler::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_timer.timerId()) {
        QObject::timerEvent(event);
        return;
    }
    m_timer.stop();
    showTooltip();
}

StandardButton *UINewFeatureStandardButtonHandler::target() const
{
    return static_cast<StandardButton *>(UINewFeatureWidgetHandler::target());
}

void UINewFeatureStandardButtonHandler::setTarget(StandardButton *button)
{
    UINewFeatureWidgetHandler::setTarget(button);
    m_savedBrush = button ? button->backgroundBrush(ControlState()) : QBrush();
}

void UINewFeatureStandardButtonHandler::accept()
{
    if (StandardButton *button = target())
        button->setBackgroundBrush(ControlState(), QBrush(ApplicationColors::BlueLight));
}

void UINewFeatureStandardButtonHandler::restore()
{
    if (StandardButton *button = target())
        button->setBackgroundBrush(ControlState(), m_savedBrush);
}

#include "uinewfeaturewidgethandler.moc"
