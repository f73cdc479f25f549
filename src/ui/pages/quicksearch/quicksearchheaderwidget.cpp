#include "ui/pages/quicksearch/quicksearchheaderwidget.h"

#include "app/base/api/apiinfo.h"
#include "app/base/api/apiinfohandler.h"
#include "models/modelfilter.h"
#include "ui/core/handlers/objectnametools.h"
#include "ui/layouts/layoutfacilities.h"
#include "ui/pages/common/commonactions.h"
#include "ui/pages/completers/addressbookcompleter.h"
#include "ui/pages/page/partypages.h"
#include "ui/widgets/buttongroup.h"
#include "ui/widgets/menubutton.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPersistentModelIndex>
#include <QPointer>

class QuickSearchHeaderWidgetPrivate
{
public:
    struct User
    {
        QString name;
        QString number;
        QString id;
        PartyType type = PartyType::Unknown;
        void clear() { *this = User(); }
    };

    void setUser(const QModelIndex &index);
    void searchAction();
    void showUserPage();
    void showNumberPage();
    void showRolePage(const QString &role, const QString &roleName);
    void showSmsPopup();
    // Chat and SMS both on and the number road installed.
    bool smsToNumberAvailable() const;
    bool isSmsToNumberEnabled(const QString &text) const;
    void searchEditChanged(const QString &text);
    void sendAnalytics();
    QString actionName() const;

    QuickSearchHeaderWidget *q = nullptr;
    User user;
    QuickSearchHeaderWidget::ActionType actionType = QuickSearchHeaderWidget::None;
    QPersistentModelIndex identity;
    QuickSearchServices services;
    QLineEdit *searchEdit = nullptr;              // Child.
    IconButton *searchButton = nullptr;           // Child.
    PhoneNumberCompleter *completer = nullptr;    // Child.
    ModelValueFilter<PartyType> *partyTypeFilter = nullptr; // Owned by the completer.
    QWidget *actionButtonsWidget = nullptr;       // Child.
    IconButton *smsButton = nullptr;              // Child.
    IconButton *closeButton = nullptr;            // Child.
};

QString QuickSearchHeaderWidgetPrivate::actionName() const
{
    switch (actionType) {
    case QuickSearchHeaderWidget::Call:
        return QStringLiteral("Call");
    case QuickSearchHeaderWidget::Sms:
        return QStringLiteral("Sms");
    default:
        return QStringLiteral("None");
    }
}

void QuickSearchHeaderWidgetPrivate::sendAnalytics()
{
    if (services.sendAnalytics)
        services.sendAnalytics(QStringLiteral("quick_search"), actionName());
}

void QuickSearchHeaderWidgetPrivate::setUser(const QModelIndex &index)
{
    user.name = index.siblingAtColumn(3).data().toString();
    user.number = index.siblingAtColumn(3).data(Qt::UserRole + 2).toString();
    if (user.number.isEmpty())
        user.number = index.siblingAtColumn(15).data(Qt::UserRole).toString();
    user.id = index.siblingAtColumn(0).data(Qt::UserRole).toString();
    if (user.id.isEmpty())
        user.id = index.siblingAtColumn(0).data().toString();
    user.type = index.siblingAtColumn(7).data(Qt::UserRole).value<PartyType>();
    identity = index;
}

bool QuickSearchHeaderWidgetPrivate::smsToNumberAvailable() const
{
    const bool chat = !services.chatAvailable || services.chatAvailable();
    return chat && services.smsAvailable && services.smsAvailable() && services.isSmsToNumberEnabled;
}

bool QuickSearchHeaderWidgetPrivate::isSmsToNumberEnabled(const QString &text) const
{
    return services.isSmsToNumberEnabled && services.isSmsToNumberEnabled(text);
}

