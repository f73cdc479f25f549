#pragma once

#include "calls/abstractcallpanel.h"

#include <memory>

class DialCallPanelPrivate;
class DialCurrentCall;

// The panel of the dial page through which the user places a call and then
// controls it. It follows the current call: without one it is a dialler (a
// number field over a keypad with a call button); with one the field shows
// the call's number, the party's name and a state line, and the keypad gives
// way to the ten call controls. The in-call keypad and the lists for a new
// call and a transfer open in place of the whole panel. GUI thread.
class DialCallPanel : public AbstractCallPanel
{
    Q_OBJECT

public:
    explicit DialCallPanel(QWidget *parent = nullptr);
    ~DialCallPanel() override;

    // Empties the number field unless a call is followed; never drops the
    // followed call.
    void reset() override;
    // The base's, and the call model when the panel was made before the
    // data hub.
    void setDataManager(DataManager *manager) override;
    // The current call the panel follows.
    DialCurrentCall *currentCall() const;

protected:
    void itemIndexChanged(const QModelIndex &index) override;
    void itemDataChanged(const QModelIndex &index) override;
    void softPhoneActiveChanged(bool active) override;
    void muteChanged(bool muted) override;
    void actionTriggered(CallActionType action, bool checked) override;
    void operationTriggered(CallActionType action, bool checked) override;

private:
    friend class DialCallPanelPrivate;
    std::unique_ptr<DialCallPanelPrivate> p;
};
