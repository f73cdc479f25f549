#pragma once

#include "ui/windows/uiactivationbridge.h"

#include <QObject>
#include <QPointer>

#include <functional>

// Holds the activation centre weakly and connects to it once. GUI thread.
class UiActivationTracker : public QObject
{
    Q_OBJECT
public:
    explicit UiActivationTracker(QObject *parent = nullptr);
    ~UiActivationTracker() override;

    UiActivationCenter *center() const { return activationCenter; }
    // Ignored for null or while a living centre is held.
    virtual void setCenter(QObject *center);

protected:
    virtual void connectToCenter() = 0;

private:
    QPointer<UiActivationCenter> activationCenter;
};

// Tells when the compact page of one kind becomes the active one (and, with
// an accept expression, only the pages it accepts).
class PageActivationTracker : public UiActivationTracker
{
    Q_OBJECT
public:
    using AcceptExpression = std::function<bool(const CompactPageData &data)>;

    explicit PageActivationTracker(QObject *parent = nullptr);
    PageActivationTracker(int pageType, QObject *parent = nullptr);

    void setAssociatedType(int pageType) { associatedType = pageType; }
    void setAcceptExpression(AcceptExpression expression) { accept = std::move(expression); }
    void activate(const CompactPageData &data);

signals:
    void activated(const CompactPageData &data);

protected:
    void connectToCenter() override;

private:
    void pageChanged(int pageType);

    int associatedType = 0;
    AcceptExpression accept;
};
