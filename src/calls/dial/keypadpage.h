#pragma once

#include "ui/pages/page/page.h"

class DialKeypad;
class ModelItemIdentity;
class TextLabel;

// The page of one call that sends DTMF: the keys pressed so far in a large
// line over a keypad. Its data is the call's identifier; a key press sends
// the key's DTMF code for that call through the call bridge. GUI thread.
class KeypadPage : public Page
{
    Q_OBJECT

public:
    explicit KeypadPage(QWidget *parent = nullptr);

    QVariant data() const override;
    void setData(const QVariant &data) override;
    // Also empties the digits line.
    void reset() override;
    // Finds the call model when the page was made before the data hub.
    void setDataManager(DataManager *manager) override;

    DialKeypad *keypad() const { return m_keypad; }
    QString digits() const;

private:
    void keyTriggered(Qt::Key key);

    ModelItemIdentity *m_identity; // Child.
    TextLabel *m_digits;           // Child of the content widget.
    DialKeypad *m_keypad;          // Child of the content widget.
};
