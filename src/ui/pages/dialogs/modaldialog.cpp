#include "ui/pages/dialogs/modaldialog.h"

#include "ui/core/handlers/mouseeventhandler.h"
#include "ui/core/handlers/objectnametools.h"
#include "ui/core/handlers/windowtools.h"
#include "ui/core/style/applicationcolors.h"
#include "ui/layouts/layoutfacilities.h"
#include "ui/pages/common/commonactions.h"
#include "ui/core/paint/graphicsshadoweffect.h"
#include "ui/widgets/menubutton.h"
#include "ui/widgets/textlabel.h"
#include "ui/widgets/widget.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDebug>
#include <QFrame>
#include <QKeyEvent>
#include <QScreen>
#include <QWindow>

QWidget *parentWindow(QWidget *widget)
{
    if (!widget)
        return nullptr;
    if (QWidget *parent = widget->parentWidget())
        return parent->window();
    return QApplication::activeWindow();
}

ModalDialog::ModalDialog(QWidget *parent, Qt::WindowFlags flags)
    : ModalDialogWrapper<QDialog>(parent, flags)
{
}

void ModalDialog::showModal(Qt::WindowModality modality)
{
    if (!isVisible()) {
        setWindowModality(modality);
        show();
        centerOnWindow();
    }
    activateWindow();
}

void ModalDialog::centerOnWindow()
{
    QWidget *window = parentWindow(this);
    if (!window || window == this)
        return;
    QRect rect = frameGeometry();
    rect.moveCenter(window->frameGeometry().center());
    QScreen *screen = window->windowHandle() ? WindowTools::windowScreen(window->windowHandle()) : nullptr;
    if (screen) {
        const QRect available = screen->availableGeometry();
        if (rect.top() < available.top())
            rect.moveTop(available.top());
        if (rect.left() < available.left())
            rect.moveLeft(available.left());
        if (rect.right() > available.right())
            rect.moveRight(available.right());
        if (rect.bottom() > available.bottom())
            rect.moveBottom(available.bottom());
    }
    move(rect.topLeft());
}

namespace {

QBoxLayout *makeLayout(QBoxLayout::Direction direction, const QMargins &margins)
{
    auto *layout = new QBoxLayout(direction);
    layout->setSpacing(0);
    layout->setContentsMargins(margins);
    LayoutFacilities::setEffectiveMargins(layout, false);
    return layout;
}

} // namespace

StyledModalDialog::StyledModalDialog(QWidget *parent)
    : ModalDialog(parent, Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_TranslucentBackground);

    TextLabelBuilder title;
    title.setClassName(QStringLiteral("header"));
    title.setName(QStringLiteral("Header"));
    title.setContentsMargins(QMargins(0, 2, 0, 2));
    title.setBorder(Border(0, QBrush()));
    title.setParent(this);
    m_titleLabel = title.build();

    m_closeButton = new IconButton(this);
    m_closeButton->setObjectName(ObjectNameTools::getName(ObjectType::Button, QStringLiteral("Close"), this));
    const ActionData close(ActionDataInterface<CommonActionType>{CommonActionType::Close}, IconTheme::Default);
    m_closeButton->setIcon(close.icon.toIcon());
    m_closeButton->setToolTip(close.text.text);
    m_closeButton->setCheckedToolTip(close.text.checkedText);
    m_closeButton->setIconSize(QSize(16, 16));
    m_closeButton->setContentsMargins(2, 2, 2, 2);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setRetainSizeWhenHidden(true);
    m_closeButton->setSizePolicy(policy);

    m_contentLayout = makeLayout(QBoxLayout::TopToBottom, QMargins(26, 13, 13, 16));
    m_contentLayout->addWidget(m_closeButton, 0, Qt::AlignRight);
    m_contentLayout->addWidget(m_titleLabel);

    auto *frame = new DecorationWidget<QFrame>(this);
    frame->setObjectName(QStringLiteral("DialogFrame"));
    frame->setBorder(Border(0, QBrush(), Rounding(12, false, Corners(15))));
    frame->setBackground(ApplicationColors::Background);
    frame->setLayout(m_contentLayout);
    frame->setGraphicsEffect(
        GraphicsEffectTools::createShadowEffect(QPointF(0, 3), 5, 0, QColor(0x3c, 0x40, 0x43, 0x90)));

    QBoxLayout *outer = makeLayout(QBoxLayout::LeftToRight, QMargins(5, 5, 5, 5));
    outer->addWidget(frame);
    setLayout(outer);

    auto *mover = new WidgetMover(this);
    mover->setTarget(this);
    connect(m_closeButton, &AbstractButton::clicked, this, &StyledModalDialog::closeClicked);
}

QString StyledModalDialog::title() const { return m_titleLabel->text(); }
void StyledModalDialog::setTitle(const QString &title) { m_titleLabel->setText(title); }
bool StyledModalDialog::closeButtonVisible() const { return !m_closeButton->isHidden(); }
void StyledModalDialog::setCloseButtonVisible(bool visible) { m_closeButton->setHidden(!visible); }
void StyledModalDialog::setHeaderBrush(const QBrush &brush) { m_titleLabel->setBackground(brush); }

void StyledModalDialog::hideDelete()
{
    if (testAttribute(Qt::WA_DeleteOnClose))
        deleteLater();
    hide();
}

void StyledModalDialog::closeClicked()
{
    if (m_closeButtonCloseOnly)
        hideDelete();
    else if (m_acceptOnClose)
        accept();
    else
        reject();
}

void StyledModalDialog::keyPressEvent(QKeyEvent *event)
{
    if (!event->matches(QKeySequence::Cancel)) {
        QDialog::keyPressEvent(event);
        return;
    }
    if (m_ignoreEsc || !closeButtonVisible()) {
        event->ignore();
        return;
    }
    if (m_closeButtonCloseOnly)
        hideDelete();
    else if (m_acceptOnClose)
        accept();
    else
        QDialog::keyPressEvent(event);
}

bool closeTopLevelModalDialog(QDialog *dialog)
{
    if (!dialog || dialog->windowModality() == Qt::NonModal || QApplication::activeModalWidget() != dialog)
        return false;
    dialog->close();
    return true;
}

namespace {

void closeNextModalDialog(QPointer<QDialog> previous, bool hasPrevious)
{
    auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    if (!dialog) {
        qDebug() << "closeNextModalDialog" << "no more active dialogs";
        return;
    }
    if (hasPrevious && previous == dialog) {
        qDebug() << "closeNextModalDialog" << " abort call bacause previous dialog  still active: " << dialog;
        return;
    }
    if (dialog->windowModality() == Qt::NonModal)
        return;
    dialog->close();
    QPointer<QDialog> closed(dialog);
    QMetaObject::invokeMethod(
        qApp, [closed] { closeNextModalDialog(closed, true); }, Qt::QueuedConnection);
}

} // namespace

void closeModalDialogs()
{
    closeNextModalDialog(nullptr, false);
}
