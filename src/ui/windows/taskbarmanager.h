#pragma once

#include <QObject>
#include <QPointer>

class AbstractActivationObject;
class ActivationProxyObject;
class WindowContext;

// Keeps the text of the application's task-bar badge: the number of unseen
// activities (capped at 99), cleared when the user logs out. The desktop form
// shows it in the tray icon's tool tip. GUI thread.
class TaskBarManager : public QObject
{
    Q_OBJECT
public:
    // The platform's manager.
    static TaskBarManager *createNative(QObject *parent = nullptr);
    explicit TaskBarManager(QObject *parent = nullptr);
    ~TaskBarManager() override;

    QString badgeText() const { return badge; }
    void setBadgeText(const QString &text);
    // The login activation: deactivation clears the badge.
    AbstractActivationObject *activationObject() const;
    void setActivationObject(AbstractActivationObject *object);
    // Follows the missed-activities bridge's totalChanged(int).
    virtual void setContext(WindowContext *context);

protected:
    virtual void badgeTextChanged(const QString &text);
    virtual void activationChanged(bool activated);

private slots:
    void onTotalChanged(int total);

private:
    QString badge;
    ActivationProxyObject *proxy = nullptr; // Child.
};
