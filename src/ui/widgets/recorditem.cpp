#include "recorditem.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>

RecordItem::RecordItem(const QString &title, QWidget *parent)
    : QFrame(parent)
    , m_title(new QLabel(this))
    , m_separator(new QLabel(QStringLiteral(","), this))
    , m_remove(new QToolButton(this))
{
    setObjectName(QStringLiteral("RecordItem"));
    // Titles come from outside (names, numbers): never rich text.
    m_title->setTextFormat(Qt::PlainText);
    m_title->setText(title);
    m_title->setObjectName(QStringLiteral("RecordTitleLabel"));
    m_separator->setObjectName(QStringLiteral("RecordSeparatorLabel"));
    m_remove->setObjectName(QStringLiteral("RecordRemoveButton"));
    m_remove->setToolTip(tr("Remove"));
    m_remove->setIcon(QIcon(QStringLiteral(":/UIStyle/close.svg")));
    m_remove->setAutoRaise(true);
    m_remove->setFocusPolicy(Qt::NoFocus);
    m_remove->setCursor(Qt::ArrowCursor);
    connect(m_remove, &QToolButton::clicked, this, &RecordItem::remove);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_title);
    layout->addWidget(m_separator);
    layout->addWidget(m_remove);
    setDisplay(Editable, true, true);
}

QString RecordItem::title() const
{
    return m_title->text();
}

void RecordItem::setFont(const QFont &font)
{
    QFont f = m_title->font();
    f.setPixelSize(font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize());
    f.setWeight(font.weight());
    m_title->setFont(f);
    m_separator->setFont(f);
}

void RecordItem::setDisplay(DisplayMode mode, bool isLast, bool force)
{
    if (!force && mode == m_mode)
        return;
    m_mode = mode;
    const bool editable = mode == Editable;
    m_title->setEnabled(editable);
    m_remove->setVisible(editable);
    m_separator->setVisible(!editable && !isLast);
    setStyleSheet(QStringLiteral("RecordItem {padding: %1;}")
                      .arg(editable ? QStringLiteral("0px 0.3em") : QStringLiteral("0px")));
}

void RecordItem::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        event->accept();
        emit active();
        return;
    }
    QFrame::mousePressEvent(event);
}

void RecordItem::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        event->accept();
        emit change();
        return;
    }
    QFrame::mouseDoubleClickEvent(event);
}
