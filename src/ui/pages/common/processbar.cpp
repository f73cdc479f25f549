#include "ui/pages/common/processbar.h"

#include "ui/core/style/applicationcolors.h"
#include "ui/widgets/linearprogressbar.h"
#include "ui/widgets/toolbutton.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QLabel>

ProcessBar::ProcessBar(QWidget *parent)
    : ProcessBarBase(parent)
    , m_label(new QLabel(this))
{
    m_label->setObjectName(QStringLiteral("Caption"));
    m_label->setTextFormat(Qt::PlainText);
    initialize();
}

QLabel *ProcessBar::label() const
{
    return m_label;
}

void ProcessBar::reset()
{
    ProcessBarBase::reset();
    m_label->clear();
}

void ProcessBar::initialize()
{
    auto *layout = new QVBoxLayout;
    layout->setSpacing(10);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    layout->addWidget(m_label, 0, Qt::AlignHCenter);
    layout->addWidget(indicator(), 0);
    layout->addStretch();
    setLayout(layout);
}

AbstractButton *ProcessBar::createCancelButton()
{
    // A text button in the application's green.
    ToolButtonBuilder builder;
    builder.setText(QCoreApplication::translate("QObject", "CANCEL"));
    builder.setBrush(ToolButton::TextRole, {}, ApplicationColors::Green);
    builder.setClassName(QStringLiteral("cancel"));
    builder.setName(QStringLiteral("Cancel"));
    builder.setParent(this);
    return static_cast<AbstractButton *>(builder.build());
}
