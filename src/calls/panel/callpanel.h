#pragma once

#include "calls/abstractcallpanel.h"

#include <QHash>

#include <functional>
#include <memory>

class CallPanelPrivate;
class IconButton;

// The row of round buttons under a call on a call tab page: answer,
// retrieve, end, hold, mute, record, transfer, park and keypad. Each button
// is shown, hidden, enabled and checked from the call's state, available
// actions, special type, device and recording flags; triggered buttons
// become requests, and the actions that open a view (keypad, transfer) go
// to the owner through the call action handler. GUI thread.
class CallPanel : public AbstractCallPanel
{
    Q_OBJECT

public:
    using CallActionHandler = std::function<void(CallActionType, bool)>;

    explicit CallPanel(QWidget *parent = nullptr);
    ~CallPanel() override;

    // The button of an action, or null when the panel has none.
    IconButton *button(CallActionType action) const;
    const QHash<CallActionType, IconButton *> &buttonMap() const;

    void setCallActionHandler(CallActionHandler handler);
    CallActionHandler callActionHandler() const;
    // Checks the Transfer or Keypad button when the matching view opens or
    // closes; other actions are ignored.
    void setOperationChecked(CallActionType action, bool checked);
    // The style property "alternate".
    void setAlternateBackground(bool alternate);
    int maxButtonLayoutWidth() const;
    void setMaxButtonLayoutWidth(int width);

    void actionTriggered(CallActionType action, bool checked) override;

protected:
    void itemIndexChanged(const QModelIndex &index) override;
    void itemDataChanged(const QModelIndex &index) override;
    void softPhoneActiveChanged(bool active) override;
    void muteChanged(bool muted) override;
    void operationTriggered(CallActionType action, bool checked) override;

private:
    friend class CallPanelPrivate;
    std::unique_ptr<CallPanelPrivate> p;
};
