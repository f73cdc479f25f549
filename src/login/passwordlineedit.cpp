#include "login/passwordlineedit.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>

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

void PasswordLineEdit::keyPressEvent(QKeyEvent *event)
{
    if (!isRevealed() && (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut))) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void PasswordLineEdit::contextMenuEvent(QContextMenuEvent *event)
{
    // The standard menu offers nothing a password field needs.
    event->accept();
}
