#pragma once

#include "calls/callactiontype.h"
#include "ui/pages/page/pageflags.h"

#include <QFrame>
#include <QModelIndex>
#include <QVariant>

class AbstractCallPanelPrivate;
class CallBridge;
class DataManager;
class DeviceBridge;

// The base of every panel that shows the controls of one call. A panel is
// bound to one row of the call model by the call's id: it follows that row
// as the model changes, hands every change of the row's data to the derived
// class one column at a time, asks to be closed when the row is gone, and
// turns a triggered call action into the matching request to the call
// bridge or the device bridge. How it looks belongs to the derived classes.
// GUI thread.
class AbstractCallPanel : public QFrame, public DataObjectInterface
{
    Q_OBJECT
    Q_PROPERTY(QVariant data READ data WRITE setData)

public:
    ~AbstractCallPanel() override;

    // The call id, as text (empty while unbound).
    QVariant data() const override;
    // Binds the panel to the call with this id.
    void setData(const QVariant &data) override;
    void reset() override;

    // Looks the call and device bridges up in the hub's registry and
    // follows the softphone's activity and the call's mute.
    virtual void setDataManager(DataManager *manager);

    // The followed row; invalid while the call is not in the call model.
    QModelIndex itemIndex() const;
    // Binds the panel to the call of that row.
    void setIndex(const QModelIndex &index);

    CallBridge *callBridge() const;
    DeviceBridge *deviceBridge() const;

signals:
    void closeRequested();

public slots:
    // Turns a control's action into requests; checked is the state the
    // control reports with its click.
    virtual void actionTriggered(CallActionTypeWrapper<CallActionSet::Basic>::Value action, bool checked);

protected:
    // Takes d, whose derived class the derived panel may choose.
    AbstractCallPanel(AbstractCallPanelPrivate *d, QWidget *parent = nullptr);

    // The row was found, moved or lost.
    virtual void itemIndexChanged(const QModelIndex &index);
    // One changed cell of the row.
    virtual void itemDataChanged(const QModelIndex &index);
    virtual void softPhoneActiveChanged(bool active) = 0;
    virtual void muteChanged(bool muted) = 0;
    // The actions that need more than one request: transfer, CAD, new call,
    // participants, keypad.
    virtual void operationTriggered(CallActionTypeWrapper<CallActionSet::Basic>::Value action, bool checked) = 0;
    virtual void startVideo();
    virtual void stopVideo();

    void answerCall();
    void answerCallByRetrieve();
    void answerCallWithVideo();
    void holdCall();
    void retrieveCall();
    void endCall();
    void parkCall();
    void startRecord();
    void stopRecord();
    void pauseAutoRecord();
    void continueAutoRecord();
    void changeMuteParticipant(bool muted);
    void changeMute(bool mute);

    // The text of a column of the followed row (display role).
    QString itemText(int column) const;

    AbstractCallPanelPrivate *const d_ptr;

private:
    Q_DECLARE_PRIVATE(AbstractCallPanel)
};
