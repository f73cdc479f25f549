#pragma once

#include <QLineEdit>

class IconButton;

// The line edit of the dial number field: centred text, the placeholder
// "Type number", a backspace control at the right edge shown while there is
// text, and a validator that lets through only what can become a dialable
// number or the name of a PBX service. GUI thread.
class DialLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit DialLineEdit(QWidget *parent = nullptr);

    // The backspace control (child).
    IconButton *backspaceButton() const { return m_backspace; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateBackspace();
    void placeBackspace();

    IconButton *m_backspace; // Child.
};
