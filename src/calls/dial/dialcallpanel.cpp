#include "calls/dial/dialcallpanel.h"

#include "app/base/api/apiinfohandler.h"
#include "app/base/settings/settings.h"
#include "app/base/settings/settingskeys.h"
#include "calls/abstractcallpanel_p.h"
#include "calls/callactiontype.h"
#include "calls/dial/dialcallpanelactionwidget.h"
#include "calls/dial/dialcurrentcall.h"
#include "calls/dial/dialkeypad.h"
#include "calls/dial/dialkeypadview.h"
#include "calls/dial/dialphonenumberfield.h"
#include "data/calls/callbridge.h"
#include "data/calls/callmodel.h"
#include "data/calls/callmodelitemdata.h"
#include "data/calls/callvalues.h"
#include "data/calls/devicebridge.h"
#include "data/calls/devicetools.h"
#include "data/hub/globalaccess.h"
#include "models/modelitemidentity.h"
#include "ui/widgets/menubutton.h"
#include "ui/widgets/toolbutton.h"

#include <QCoreApplication>
#include <QMenu>
#include <QStackedWidget>
#include <QVBoxLayout>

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
    return index.sibling(index.row(), column).data(role).value<T>();
}

} // namespace

class DialCallPanelPrivate
{
public:
    explicit DialCallPanelPrivate(DialCallPanel *q)
        : q(q)
    {
    }

    void initialize();
    void returnToMain();
    QModelIndex row() const { return q->itemIndex(); }
    bool ringing() const { return cell<CallState>(row(), CallModel::StateColumn) == CallState::Ringing; }
    bool established() const;
    bool onMyBoundDevice() const { return cell<bool>(row(), CallModel::OnMyDeviceColumn); }
    bool isConference() const;
    bool canAnswer() const;
    bool commandsAvailable() const
    {
        return isCallCommandsAvailableForSpecialType(cell<SpecialCallType>(row(), CallModel::SpecialTypeColumn));
    }
    void keyTriggered(Qt::Key key);
    void numberReturnPressed();
    void call();
    void makeCall(const QString &number);
    void sendDtmf(Qt::Key key);
    void updateActionButtons(const QModelIndex &index);
    void updateAnswerButton();
    void updateHoldButton();
    void softPhoneActiveChanged(bool active, bool conference);
    void setDescriptionFromState(CallState state, SpecialCallType type, CallAudioState audio);
    void setDescription(const QString &text);
    void conferenceChanged(const QString &callId, const QString &conferenceId, bool conferenceMuted,
                           bool onMyBoundDevice);
    void availableActionsChanged(const AvailableCallActions &actions);
    void setEnabled(CallActionType action, bool enabled);
    void setVisible(CallActionType action, bool visible);

    DialCallPanel *q;
    DialPhoneNumberField *field = nullptr;       // Child.
    DialKeypad *keypad = nullptr;                // Child.
    IconButton *callButton = nullptr;            // Child of the keypad.
    DialCallPanelActionWidget *actions = nullptr; // Child.
    DialKeypadView *keypadView = nullptr;        // Child.
    QStackedWidget *controlStack = nullptr;      // Child.
    QStackedWidget *viewStack = nullptr;         // Child.
    DialCurrentCall *currentCall = nullptr;      // Child.
};

