#include "ui/pages/common/processbarbase.h"

#include "core/progress.h"
#include "ui/core/images/icondata.h"
#include "ui/widgets/linearprogressbar.h"
#include "ui/widgets/menubutton.h"

#include <QBoxLayout>

ProcessBarBase::ProcessBarBase(QWidget *parent)
    : QFrame(parent)
    , m_indicator(new LinearProgressBar(this))
{
    m_indicator->setObjectName(QStringLiteral("ProcessIndicator"));
    m_indicator->setProgressWidth(5);
    m_indicator->setObservedProgress(new Progress(this));
}

LinearProgressBar *ProcessBarBase::indicator() const
{
    return m_indicator;
}

bool ProcessBarBase::isCancelEnabled() const
{
    return m_cancelButton != nullptr;
}

void ProcessBarBase::setCancelEnabled(bool enabled)
{
    if (enabled == isCancelEnabled())
        return;
    auto *box = qobject_cast<QBoxLayout *>(layout());
    if (enabled) {
        m_cancelButton = createCancelButton();
        if (!m_cancelButton)
            return;
        if (box) {
            if (m_cancelPosition == Qt::RightEdge)
                box->addWidget(m_cancelButton);
            else
                box->insertWidget(box->count() - 1, m_cancelButton, 0, Qt::AlignHCenter);
        }
        connect(m_cancelButton, &AbstractButton::clicked, this, &ProcessBarBase::cancelRequested);
        m_cancelButton->show();
        return;
    }
    if (layout())
        layout()->removeWidget(m_cancelButton);
    m_cancelButton->hide();
    m_cancelButton->deleteLater();
    m_cancelButton = nullptr;
}

Qt::Edge ProcessBarBase::cancelPosition() const
{
    return m_cancelPosition;
}

void ProcessBarBase::setCancelPosition(Qt::Edge edge)
{
    if (edge == Qt::TopEdge || edge == Qt::LeftEdge)
        return;
    m_cancelPosition = edge;
}

AbstractButton *ProcessBarBase::cancelButton() const
{
    return m_cancelButton;
}

void ProcessBarBase::reset()
{
    if (Progress *progress = m_indicator->observedProgress())
        progress->setValue(0);
}

// ---------------------------------------------------------------------------

ImageUploadProcessBar::ImageUploadProcessBar(QWidget *parent)
    : ProcessBarBase(parent)
{
    initialize();
}

void ImageUploadProcessBar::initialize()
{
    auto *layout = new QHBoxLayout;
    layout->setSpacing(6);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(indicator(), 1);
    setLayout(layout);
}

AbstractButton *ImageUploadProcessBar::createCancelButton()
{
    setCancelPosition(Qt::RightEdge);
    IconButtonBuilder builder;
    builder.setIcon(IconDataV2(QStringLiteral(":/UIStyle/clear_hover.svg")).toIcon()).setIconSize(QSize(19, 19));
    builder.setCheckable(false);
    builder.setObjectType(ObjectType::None);
    builder.setName(QStringLiteral("Cancel"));
    builder.setParent(this);
    return static_cast<AbstractButton *>(builder.build());
}
