#pragma once

#include "login/abstractloginpage.h"

#include <QPointer>
#include <QSet>

class CstaSession;
class QCheckBox;
class QLabel;
class QListWidget;

// The page on which an agent picks the agent roles (call groups) to log in
// to before the main window opens. The roles come from the PBX session of
// the data hub; the user locations come with their own subsystem, so the
// location list stays hidden and an empty location is chosen. "Apply to
// future login" is the profile's silent agent login. GUI thread.
class LoginAgentRoleAndLocationPage : public LoginInteractionPage
{
    Q_OBJECT
public:
    explicit LoginAgentRoleAndLocationPage(QWidget *parent = nullptr);

    void setData(const QVariant &data) override;
    void reset() override {}
    void setDataManager(DataManager *manager) override;
    void save() override;
    void restore() override;

    // The ids of the checked roles.
    QSet<QString> checkedRoles() const;

protected:
    bool isDataReady() const override { return true; }
    void done() override;

private:
    void updateRoles();

    QPointer<CstaSession> session;
    QListWidget *roles = nullptr;   // Child.
    QLabel *title = nullptr;        // Child.
    QCheckBox *autoApply = nullptr; // Child.
    QSet<QString> preselected;
};
