#pragma once

#include "login/abstractloginpage.h"

class QLabel;
class QPushButton;

// The page shown while a login step runs: a busy mark, an optional text and
// an optional Cancel that aborts the login through the login bridge. Data:
// a LoginWaitInfo (anything else shows neither text nor Cancel). GUI thread.
class LoginWaitPage : public AbstractLoginPage
{
    Q_OBJECT
public:
    explicit LoginWaitPage(QWidget *parent = nullptr);

    void setData(const QVariant &data) override;
    void reset() override;

protected:
    void timerEvent(QTimerEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QLabel *busy = nullptr;         // Child.
    QLabel *text = nullptr;         // Child.
    QPushButton *cancel = nullptr;  // Child.
    int timer = 0;
    int phase = 0;
};
