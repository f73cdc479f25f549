#pragma once

#include <QHash>
#include <QWidget>

class AbstractButton;
class QGridLayout;

// The twelve-key telephone keypad: a key acts when its button is pressed,
// or when its keyboard key is typed while the keypad or one of its buttons
// has the focus. Column 0 and row 4 of the grid stay free for buttons of the
// owner. GUI thread.
class DialKeypad : public QWidget
{
    Q_OBJECT

public:
    explicit DialKeypad(QWidget *parent = nullptr);

    // Adds a button of the owner to the keypad's grid; the keypad becomes
    // its parent.
    void insertButton(AbstractButton *button, int row, int column, int rowSpan, int columnSpan,
                      Qt::Alignment alignment);
    // Emits triggered(key) when the key is one of the twelve.
    void activated(Qt::Key key);

    // The button of a key, or null.
    AbstractButton *button(Qt::Key key) const { return m_buttons.value(key); }

signals:
    void triggered(Qt::Key key);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QGridLayout *m_layout;                       // Child.
    QHash<Qt::Key, AbstractButton *> m_buttons; // Children.
};