void QuickSearchHeaderWidgetPrivate::searchEditChanged(const QString &text)
{
    bool shown = false;
    QString search = text;
    if (actionType == QuickSearchHeaderWidget::Sms) {
        if (services.stripPhoneNumber)
            search = services.stripPhoneNumber(text);
        // A message goes to a chosen user, or, with the number road, to any
        // number an SMS can reach.
        if (smsToNumberAvailable())
            shown = isSmsToNumberEnabled(search) || !user.id.isEmpty();
        else
            shown = !user.id.isEmpty() && user.type == PartyType::User;
    } else {
        search = user.number.isEmpty() ? text : user.number;
        shown = !search.isEmpty();
    }
    searchButton->setVisible(shown);
    const QString prefix = actionType == QuickSearchHeaderWidget::Sms
                               ? QCoreApplication::translate("QObject", "Chat with")
                               : actionType == QuickSearchHeaderWidget::Call
                                     ? QCoreApplication::translate("QObject", "Call to")
                                     : QString();
    searchButton->setToolTip(QStringLiteral("%1 %2").arg(prefix, user.name.isEmpty() ? search : user.name));
}

void QuickSearchHeaderWidgetPrivate::showUserPage()
{
    if (user.type == PartyType::Unknown)
        user.id = user.number;
    const PageData page = associatedPageData(PartyId(user.id, user.type), PageCategory::Default);
    if (services.showPage && page.isValid())
        services.showPage(page);
}

void QuickSearchHeaderWidgetPrivate::searchAction()
{
    if (searchEdit->text().isEmpty())
        return;
    if (actionType == QuickSearchHeaderWidget::Call) {
        sendAnalytics();
        const QString number = user.number.isEmpty() ? searchEdit->text() : user.number;
        if (services.makeCall)
            services.makeCall(number.simplified());
        return;
    }
    if (actionType != QuickSearchHeaderWidget::Sms)
        return;
    const QString text = searchEdit->text();
    if (smsToNumberAvailable() && isSmsToNumberEnabled(text)) {
        const QString resolved = services.resolvedNumber ? services.resolvedNumber(text) : QString();
        if (resolved.isEmpty()) {
            // The answer comes back through setResolvedNumber.
            user.number = text;
            if (services.resolveNumber)
                services.resolveNumber(text);
            return;
        }
        user.number = resolved;
        showNumberPage();
        return;
    }
    if (!user.id.isEmpty()) {
        sendAnalytics();
        showUserPage();
    }
}

void QuickSearchHeaderWidgetPrivate::showNumberPage()
{
    sendAnalytics();
    const bool agentSms = ApiFeatureTest::isEnabled(ApiFeature::AgentSms)
                          && ApiFeatureTest::isEnabled(ApiFeature::AgentChats);
    if (!agentSms || !smsToNumberAvailable() || !isSmsToNumberEnabled(user.number)) {
        showUserPage();
        return;
    }
    if (!services.activeSmsRoleAvailable || !services.activeSmsRoleAvailable()) {
        showSmsPopup();
        return;
    }
    const QPair<QString, QString> role = services.activeRole ? services.activeRole() : QPair<QString, QString>();
    showRolePage(role.first, role.second);
}

void QuickSearchHeaderWidgetPrivate::showRolePage(const QString &role, const QString &roleName)
{
    // Sending as oneself is the ordinary conversation with the number.
    if (role.isEmpty() || role == PartyPageServices::currentUserId() || !services.openRoleConversation) {
        showUserPage();
        return;
    }
    services.openRoleConversation(user.number, user.name.isEmpty() ? user.number : user.name, role, roleName);
}

void QuickSearchHeaderWidgetPrivate::showSmsPopup()
{
    QPointer<QuickSearchHeaderWidget> guard(q);
    const bool offered = services.chooseSmsRole
                         && services.chooseSmsRole(searchEdit, [this, guard](const QString &role, const QString &name) {
                                if (guard)
                                    showRolePage(role, name);
                            });
    if (!offered)
        showUserPage();
}