void DialCallPanelPrivate::initialize()
{
    q->d_ptr->identity->setIdentificationPolicy(ModelItemIdentity::DynamicIdentification);

    field = new DialPhoneNumberField(q);
    keypad = new DialKeypad(q);
    const ActionData callData(ActionDataInterface<DialCallAction::Value>{DialCallAction::Call}, IconTheme::Default);
    IconButtonBuilder builder;
    builder.setIcon(callData.icon.toIcon()).setIconSize(QSize(44, 44));
    builder.setKeyboardFocusBorder(KeyboardFocusBorders::GrayRoundedBorder);
    builder.setToolTip(QCoreApplication::translate("QObject", "Call"));
    builder.setName(QStringLiteral("Call"));
    builder.setObjectType(ObjectType::None);
    builder.setParent(keypad);
    callButton = static_cast<IconButton *>(builder.build());
    keypad->insertButton(callButton, 4, 2, 1, 1, Qt::Alignment());
    actions = new DialCallPanelActionWidget(q);
    keypadView = new DialKeypadView(q);
    controlStack = new QStackedWidget(q);
    viewStack = new QStackedWidget(q);

    auto *keypadPage = new QWidget(controlStack);
    auto *keypadLayout = new QVBoxLayout(keypadPage);
    keypadLayout->setContentsMargins(0, 0, 0, 0);
    keypadLayout->setSpacing(0);
    keypadLayout->addWidget(keypad, 0, Qt::AlignCenter);
    controlStack->addWidget(keypadPage);
    controlStack->addWidget(actions);

    auto *mainPage = new QWidget(viewStack);
    auto *mainLayout = new QVBoxLayout(mainPage);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setSpacing(10);
    auto *fieldBlock = new QVBoxLayout;
    fieldBlock->setContentsMargins(0, 0, 0, 0);
    fieldBlock->setSpacing(16);
    fieldBlock->addWidget(field, 0, Qt::AlignHCenter);
    fieldBlock->addWidget(controlStack, 0, Qt::AlignHCenter);
    mainLayout->addLayout(fieldBlock);
    mainLayout->addStretch();
    viewStack->addWidget(mainPage);
    viewStack->addWidget(keypadView);

    auto *layout = new QVBoxLayout(q);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(viewStack);

    QObject::connect(actions, &DialCallPanelActionWidget::triggered, q,
                     [this](CallActionType action, bool checked) { q->actionTriggered(action, checked); });
    QObject::connect(callButton, &AbstractButton::clicked, q, [this] { call(); });
    QObject::connect(keypad, &DialKeypad::triggered, q, [this](Qt::Key key) { keyTriggered(key); });
    QObject::connect(keypadView, &DialKeypadView::triggered, q, [this](Qt::Key key) { sendDtmf(key); });
    QObject::connect(field, &DialPhoneNumberField::returnPressed, q, [this] { numberReturnPressed(); });
    QObject::connect(field, &DialPhoneNumberField::activeTriggered, q, [this] { numberReturnPressed(); });
    QObject::connect(keypadView, &DialSubView::backRequested, q, [this] { returnToMain(); });

    field->setModel(ModelGlobalAccess::model(ModelType::Contact));
    // The lists for a new call and a transfer come with the call operation
    // list; until then their controls stay hidden.
    setVisible(CallActionType::AddCall, false);
    setVisible(CallActionType::Transfer, false);

    currentCall = new DialCurrentCall(q);
    currentCall->setModel(ModelGlobalAccess::model(ModelType::Call));
    QObject::connect(currentCall, &DialCurrentCall::currentIndexChanged, q, &AbstractCallPanel::setIndex);
    q->setIndex(currentCall->currentIndex());
    // Dial mode until a call is current.
    if (!currentCall->currentIndex().isValid())
        q->itemIndexChanged(QModelIndex());
}

DialCurrentCall *DialCallPanel::currentCall() const
{
    return p->currentCall;
}

void DialCallPanelPrivate::returnToMain()
{
    viewStack->setCurrentIndex(0);
    keypadView->reset();
}

bool DialCallPanelPrivate::established() const
{
    const auto state = cell<CallState>(row(), CallModel::StateColumn);
    return state == CallState::Connected || state == CallState::OnHold || state == CallState::Retrieved;
}

bool DialCallPanelPrivate::isConference() const
{
    const auto type = cell<PartyType>(row(), CallModel::PartyTypeColumn);
    if (type == PartyType::ChatGroup || type == PartyType::ConferenceChatGroup)
        return true;
    return cell<bool>(row(), CallModel::ConferenceColumn, Qt::UserRole);
}

bool DialCallPanelPrivate::canAnswer() const
{
    if (actionListFeature())
        return cell<AvailableCallActions>(row(), CallModel::ActionsColumn).contains(CallAction::Answer);
    const auto state = cell<CallState>(row(), CallModel::StateColumn);
    if (state == CallState::Undefined || state == CallState::Started || state == CallState::Disconnected
        || state == CallState::Failed)
        return false;
    return (ringing() && cell<CallDirection>(row(), CallModel::DirectionColumn) == CallDirection::Incoming)
        || cell<SpecialCallType>(row(), CallModel::SpecialTypeColumn) == SpecialCallType::Vm;
}

