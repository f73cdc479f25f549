#include "calls/dial/dialkeypadview.h"

#include "calls/dial/dialkeypad.h"
#include "ui/widgets/textlabel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

DialKeypadView::DialKeypadView(QWidget *parent)
    : DialSubView(CallActionType::Keypad, parent)
{
    ElidedTextLabelBuilder builder;
    builder.setElideMode(Qt::ElideLeft);
    builder.setObjectType(ObjectType::None);
    builder.setName(QStringLiteral("Digits"));
    builder.setParent(this);
    m_digits = builder.build();
    m_keypad = new DialKeypad(this);

    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    row->setContentsMargins(32, 0, 32, 0);
    row->addWidget(m_digits, 0, Qt::AlignHCenter);
    auto *block = new QVBoxLayout;
    block->setSpacing(10);
    block->setContentsMargins(16, 0, 16, 0);
    block->addLayout(row);
    block->addWidget(m_keypad, 0, Qt::AlignHCenter);
    block->addStretch();
    viewLayout()->addLayout(block);

    connect(m_keypad, &DialKeypad::triggered, this, [this](Qt::Key key) {
        m_digits->setText(m_digits->text() + callKeyToString(key));
        emit triggered(key);
    });
}

QString DialKeypadView::digits() const
{
    return m_digits->text();
}

void DialKeypadView::reset()
{
    m_digits->setText(QString());
}