QuickSearchHeaderWidget::QuickSearchHeaderWidget(QWidget *parent)
    : QWidget(parent)
    , d(new QuickSearchHeaderWidgetPrivate)
{
    d->q = this;
    d->searchEdit = new QLineEdit(this);
    d->searchEdit->setObjectName(ObjectNameTools::getName(ObjectType::Edit, QStringLiteral("Search"), this));
    d->searchEdit->setTextMargins(16, 2, 0, 2);
    d->searchEdit->setFixedHeight(32);
    d->searchEdit->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);

    d->searchButton = new IconButton(d->searchEdit);
    d->searchButton->setObjectName(QStringLiteral("Search"));
    d->searchButton->setIconSize(QSize(32, 32));
    d->searchButton->setPressIconEnabled(true);
    auto *fieldLayout = new QBoxLayout(QBoxLayout::LeftToRight, d->searchEdit);
    fieldLayout->setContentsMargins(0, 0, 0, 0);
    fieldLayout->setSpacing(5);
    LayoutFacilities::setEffectiveMargins(fieldLayout, false);
    fieldLayout->addStretch();
    fieldLayout->addWidget(d->searchButton);

    d->completer = new PhoneNumberCompleter(this);
    d->completer->setPreferredWidth(268);
    d->completer->setWidget(d->searchEdit);
    d->completer->setObjectName(ObjectNameTools::getName(ObjectType::Completer, QStringLiteral("Search"), this));
    d->partyTypeFilter = new ModelValueFilter<PartyType>(ModelCommonObjectData(7, Qt::UserRole));
    d->completer->addFilter(d->partyTypeFilter);

    d->actionButtonsWidget = new QWidget(this);
    auto *buttons = new QBoxLayout(QBoxLayout::LeftToRight, d->actionButtonsWidget);
    buttons->setSpacing(8);
    buttons->setContentsMargins(0, 0, 0, 0);
    LayoutFacilities::setEffectiveMargins(buttons, false);
    auto *group = new ButtonGroup(this);
    const struct
    {
        ActionType type;
        const char *name;
        const char *text;
        const char *icon;
    } actions[] = {
        {Sms, "Chat", QT_TRANSLATE_NOOP("QObject", "New message to"), ":/MainWindow/sms_green.svg"},
        {Call, "Call", QT_TRANSLATE_NOOP("QObject", "New call to"), ":/MainWindow/dial_green.svg"},
    };
    for (const auto &action : actions) {
        auto *button = new IconButton(d->actionButtonsWidget);
        button->setObjectName(QString::fromLatin1(action.name));
        button->setToolTip(QCoreApplication::translate("QObject", action.text));
        button->setIcon(QIcon(QString::fromLatin1(action.icon)));
        button->setIconSize(QSize(32, 32));
        button->setPressIconEnabled(true);
        group->addButton(QVariant(int(action.type)), button);
        buttons->addWidget(button);
        if (action.type == Sms)
            d->smsButton = button;
    }

    const ActionData close(ActionDataInterface<CommonActionType>{CommonActionType::Close}, IconTheme::Default);
    d->closeButton = new IconButton(this);
    d->closeButton->setObjectName(close.name);
    d->closeButton->setToolTip(QCoreApplication::translate("QObject", "Close search"));
    d->closeButton->setIcon(close.icon.toIcon());
    d->closeButton->setIconSize(QSize(14, 14));

    auto *layout = new QBoxLayout(QBoxLayout::LeftToRight, this);
    layout->setSpacing(4);
    layout->setContentsMargins(0, 0, 0, 0);
    LayoutFacilities::setEffectiveMargins(layout, false);
    layout->addWidget(d->searchEdit, 1);
    layout->addWidget(d->closeButton);
    layout->addWidget(d->actionButtonsWidget, 0, Qt::AlignRight);

    connect(d->closeButton, &AbstractButton::clicked, this, &QuickSearchHeaderWidget::restore);
    connect(group, &ButtonGroup::clicked, this,
            [this](const QVariant &key) { setActionType(ActionType(key.toInt())); });
    connect(d->searchEdit, &QLineEdit::textChanged, this, [this](const QString &text) { d->searchEditChanged(text); });
    connect(d->searchEdit, &QLineEdit::textEdited, this, [this](const QString &text) {
        d->user.clear();
        if (d->identity.isValid()) {
            d->identity = QModelIndex();
            d->searchEditChanged(text);
        }
    });
    connect(d->searchEdit, &QLineEdit::returnPressed, this, [this] { d->searchAction(); });
    connect(d->searchButton, &AbstractButton::clicked, this, [this] { d->searchAction(); });
    connect(d->completer, &AbstractCompleter::completedIndex, this, [this](const QModelIndex &index) {
        d->setUser(index);
        d->searchEdit->setText(d->user.number.isEmpty() ? d->user.name : d->user.number);
        d->searchAction();
    });
    connect(d->completer, &AbstractCompleter::autoCompletedIndex, this, [this](const QModelIndex &index) {
        d->setUser(index);
        d->searchEditChanged(d->user.number);
    });
    restore();
}

