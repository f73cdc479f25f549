#pragma once

#include <QLineEdit>

class QAction;

// A password field: the text is masked (Qt then refuses to copy or cut it),
// and a button at its end shows it while the user wants to check what was
// typed. GUI thread.
class PasswordLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit PasswordLineEdit(QWidget *parent = nullptr);

    bool isRevealed() const { return echoMode() == QLineEdit::Normal; }
    void setRevealed(bool revealed);

private:
    QAction *reveal = nullptr; // Child.
};
