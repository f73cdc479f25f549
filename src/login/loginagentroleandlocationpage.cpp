#include "login/loginagentroleandlocationpage.h"

#include "login/loginbridge.h"
#include "login/logininputdetails.h"
#include "login/logintools.h"

#include "data/hub/datamanager.h"
#include "session/cstasession.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int cIdRole = Qt::UserRole + 1;

} // namespace

LoginAgentRoleAndLocationPage::LoginAgentRoleAndLocationPage(QWidget *parent)
    : LoginInteractionPage(parent)
{
    setObjectName(QStringLiteral("LoginAgentRoleAndLocationPage"));
    doneButton()->setText(tr("Apply"));
    contentLayout()->setContentsMargins(15, 0, 15, 0);

    title = new QLabel(tr("Role Selection"), this);
    title->setProperty("styleClass", QStringLiteral("title"));
    title->setAlignment(Qt::AlignHCenter);
    roles = new QListWidget(this);
    roles->setObjectName(QStringLiteral("AgentRoleSelectionItemView"));
    roles->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    // Space checks the current role; the rows are not selected.
    roles->setSelectionMode(QAbstractItemView::NoSelection);
    roles->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Minimum);
    auto *section = new QVBoxLayout;
    section->setSpacing(15);
    section->setContentsMargins(0, 10, 0, 0);
    section->addWidget(title, 0, Qt::AlignHCenter);
    section->addWidget(roles, 1);
    contentLayout()->addLayout(section);

    autoApply = new QCheckBox(tr("Apply to future login"), this);
    autoApply->setObjectName(QStringLiteral("AutoApplySwitch"));
    contentLayout()->addWidget(autoApply);
    contentLayout()->addStretch(1);
    setPreferredFocusWidget(roles);
    dataChanged();
}

void LoginAgentRoleAndLocationPage::setDataManager(DataManager *manager)
{
    if (!manager || session)
        return;
    session = manager->session();
    if (session)
        // Emitted on the PBX worker thread: queued here.
        connect(session, &CstaSession::agentRolesChanged, this, [this] { updateRoles(); }, Qt::QueuedConnection);
    updateRoles();
}

void LoginAgentRoleAndLocationPage::updateRoles()
{
    const QSet<QString> checked = checkedRoles() + preselected;
    roles->clear();
    const AgentRoles list = session ? session->agentRoles() : AgentRoles();
    for (const AgentRole &role : list) {
        const QString text = role.ext.isEmpty() ? role.name : QStringLiteral("%1 (%2)").arg(role.name, role.ext);
        auto *item = new QListWidgetItem(text, roles);
        item->setData(cIdRole, role.id);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(checked.contains(role.id) ? Qt::Checked : Qt::Unchecked);
    }
    if (roles->count() > 0)
        roles->setCurrentRow(0);
}

void LoginAgentRoleAndLocationPage::setData(const QVariant &data)
{
    if (!data.canConvert<AgentRoleAndLocationLogin>())
        return;
    preselected = data.value<AgentRoleAndLocationLogin>().roleIds;
    updateRoles();
}

QSet<QString> LoginAgentRoleAndLocationPage::checkedRoles() const
{
    QSet<QString> ids;
    for (int row = 0; row < roles->count(); ++row) {
        const QListWidgetItem *item = roles->item(row);
        if (item->checkState() == Qt::Checked)
            ids.insert(item->data(cIdRole).toString());
    }
    return ids;
}

void LoginAgentRoleAndLocationPage::save()
{
    LoginTools::setFlagEnabled(GeneralLoginFlag::SilentAgentLogin, autoApply->isChecked());
}

void LoginAgentRoleAndLocationPage::restore()
{
    autoApply->setChecked(LoginTools::isFlagEnabled(GeneralLoginFlag::SilentAgentLogin));
}

void LoginAgentRoleAndLocationPage::done()
{
    // The switch takes effect for the next login of this profile.
    save();
    preselected.clear();
    LoginBridge::instance()->agentLogin(checkedRoles());
    LoginBridge::instance()->selectLocation(QString());
}
