#include "login/passwordlineedit.h"

#include <QAction>
#include <QIcon>

PasswordLineEdit::PasswordLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setEchoMode(QLineEdit::Password);
    reveal = addAction(QIcon(QStringLiteral(":/View/show_password.svg")), QLineEdit::TrailingPosition);
    reveal->setObjectName(QStringLiteral("RevealPasswordAction"));
    reveal->setToolTip(tr("Show password"));
    reveal->setCheckable(true);
    connect(reveal, &QAction::toggled, this, &PasswordLineEdit::setRevealed);
}

void PasswordLineEdit::setRevealed(bool revealed)
{
    setEchoMode(revealed ? QLineEdit::Normal : QLineEdit::Password);
    reveal->setIcon(QIcon(revealed ? QStringLiteral(":/View/show_password_checked.svg")
                                   : QStringLiteral(":/View/show_password.svg")));
    if (reveal->isChecked() != revealed)
        reveal->setChecked(revealed);
    reveal->setToolTip(revealed ? tr("Hide password") : tr("Show password"));
}
