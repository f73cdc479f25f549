#include "calls/panel/callpanel.h"

#include "app/base/api/apiinfohandler.h"
#include "calls/abstractcallpanel_p.h"
#include "calls/callactiontype.h"
#include "data/calls/calltypes.h"
#include "data/calls/callmodel.h"
#include "data/calls/devicebridge.h"
#include "data/calls/devicetools.h"
#include "ui/core/handlers/objectnametools.h"
#include "ui/widgets/menubutton.h"
#include "ui/widgets/widgetwrapper.h"

#include <QHBoxLayout>
#include <QMenu>

namespace {

// The PBX lists the actions of each call itself.
constexpr int ActionListFeature = 16;

bool actionListFeature()
{
    return ApiInfoHandler::instance()->hasFeature(ApiFeature(ActionListFeature));
}

template<typename T>
T cell(const QModelIndex &index, int column, int role = Qt::DisplayRole)
{
    return index.isValid() ? index.sibling(index.row(), column).data(role).value<T>() : T();
}

// Where a button goes: the left group, the middle group or the right group.
enum Group { Left, Middle, Right };

struct ButtonEntry
{
    CallActionType action;
    Group group;
    bool checkable;
    bool keepsState; // The call's state, not the click, sets it.
};

// In creation order.
const ButtonEntry buttonEntries[] = {
    {CallActionType::AutoRecording, Left, true, false},
    {CallActionType::Recording, Left, true, false},
    {CallActionType::Mute, Middle, true, true},
    {CallActionType::Hold, Middle, true, true},
    {CallActionType::Answer, Middle, false, false},
    {CallActionType::AnswerByRetrieve, Middle, false, false},
    {CallActionType::EndCall, Middle, false, false},
    {CallActionType::Transfer, Right, true, false},
    {CallActionType::Park, Right, false, false},
    {CallActionType::Keypad, Right, true, false},
};

} // namespace

class CallPanelPrivate
{
public:
    explicit CallPanelPrivate(CallPanel *q)
        : q(q)
    {
    }

    void initialize();
    QModelIndex row() const { return q->itemIndex(); }
    CallState state() const { return cell<CallState>(row(), CallModel::StateColumn); }
    bool active() const
    {
        const CallState s = state();
        return s == CallState::Connected || s == CallState::OnHold || s == CallState::Retrieved;
    }
    bool onMyDevice() const { return cell<bool>(row(), CallModel::OnMyDeviceColumn); }
    bool softPhoneActive() const { return deviceBridge() && deviceBridge()->isSoftPhoneActive(); }
    DeviceBridge *deviceBridge() const { return q->deviceBridge(); }
    SpecialCallType specialType() const { return cell<SpecialCallType>(row(), CallModel::SpecialTypeColumn); }
    AvailableCallActions availableActions() const
    {
        return cell<AvailableCallActions>(row(), CallModel::ActionsColumn);
    }
    void setShown(CallActionType action, bool shown);
    void setChecked(CallActionType action, bool checked);
    bool isChecked(CallActionType action) const;
    void stateChanged(CallState state);
    void availableActionsChanged(const AvailableCallActions &actions);
    void recordingStateChanged(CallRecordingState flags);
    void updateButtonVisibility();
    void updateAnswerAvailability();
    void updateAnswerRetrieveAvailability();
    void updateMargins();

    CallPanel *q;
    QHash<CallActionType, IconButton *> buttons; // Children of the buttons widget.
    QWidget *buttonsWidget = nullptr;            // Child.
    QHBoxLayout *groups[3] = {};                 // Of the buttons widget's layout.
    QWidget *leftSpacer = nullptr;               // Child of the buttons widget.
    QWidget *rightSpacer = nullptr;              // Child of the buttons widget.
    CallPanel::CallActionHandler handler;
};

void CallPanelPrivate::initialize()
{
    q->setObjectName(ObjectNameTools::getName(ObjectType::Panel, QStringLiteral("Call"), q->parent()));
    buttonsWidget = new QWidget(q);
    buttonsWidget->setMaximumWidth(1132);
    auto *row = new QHBoxLayout(buttonsWidget);
    row->setContentsMargins(20, 5, 20, 5);
    row->setSpacing(0);
    for (auto *&group : groups) {
        group = new QHBoxLayout;
        group->setSpacing(4);
        group->setContentsMargins(0, 0, 0, 0);
    }
    leftSpacer = new QWidget(buttonsWidget);
    rightSpacer = new QWidget(buttonsWidget);
    row->addLayout(groups[Left]);
    row->addWidget(leftSpacer);
    row->addStretch();
    row->addLayout(groups[Middle]);
    row->addStretch();
    row->addWidget(rightSpacer);
    row->addLayout(groups[Right]);

    auto *layout = new QHBoxLayout(q);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(buttonsWidget, 1);

    for (const ButtonEntry &entry : buttonEntries) {
        const ActionData data(ActionDataInterface<ExtraCallAction::Value>{ExtraCallAction::Value(int(entry.action))},
                              IconTheme::Default);
        RoundIconButtonBuilder builder;
        builder.setIcon(data.icon.toIcon()).setIconSize(QSize(40, 40));
        builder.setIconMasked(false);
        builder.setToolTip(data.text.text);
        builder.setCheckedToolTip(data.text.checkedText);
        builder.setCheckable(entry.checkable);
        if (entry.keepsState)
            builder.setInteractionFlags(ControlInteractionFlag::PressAccessible);
        builder.setObjectType(ObjectType::None);
        builder.setName(data.name);
        builder.setParent(buttonsWidget);
        auto *button = static_cast<IconButton *>(builder.build());
        const CallActionType action = entry.action;
        QObject::connect(button, &AbstractButton::clicked, q,
                         [this, action](bool checked) { q->actionTriggered(action, checked); });
        groups[entry.group]->addWidget(button);
        buttons.insert(action, button);
    }
    updateButtonVisibility();
}