QuickSearchHeaderWidget::~QuickSearchHeaderWidget() = default;

QAbstractItemModel *QuickSearchHeaderWidget::contactModel() const
{
    return d->completer->model();
}

void QuickSearchHeaderWidget::setContactModel(QAbstractItemModel *model)
{
    d->completer->setModel(model);
}

void QuickSearchHeaderWidget::setServices(const QuickSearchServices &services)
{
    d->services = services;
    const bool chat = !services.chatAvailable || services.chatAvailable();
    d->smsButton->setVisible(chat);
    if (!chat && d->actionType == Sms)
        restore();
}

void QuickSearchHeaderWidget::setResolvedNumber(const QString &number, const QString &resolvedNumber)
{
    // An answer for another number than the one asked about is stale.
    if (number != d->user.number || resolvedNumber.isEmpty() || d->actionType != Sms)
        return;
    if (d->user.id.isEmpty()) {
        d->user.id = resolvedNumber;
        d->user.type = PartyType::Unknown;
    }
    d->user.number = resolvedNumber;
    d->showNumberPage();
}

void QuickSearchHeaderWidget::restore()
{
    setActionType(None);
}

QuickSearchHeaderWidget::ActionType QuickSearchHeaderWidget::actionType() const
{
    return d->actionType;
}

void QuickSearchHeaderWidget::setActionType(ActionType type)
{
    if (type == None) {
        d->closeButton->hide();
        d->searchEdit->hide();
        d->actionButtonsWidget->show();
        emit searchHidden(true);
        d->actionType = None;
        return;
    }
    emit searchHidden(false);
    d->actionButtonsWidget->hide();
    d->closeButton->show();
    d->searchEdit->show();
    if (type == d->actionType)
        return;
    d->actionType = type;
    d->searchEdit->setFocus();
    QSet<PartyType> types;
    QString placeholder;
    if (type == Sms) {
        placeholder = QCoreApplication::translate("QObject", "New message to");
        types = {PartyType::User};
        if (d->smsToNumberAvailable())
            types += {PartyType::LocalUser, PartyType::PersonalContact, PartyType::SpeedDial};
    } else {
        placeholder = QCoreApplication::translate("QObject", "New call to");
        types = {PartyType::User,          PartyType::LocalUser,  PartyType::PersonalContact,
                 PartyType::Agent,         PartyType::SystemService, PartyType::Conference,
                 PartyType::ConferenceChatGroup, PartyType::SpeedDial};
    }
    d->searchEdit->setPlaceholderText(placeholder);
    d->searchEdit->clear();
    d->user.clear();
    d->searchButton->setIcon(QIcon(QString::fromLatin1(type == Sms ? ":/MainWindow/sms_green.svg"
                                                                   : ":/MainWindow/dial_green.svg")));
    d->searchButton->hide();
    d->partyTypeFilter->setValues(types);
}