void DialCallPanelPrivate::keyTriggered(Qt::Key key)
{
    if (field->mode() == DialPhoneNumberField::EditMode)
        field->insertText(callKeyToString(key));
}

void DialCallPanelPrivate::numberReturnPressed()
{
    if (field->mode() == DialPhoneNumberField::EditMode)
        call();
}

// An empty field recalls the number of the call that last became current;
// the next press dials it.
void DialCallPanelPrivate::call()
{
    const QString number = field->number().trimmed();
    if (number.isEmpty()) {
        field->setNumber(Settings(Settings::ProfileScope).value(cRecentNumber).toString());
        return;
    }
    makeCall(number);
}

void DialCallPanelPrivate::makeCall(const QString &number)
{
    returnToMain();
    if (CallBridge *bridge = q->callBridge())
        bridge->makeCall(number, QString());
}

void DialCallPanelPrivate::sendDtmf(Qt::Key key)
{
    if (CallBridge *bridge = q->callBridge())
        bridge->sendDtmf(q->data().toString(), callKeyToDtmf(key));
}

void DialCallPanelPrivate::setEnabled(CallActionType action, bool enabled)
{
    if (QWidget *control = actions->button(action))
        control->setEnabled(enabled);
}

void DialCallPanelPrivate::setVisible(CallActionType action, bool visible)
{
    if (QWidget *control = actions->button(action))
        control->setVisible(visible);
}

void DialCallPanelPrivate::updateActionButtons(const QModelIndex &index)
{
    const auto flags = cell<CallRecordingState>(index, CallModel::RecordingStateColumn);
    const bool isEstablished = established();
    setEnabled(CallActionType::AddCall, isEstablished);
    updateAnswerButton();
    const bool answerable = canAnswer();
    setVisible(CallActionType::Recording,
               isEstablished && !answerable && flags.testFlag(CallRecordingStateFlag::OnDemandAvailable));
    actions->setChecked(CallActionType::Recording,
                        isEstablished && flags.testFlag(CallRecordingStateFlag::OnDemandActive));
    setVisible(CallActionType::AutoRecording,
               isEstablished && !answerable && flags.testFlag(CallRecordingStateFlag::AutoPauseAvailable));
    actions->setChecked(CallActionType::AutoRecording,
                        isEstablished && flags.testFlag(CallRecordingStateFlag::AutoPaused));
    if (actionListFeature())
        return;
    setEnabled(CallActionType::Park, commandsAvailable() && isEstablished);
    setEnabled(CallActionType::Transfer, commandsAvailable() && (ringing() || isEstablished));
    updateHoldButton();
}

void DialCallPanelPrivate::updateHoldButton()
{
    const bool enabled = (commandsAvailable() || isConference()) && established();
    setEnabled(CallActionType::Hold, enabled);
    if (enabled)
        actions->setChecked(CallActionType::Hold,
                            cell<CallState>(row(), CallModel::StateColumn) == CallState::OnHold);
}

void DialCallPanelPrivate::updateAnswerButton()
{
    const bool isRinging = ringing();
    const bool answerable = canAnswer();
    bool shown = false;
    DeviceBridge *devices = q->deviceBridge();
    if (devices && devices->device().type == DeviceType::External && isRinging) {
        actions->setAnswerButtonMenu(nullptr);
        shown = answerable;
    } else if (answerable) {
        actions->setAnswerButtonMenu(nullptr);
        const auto type = isRinging ? CallActionType::Answer : CallActionType::AnswerByRetrieve;
        actions->setButtonActionData(CallActionType::Answer,
                                     ActionData(ActionDataInterface<BasicCallAction::Value>{type},
                                                IconTheme::Default));
        shown = true;
    } else if (isRinging) {
        // The ringing call can be moved to a recently bound device instead.
        QMenu *menu = DeviceTools::createRecentDeviceMenu(q->data().toString(), actions->button(CallActionType::Answer));
        if (menu && !menu->actions().isEmpty()) {
            actions->setAnswerButtonMenu(menu);
            shown = true;
        } else if (menu) {
            menu->deleteLater();
        }
    }
    setVisible(CallActionType::Answer, shown);
    actions->moveEndCallButton(shown ? Qt::AlignLeft : Qt::AlignCenter);
}