void CallPanelPrivate::setShown(CallActionType action, bool shown)
{
    if (IconButton *button = buttons.value(action)) {
        button->setVisible(shown);
        updateMargins();
    }
}

void CallPanelPrivate::setChecked(CallActionType action, bool checked)
{
    if (IconButton *button = buttons.value(action))
        button->setChecked(checked);
}

bool CallPanelPrivate::isChecked(CallActionType action) const
{
    IconButton *button = buttons.value(action);
    return button && button->isChecked();
}

void CallPanelPrivate::stateChanged(CallState newState)
{
    setChecked(CallActionType::Hold, newState == CallState::OnHold);
}

void CallPanelPrivate::updateButtonVisibility()
{
    const bool commands = isCallCommandsAvailableForSpecialType(specialType());
    const CallState s = state();
    if (!actionListFeature()) {
        setShown(CallActionType::Transfer, commands && (s == CallState::Ringing || active()));
        setShown(CallActionType::Hold, active());
        setShown(CallActionType::Park, active() && commands);
    }
    const SpecialCallType type = specialType();
    const bool ownSoftPhone = softPhoneActive() && onMyDevice();
    setShown(CallActionType::Mute, ownSoftPhone && type != SpecialCallType::Vm && type != SpecialCallType::VmPlayback
                                       && (s == CallState::Started || s == CallState::Waiting
                                           || s == CallState::Ringing || active()));
    const bool keypad = ownSoftPhone
        && (active() || cell<CallAudioState>(row(), CallModel::AudioStateColumn) == CallAudioState::Connected);
    setShown(CallActionType::Keypad, keypad);
    if (!keypad && isChecked(CallActionType::Keypad)) {
        setChecked(CallActionType::Keypad, false);
        q->actionTriggered(CallActionType::Keypad, false);
    }
    recordingStateChanged(cell<CallRecordingState>(row(), CallModel::RecordingStateColumn));
    updateAnswerAvailability();
    updateAnswerRetrieveAvailability();
}

void CallPanelPrivate::availableActionsChanged(const AvailableCallActions &available)
{
    if (!actionListFeature())
        return;
    // A held call lists retrieve in place of hold; the hold button retrieves.
    setShown(CallActionType::Hold, available.contains(CallAction::Hold) || available.contains(CallAction::Retrieve));
    setShown(CallActionType::Park, available.contains(CallAction::Park));
    setShown(CallActionType::Transfer, available.contains(CallAction::Transfer));
    if (!available.contains(CallAction::Transfer) && isChecked(CallActionType::Transfer)) {
        setChecked(CallActionType::Transfer, false);
        q->actionTriggered(CallActionType::Transfer, false);
    }
    updateAnswerAvailability();
    updateAnswerRetrieveAvailability();
}

void CallPanelPrivate::recordingStateChanged(CallRecordingState flags)
{
    setShown(CallActionType::Recording, flags.testFlag(CallRecordingStateFlag::OnDemandAvailable) && active());
    setChecked(CallActionType::Recording, flags.testFlag(CallRecordingStateFlag::OnDemandActive));
    setShown(CallActionType::AutoRecording, flags.testFlag(CallRecordingStateFlag::AutoPauseAvailable) && active());
    setChecked(CallActionType::AutoRecording, flags.testFlag(CallRecordingStateFlag::AutoPaused));
}

void CallPanelPrivate::updateAnswerAvailability()
{
    IconButton *answer = buttons.value(CallActionType::Answer);
    if (!answer)
        return;
    const bool ringing = state() == CallState::Ringing;
    const bool answerable = specialType() != SpecialCallType::Vm
        && (actionListFeature() ? availableActions().contains(CallAction::Answer) : ringing);
    DeviceBridge *devices = deviceBridge();
    if (devices && devices->device().type == DeviceType::External) {
        answer->setVisible(ringing && answerable);
    } else if (!ringing) {
        answer->setVisible(false);
    } else {
        if (QMenu *old = answer->menu()) {
            answer->setMenu(nullptr);
            old->deleteLater();
        }
        if (answerable) {
            answer->setVisible(true);
        } else {
            QMenu *menu = DeviceTools::createRecentDeviceMenu(q->data().toString(), answer);
            const bool offered = menu && !menu->actions().isEmpty();
            if (offered)
                answer->setMenu(menu);
            else if (menu)
                menu->deleteLater();
            answer->setVisible(offered);
        }
    }
    updateMargins();
}

