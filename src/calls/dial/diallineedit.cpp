#include "calls/dial/diallineedit.h"

#include "ui/core/text/phonenumbervalidator.h"
#include "ui/core/images/icondata.h"
#include "ui/widgets/menubutton.h"

#include <QCoreApplication>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

// Left and right text margins, and the gap between the text and the control.
constexpr int LeftMargin = 24;
constexpr int RightMargin = 6;
constexpr int Spacing = 6;

} // namespace

DialLineEdit::DialLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setAlignment(Qt::AlignCenter);
    setPlaceholderText(QCoreApplication::translate("QObject", "Type number"));

    IconButtonBuilder builder;
    builder.setIcon(IconDataV2(QStringLiteral(":/UIStyle/backspace.svg"), IconState::Hover).toIcon())
        .setIconSize(QSize(18, 18));
    builder.setName(QStringLiteral("Backspace"));
    builder.setObjectType(ObjectType::None);
    builder.setToolTip(QCoreApplication::translate("DialLineEdit", "Backspace"));
    builder.setVisible(false);
    builder.setParent(this);
    m_backspace = static_cast<IconButton *>(builder.build());
    m_backspace->setCursor(Qt::ArrowCursor);
    connect(m_backspace, &AbstractButton::clicked, this, [this] { backspace(); });

    setTextMargins(LeftMargin, 0, RightMargin + Spacing + m_backspace->sizeHint().width(), 0);
    setValidator(new PhoneNumberValidator(this));

    connect(this, &QLineEdit::textEdited, this, &DialLineEdit::updateBackspace);
    connect(this, &QLineEdit::textChanged, this, &DialLineEdit::updateBackspace);
    placeBackspace();
}

void DialLineEdit::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    placeBackspace();
}

void DialLineEdit::updateBackspace()
{
    m_backspace->setVisible(!text().isEmpty());
}

// The control sits at the right edge, centred vertically.
void DialLineEdit::placeBackspace()
{
    const QSize size = m_backspace->sizeHint();
    m_backspace->setGeometry(width() - RightMargin - size.width(), (height() - size.height()) / 2,
                             size.width(), size.height());
}