void DialCallPanelPrivate::softPhoneActiveChanged(bool active, bool conference)
{
    if (!conference) {
        setEnabled(CallActionType::Mute, active);
        if (!active)
            actions->setChecked(CallActionType::Mute, false);
    }
    setEnabled(CallActionType::Keypad, active);
    updateAnswerButton();
}

void DialCallPanelPrivate::setDescriptionFromState(CallState state, SpecialCallType type, CallAudioState audio)
{
    const char *text = nullptr;
    if (type == SpecialCallType::Vm || type == SpecialCallType::ToVm)
        text = QT_TRANSLATE_NOOP("QObject", "Voicemail...");
    else if (state == CallState::Started || state == CallState::Waiting)
        text = QT_TRANSLATE_NOOP("QObject", "Calling...");
    else if (state == CallState::Connected && audio == CallAudioState::Connecting)
        text = QT_TRANSLATE_NOOP("QObject", "Connecting...");
    else if (state == CallState::Ringing)
        text = QT_TRANSLATE_NOOP("QObject", "Incoming...");
    if (text)
        field->setDescription(QCoreApplication::translate("QObject", text));
}

void DialCallPanelPrivate::setDescription(const QString &text)
{
    if (!text.isEmpty())
        field->setDescription(text);
}

void DialCallPanelPrivate::conferenceChanged(const QString &callId, const QString &conferenceId,
                                             bool conferenceMuted, bool onMyBoundDevice)
{
    if (isConference()) {
        setEnabled(CallActionType::Mute, !conferenceId.isEmpty());
        actions->setChecked(CallActionType::Mute, conferenceMuted);
        return;
    }
    DeviceBridge *devices = q->deviceBridge();
    if (!devices)
        return;
    const bool effective = devices->isSoftPhoneActive() && onMyBoundDevice;
    softPhoneActiveChanged(effective, false);
    actions->setChecked(CallActionType::Mute, effective && devices->isMuted(callId));
}

void DialCallPanelPrivate::availableActionsChanged(const AvailableCallActions &available)
{
    if (!actionListFeature())
        return;
    // A held call lists retrieve, not hold, among its actions: the control
    // that holds also retrieves, so either one enables it.
    const bool holdOffered = available.contains(CallAction::Hold) || available.contains(CallAction::Retrieve);
    setEnabled(CallActionType::Hold, holdOffered);
    actions->setChecked(CallActionType::Hold,
                        holdOffered && cell<CallState>(row(), CallModel::StateColumn) == CallState::OnHold);
    setEnabled(CallActionType::Park, available.contains(CallAction::Park));
    setEnabled(CallActionType::Transfer, available.contains(CallAction::Transfer));
    setEnabled(CallActionType::EndCall, available.contains(CallAction::EndCall));
    updateAnswerButton();
}

DialCallPanel::DialCallPanel(QWidget *parent)
    : AbstractCallPanel(new AbstractCallPanelPrivate, parent)
    , p(new DialCallPanelPrivate(this))
{
    p->initialize();
}

DialCallPanel::~DialCallPanel() = default;

void DialCallPanel::reset()
{
    if (itemIndex().isValid())
        return;
    p->field->reset();
}

void DialCallPanel::setDataManager(DataManager *manager)
{
    AbstractCallPanel::setDataManager(manager);
    if (!d_ptr->identity->model())
        d_ptr->identity->setModel(ModelGlobalAccess::model(ModelType::Call));
    if (!p->currentCall->model()) {
        p->currentCall->setModel(ModelGlobalAccess::model(ModelType::Call));
        p->field->setModel(ModelGlobalAccess::model(ModelType::Contact));
    }
}

