#pragma once

#include "calls/dial/dialsubview.h"

class DialKeypad;
class TextLabel;

// The in-call keypad of the dial call panel: a key sends a DTMF code
// through the owner and the keys pressed so far stay visible above the
// keypad, the latest at the right. GUI thread.
class DialKeypadView : public DialSubView
{
    Q_OBJECT

public:
    explicit DialKeypadView(QWidget *parent = nullptr);

    DialKeypad *keypad() const { return m_keypad; }
    // The keys pressed so far.
    QString digits() const;
    void reset() override;

signals:
    void triggered(Qt::Key key);

private:
    TextLabel *m_digits;  // Child.
    DialKeypad *m_keypad; // Child.
};
