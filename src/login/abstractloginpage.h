#pragma once

#include "login/loginpagetype.h"

#include "ui/pages/page/uiobjectinterface.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>

class FocusOnShowHandler;
class QPushButton;
class QVBoxLayout;

// One page of the login window: the window hands it the data hub, its data
// before every showing, and resets it when another page becomes current.
// GUI thread.
class AbstractLoginPage : public QWidget, public UIObjectInterface
{
    Q_OBJECT
public:
    explicit AbstractLoginPage(QWidget *parent = nullptr);

    virtual void setData(const QVariant &data) = 0;
    virtual void reset() = 0;

    void save() override {}
    void restore() override {}
    void setDataManager(DataManager *) override {}

    // A new page of the kind, without a parent; null for a kind that has no
    // page. The caller owns it.
    static AbstractLoginPage *create(LoginPageType type);

protected:
    // The page's own layout: left and right margins 80, bottom 76.
    QVBoxLayout *ifaceLayout() const { return iface; }

private:
    QVBoxLayout *iface = nullptr; // Owned by the page.
};

// A page on which the user acts: a content area, one action button ("Done")
// at the bottom, and Return or Enter anywhere in the window doing what the
// button does (only while isDataReady()). GUI thread.
class LoginInteractionPage : public AbstractLoginPage
{
    Q_OBJECT
public:
    explicit LoginInteractionPage(QWidget *parent = nullptr);

    QPushButton *doneButton() const { return button; }

protected:
    virtual bool isDataReady() const = 0;
    virtual void done() = 0;
    // Enables the button exactly when isDataReady().
    void dataChanged();
    QVBoxLayout *contentLayout() const { return content; }
    // The widget that takes the focus the first time the page is shown.
    void setPreferredFocusWidget(QWidget *widget);

private:
    void trigger();

    FocusOnShowHandler *focusHandler = nullptr; // Child.
    QPushButton *button = nullptr;              // Child.
    QVBoxLayout *content = nullptr;             // Owned by its container.
};
