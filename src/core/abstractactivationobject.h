#pragma once

#include <QObject>

// Whether something is activated (a window, a page, a row the user acts on).
// Only the class family emits activationChanged, through
// activationDidChange(). Lives in the GUI thread.
class AbstractActivationObject : public QObject
{
    Q_OBJECT

public:
    explicit AbstractActivationObject(QObject *parent = nullptr);
    ~AbstractActivationObject() override;

    virtual bool isActivated() const = 0;

signals:
    void activationChanged(bool activated, QPrivateSignal);

protected:
    // Emits activationChanged; subclasses call it whenever their value changes.
    virtual void activationDidChange(bool activated);
};
