#include "calls/dial/dialkeypad.h"

#include "calls/callactiontype.h"
#include "ui/core/images/icondata.h"
#include "ui/widgets/menubutton.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QKeySequence>

DialKeypad::DialKeypad(QWidget *parent)
    : QWidget(parent)
    , m_layout(new QGridLayout(this))
{
    qRegisterMetaType<Qt::Key>("Qt::Key");
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setHorizontalSpacing(16);
    m_layout->setVerticalSpacing(10);

    static const Qt::Key keys[] = {Qt::Key_1, Qt::Key_2,        Qt::Key_3, Qt::Key_4,
                                   Qt::Key_5, Qt::Key_6,        Qt::Key_7, Qt::Key_8,
                                   Qt::Key_9, Qt::Key_Asterisk, Qt::Key_0, Qt::Key_NumberSign};
    int n = 0;
    for (Qt::Key key : keys) {
        const QString text = QKeySequence(key).toString(QKeySequence::PortableText);
        IconButtonBuilder builder;
        builder.setIcon(IconDataV2(callKeyToIconPath(key), IconState::Hover).toIcon())
            .setIconSize(QSize(44, 44));
        builder.setKeyboardFocusBorder(KeyboardFocusBorders::GreenRoundedBorder);
        builder.setToolTip(text);
        builder.setObjectType(ObjectType::None);
        builder.setName(QStringLiteral("keypadButton") + text);
        builder.setParent(this);
        auto *button = static_cast<AbstractButton *>(builder.build());
        connect(button, &AbstractButton::pressed, this, [this, key] { emit triggered(key); });
        m_layout->addWidget(button, n / 3, n % 3 + 1, Qt::AlignCenter);
        m_buttons.insert(key, button);
        ++n;
    }
}

void DialKeypad::insertButton(AbstractButton *button, int row, int column, int rowSpan,
                              int columnSpan, Qt::Alignment alignment)
{
    if (!button)
        return;
    m_layout->addWidget(button, row, column, rowSpan, columnSpan, alignment);
}

void DialKeypad::activated(Qt::Key key)
{
    if (m_buttons.contains(key))
        emit triggered(key);
}

void DialKeypad::keyPressEvent(QKeyEvent *event)
{
    QWidget::keyPressEvent(event);
    const auto key = static_cast<Qt::Key>(event->key());
    if (m_buttons.contains(key))
        emit triggered(key);
}