void CallPanelPrivate::updateAnswerRetrieveAvailability()
{
    const CallState s = state();
    const bool shown = actionListFeature()
        ? s != CallState::Ringing && availableActions().contains(CallAction::Answer)
        : (s == CallState::Connected || s == CallState::Retrieved) && specialType() == SpecialCallType::Vm;
    setShown(CallActionType::AnswerByRetrieve, shown);
}

// Keeps the middle group centred: the narrower side group gets a spacer as
// wide as the difference.
void CallPanelPrivate::updateMargins()
{
    auto width = [](QHBoxLayout *group) {
        int sum = 0;
        for (int i = 0; i < group->count(); ++i) {
            QWidget *w = group->itemAt(i)->widget();
            if (w && !w->isHidden())
                sum += w->minimumSizeHint().width();
        }
        return sum;
    };
    const int left = width(groups[Left]);
    const int right = width(groups[Right]);
    const auto grow = QSizePolicy(QSizePolicy::Maximum, QSizePolicy::Minimum);
    const auto none = QSizePolicy(QSizePolicy::Ignored, QSizePolicy::Minimum);
    leftSpacer->setFixedWidth(left < right ? right - left : 0);
    leftSpacer->setSizePolicy(left < right ? grow : none);
    rightSpacer->setFixedWidth(right < left ? left - right : 0);
    rightSpacer->setSizePolicy(right < left ? grow : none);
    groups[Left]->invalidate();
    groups[Right]->invalidate();
}

CallPanel::CallPanel(QWidget *parent)
    : AbstractCallPanel(new AbstractCallPanelPrivate, parent)
    , p(new CallPanelPrivate(this))
{
    p->initialize();
}

CallPanel::~CallPanel() = default;

IconButton *CallPanel::button(CallActionType action) const
{
    return p->buttons.value(action);
}

const QHash<CallActionType, IconButton *> &CallPanel::buttonMap() const
{
    return p->buttons;
}

void CallPanel::setCallActionHandler(CallActionHandler handler)
{
    p->handler = std::move(handler);
}

CallPanel::CallActionHandler CallPanel::callActionHandler() const
{
    return p->handler;
}

void CallPanel::setOperationChecked(CallActionType action, bool checked)
{
    if (action == CallActionType::Transfer || action == CallActionType::Keypad)
        p->setChecked(action, checked);
}

void CallPanel::setAlternateBackground(bool alternate)
{
    WidgetWrapper(this).setStyleProperty("alternate", alternate);
}

int CallPanel::maxButtonLayoutWidth() const
{
    return p->buttonsWidget->maximumWidth();
}

void CallPanel::setMaxButtonLayoutWidth(int width)
{
    p->buttonsWidget->setMaximumWidth(width);
}

void CallPanel::actionTriggered(CallActionType action, bool checked)
{
    AbstractCallPanel::actionTriggered(action, checked);
}

void CallPanel::itemIndexChanged(const QModelIndex &index)
{
    if (!index.isValid())
        p->availableActionsChanged({});
    AbstractCallPanel::itemIndexChanged(index);
}

void CallPanel::itemDataChanged(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    const QModelIndex row = index;
    switch (index.column()) {
    case CallModel::IdColumn:
        if (DeviceBridge *devices = deviceBridge())
            muteChanged(devices->isMuted(index.data().toString()));
        break;
    case CallModel::StateColumn:
        p->stateChanged(cell<CallState>(row, CallModel::StateColumn));
        p->updateButtonVisibility();
        break;
    case CallModel::AudioStateColumn:
        p->updateButtonVisibility();
        break;
    case CallModel::RecordingStateColumn:
        p->recordingStateChanged(cell<CallRecordingState>(row, CallModel::RecordingStateColumn));
        break;
    case CallModel::SpecialTypeColumn:
        p->updateButtonVisibility();
        p->availableActionsChanged(cell<AvailableCallActions>(row, CallModel::ActionsColumn));
        break;
    case CallModel::ActionsColumn:
        p->availableActionsChanged(cell<AvailableCallActions>(row, CallModel::ActionsColumn));
        break;
    case CallModel::GroupIdColumn:
    case CallModel::GroupNameColumn:
        setAlternateBackground(!cell<QString>(row, CallModel::GroupIdColumn).isEmpty());
        break;
    default:
        break;
    }
}

void CallPanel::softPhoneActiveChanged(bool active)
{
    if (!active)
        p->setChecked(CallActionType::Mute, false);
    p->updateButtonVisibility();
}

void CallPanel::muteChanged(bool muted)
{
    p->setChecked(CallActionType::Mute, muted);
}

// At most one of the keypad and transfer views is open at a time.
void CallPanel::operationTriggered(CallActionType action, bool checked)
{
    if (p->handler)
        p->handler(action, checked);
    if (action == CallActionType::Keypad)
        p->setChecked(CallActionType::Transfer, false);
    else if (action == CallActionType::Transfer)
        p->setChecked(CallActionType::Keypad, false);
}
