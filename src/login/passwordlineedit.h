#pragma once

#include <QLineEdit>

class QAction;

// A password field: the text is masked, a button at its end shows it while
// the user wants to check what was typed; the text is never copied out of
// the field (copy and cut are refused while it is masked). GUI thread.
class PasswordLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit PasswordLineEdit(QWidget *parent = nullptr);

    bool isRevealed() const { return echoMode() == QLineEdit::Normal; }
    void setRevealed(bool revealed);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QAction *reveal = nullptr; // Child.
};