void DialCallPanel::itemIndexChanged(const QModelIndex &index)
{
    p->returnToMain();
    const bool valid = index.model() && index.row() >= 0 && index.column() >= 0;
    p->controlStack->setCurrentIndex(valid ? 1 : 0);
    p->field->setMode(valid ? DialPhoneNumberField::CallMode : DialPhoneNumberField::EditMode);
    AbstractCallPanel::itemIndexChanged(index);
}

void DialCallPanel::itemDataChanged(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    const int row = index.row();
    auto at = [&](int column, int role = Qt::DisplayRole) { return index.sibling(row, column).data(role); };
    switch (index.column()) {
    case CallModel::GlobalIdColumn:
    case CallModel::ConferenceColumn:
    case CallModel::ConferenceMuteColumn:
    case CallModel::OnMyDeviceColumn:
        p->conferenceChanged(at(CallModel::IdColumn).toString(), at(CallModel::ConferenceColumn).toString(),
                             at(CallModel::ConferenceMuteColumn).toBool(), at(CallModel::OnMyDeviceColumn).toBool());
        break;
    case CallModel::StateColumn:
        p->actions->setChecked(CallActionType::Hold, at(CallModel::StateColumn).value<CallState>() == CallState::OnHold);
        Q_FALLTHROUGH();
    case CallModel::AudioStateColumn:
    case CallModel::SpecialTypeColumn:
        p->setDescriptionFromState(at(CallModel::StateColumn).value<CallState>(),
                                   at(CallModel::SpecialTypeColumn).value<SpecialCallType>(),
                                   at(CallModel::AudioStateColumn).value<CallAudioState>());
        p->updateActionButtons(index);
        break;
    case CallModel::RecordingStateColumn:
        p->updateActionButtons(index);
        break;
    case CallModel::ActionsColumn:
        p->availableActionsChanged(at(CallModel::ActionsColumn).value<AvailableCallActions>());
        break;
    case CallModel::PartyTypeColumn:
    case CallModel::PartyNumberColumn:
    case CallModel::PartyNameColumn:
    case CallModel::GroupNameColumn:
        if (p->field->mode() == DialPhoneNumberField::CallMode) {
            p->field->setNumber(at(CallModel::PartyNumberColumn).toString());
            p->field->setName(partyDisplayNameWithoutNumber(
                at(CallModel::PartyNameColumn).toString(), at(CallModel::PartyNumberColumn).toString(),
                at(CallModel::GroupNameColumn).toString(), at(CallModel::PartyTypeColumn).value<PartyType>()));
        }
        break;
    case CallModel::TimeColumn: {
        const CallModelItemData item(index);
        const auto type = at(CallModel::SpecialTypeColumn).value<SpecialCallType>();
        if (type == SpecialCallType::Vm || type == SpecialCallType::ToVm
            || at(CallModel::AudioStateColumn).value<CallAudioState>() == CallAudioState::Connecting)
            break;
        const CallState state = item.state();
        if (state == CallState::Connected || state == CallState::Retrieved || item.isOnHold())
            p->setDescription(item.timeString());
        break;
    }
    default:
        break;
    }
}

void DialCallPanel::softPhoneActiveChanged(bool active)
{
    const bool effective = active && (!itemIndex().isValid() || p->onMyBoundDevice());
    p->softPhoneActiveChanged(effective, p->isConference());
}

void DialCallPanel::muteChanged(bool muted)
{
    if (!p->isConference())
        p->actions->setChecked(CallActionType::Mute, muted);
}

void DialCallPanel::actionTriggered(CallActionType action, bool checked)
{
    if (action == CallActionType::Answer) {
        if (p->ringing())
            answerCall();
        else
            answerCallByRetrieve();
        return;
    }
    if (action == CallActionType::Mute && p->isConference()) {
        changeMuteParticipant(!checked);
        return;
    }
    AbstractCallPanel::actionTriggered(action, checked);
}

void DialCallPanel::operationTriggered(CallActionType action, bool)
{
    switch (action) {
    case CallActionType::Keypad:
        p->viewStack->setCurrentIndex(1);
        break;
    default:
        // The lists for a new call and a transfer come with the call
        // operation list.
        p->viewStack->setCurrentIndex(0);
        break;
    }
}
