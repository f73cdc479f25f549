#include "calls/dial/dialsubview.h"

#include "ui/core/images/icondata.h"
#include "ui/widgets/toolbutton.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

DialSubView::DialSubView(std::optional<CallActionType> action, QWidget *parent)
    : QFrame(parent)
    , m_layout(new QVBoxLayout(this))
{
    auto *header = new QWidget(this);
    header->setFixedHeight(30);
    auto *headerLayout = new QHBoxLayout(header);
    headerLayout->setSpacing(0);
    headerLayout->setContentsMargins(16, 0, 16, 0);
    if (action) {
        ToolButtonBuilder builder;
        builder.setText(callActionTextData(int(*action)).text)
            .setIcon(IconDataV2(QStringLiteral(":/UIStyle/back.svg")).toIcon())
            .setIconSize(QSize(16, 16));
        builder.setTextShortcutEnabled(false);
        builder.setObjectType(ObjectType::None);
        builder.setName(QStringLiteral("Back"));
        builder.setParent(header);
        m_back = static_cast<ToolButton *>(builder.build());
        headerLayout->addWidget(m_back);
        connect(m_back, &AbstractButton::clicked, this, &DialSubView::backRequested);
    }
    headerLayout->addStretch();

    m_layout->setSpacing(8);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->addWidget(header, 0, Qt::AlignLeft | Qt::AlignTop);
}
