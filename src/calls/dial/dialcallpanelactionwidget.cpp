#include "calls/dial/dialcallpanelactionwidget.h"

#include "ui/core/style/applicationcolors.h"
#include "ui/widgets/toolbutton.h"

#include <QGridLayout>
#include <QMenu>
#include <QVBoxLayout>

namespace {

constexpr int ControlWidth = 66;

ActionData dialActionData(CallActionType action)
{
    return ActionData(ActionDataInterface<DialCallAction::Value>{DialCallAction::Value(int(action))},
                      IconTheme::Default);
}

} // namespace

DialCallPanelActionWidget::DialCallPanelActionWidget(QWidget *parent)
    : DialActionButtonWidgetExtention(parent)
    , m_grid(new QGridLayout)
{
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setHorizontalSpacing(8);
    m_grid->setVerticalSpacing(30);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(m_grid);
    layout->addStretch();

    // The first six have no fixed cell: the n-th goes to row n / 3, column
    // n mod 3 + 1.
    addControl(CallActionType::Mute, 0, 1, true, true, true, true);
    addControl(CallActionType::Keypad, 0, 2, false, false, true, true);
    addControl(CallActionType::AddCall, 0, 3, false, false, true, true);
    addControl(CallActionType::Transfer, 1, 1, false, false, true, true);
    addControl(CallActionType::Hold, 1, 2, true, true, true, true);
    addControl(CallActionType::Park, 1, 3, false, false, true, true);
    addControl(CallActionType::AutoRecording, 2, 1, true, false, true, true);
    addControl(CallActionType::EndCall, 2, 2, false, false, false, false);
    addControl(CallActionType::Answer, 2, 3, false, false, false, false);
    // Shares its cell with the answer control; the panel never shows both.
    addControl(CallActionType::Recording, 2, 3, true, false, true, true);
}

void DialCallPanelActionWidget::addControl(CallActionType action, int row, int column, bool checkable,
                                           bool keepsState, bool greenBorder, bool withLabel)
{
    const ActionData data = dialActionData(action);
    ToolButtonBuilder builder;
    builder.setDirection(Direction::TopToBottom)
        .setSpacing(8)
        .setIcon(data.icon.toIcon())
        .setIconSize(QSize(44, 44));
    if (withLabel) {
        builder.setText(data.text.text);
        builder.setCheckedText(data.text.checkedText);
        builder.setTextShortcutEnabled(false);
    }
    builder.setCheckable(checkable);
    builder.setCheckedToolTip(data.text.checkedText);
    builder.setKeyboardFocusBorder(greenBorder ? KeyboardFocusBorders::GreenRoundedBorder
                                               : KeyboardFocusBorders::GrayRoundedBorder);
    if (keepsState)
        builder.setInteractionFlags(ControlInteractionFlag::PressAccessible);
    builder.setObjectType(ObjectType::None);
    builder.setName(data.name);
    builder.setParent(this);
    auto *button = static_cast<ToolButton *>(builder.build());
    button->setToolTip(QString());
    button->setFixedWidth(ControlWidth);
    button->setTextBrush(ControlState(), QBrush(ApplicationColors::Text));
    button->setTextBrush(ControlStateFlag::Disabled, QBrush(ApplicationColors::Describe));
    connect(button, &AbstractButton::clicked, this,
            [this, action](bool checked) { actionTriggered(action, checked); });
    m_grid->addWidget(button, row, column);
    m_buttons.insert(action, button);
}

void DialCallPanelActionWidget::actionTriggered(CallActionType type, bool checked)
{
    emit triggered(type, checked);
}

bool DialCallPanelActionWidget::isChecked(CallActionType action) const
{
    ToolButton *control = button(action);
    return control && control->isChecked();
}

void DialCallPanelActionWidget::setChecked(CallActionType action, bool checked)
{
    if (ToolButton *control = button(action))
        control->setChecked(checked);
}

void DialCallPanelActionWidget::setButtonActionData(CallActionType action, const ActionData &data)
{
    ToolButton *control = button(action);
    if (!control)
        return;
    control->setObjectName(data.name);
    control->setIcon(data.icon.toIcon());
    control->setToolTip(data.text.text);
}

void DialCallPanelActionWidget::setAnswerButtonMenu(QMenu *menu)
{
    ToolButton *answer = button(CallActionType::Answer);
    if (!answer)
        return;
    if (QMenu *old = answer->menu()) {
        answer->setMenu(nullptr);
        old->deleteLater();
    }
    if (menu)
        answer->setMenu(menu);
}

void DialCallPanelActionWidget::moveEndCallButton(Qt::Alignment alignment)
{
    ToolButton *end = button(CallActionType::EndCall);
    if (!end)
        return;
    m_grid->removeWidget(end);
    m_grid->addWidget(end, 2, alignment == Qt::AlignLeft ? 1 : 2);
}
