#pragma once

#include "login/loginpagetype.h"

#include "ui/windows/window.h"

#include <QHash>
#include <QPointer>
#include <QVariant>

class AbstractLoginPage;
class DataManager;
class QLabel;
class QMessageBox;
class QStackedLayout;

// The window in which the user logs in: a small frameless window with a
// close button (which quits), the logo and one area showing one login page
// at a time. Passive: the login manager drives it through the login UI
// bridge; it answers through the login bridge. Made by the window factory
// for WindowType::Login. GUI thread.
class LoginWindow : public Window
{
    Q_OBJECT
public:
    explicit LoginWindow(QWidget *parent = nullptr);
    ~LoginWindow() override;

    // Set once; later calls and null change nothing. Hands the hub to the
    // pages and follows the login UI bridge.
    void setDataManager(DataManager *manager);
    void save() override;
    void restore() override;

    // The page of the kind, created on first demand (null for a kind that
    // has no page).
    AbstractLoginPage *page(LoginPageType type);
    AbstractLoginPage *currentPage() const;

public slots:
    void showPage(LoginPageType type, const QVariant &data);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void showAlreadyLoggedInDialog();

    DataManager *dataManager = nullptr;              // Not owned.
    QLabel *logo = nullptr;                          // Child.
    QStackedLayout *stack = nullptr;                 // Owned by its container.
    QHash<LoginPageType, AbstractLoginPage *> pages; // Children of the page area.
    QPointer<QMessageBox> question;                  // Child while open.
};
