#pragma once

#include "models/party/partyid.h"
#include "ui/pages/page/pagedata.h"

#include <QPair>
#include <QWidget>

#include <functional>
#include <memory>

class QAbstractItemModel;
class QuickSearchHeaderWidgetPrivate;

// What the quick search hands on: a call to dial and a page to show. The
// data hub installs the call bridge's makeCall and the activation bridge's
// showPage. The message-to-number road plugs in its pieces as the call user
// interface and the agent features come: while isSmsToNumberEnabled is not
// installed, messages go to chosen users only.
struct QuickSearchServices
{
    std::function<void(const QString &number)> makeCall;
    std::function<void(const PageData &page)> showPage;
    std::function<void(const QString &event, const QString &action)> sendAnalytics;
    std::function<bool()> chatAvailable;

    // Whether the user profile has the SMS feature.
    std::function<bool()> smsAvailable;
    // Whether a text is a number an SMS can go to, and the number as the
    // PBX dials it (spaces and punctuation stripped).
    std::function<bool(const QString &text)> isSmsToNumberEnabled;
    std::function<QString(const QString &text)> stripPhoneNumber;
    // The SMS number resolver: the resolved form of a number (empty while
    // unknown), and a request to resolve one; the answer comes back through
    // QuickSearchHeaderWidget::setResolvedNumber.
    std::function<QString(const QString &number)> resolvedNumber;
    std::function<void(const QString &number)> resolveNumber;
    // The call-centre roles: whether the active role may send SMS, and that
    // role (id, name).
    std::function<bool()> activeSmsRoleAvailable;
    std::function<QPair<QString, QString>()> activeRole;
    // Opens the conversation with a number from a role, reusing the one that
    // exists (the agent chats).
    std::function<void(const QString &number, const QString &name, const QString &roleId, const QString &roleName)>
        openRoleConversation;
    // Lets the user pick the role to send from, in a popup below the anchor;
    // false when there is nothing to choose (fewer than two roles). The
    // choice comes back through chosen.
    std::function<bool(QWidget *anchor, std::function<void(const QString &roleId, const QString &roleName)> chosen)>
        chooseSmsRole;
};

// The main header's quick search: two round buttons (new message, new call)
// that open a search field with contact suggestions; choosing one, or
// Return, dials or opens the conversation. GUI thread.
class QuickSearchHeaderWidget : public QWidget
{
    Q_OBJECT
public:
    enum ActionType {
        None = 0,
        Call = 1,
        Sms = 2,
    };

    explicit QuickSearchHeaderWidget(QWidget *parent = nullptr);
    ~QuickSearchHeaderWidget() override;

    QAbstractItemModel *contactModel() const;
    void setContactModel(QAbstractItemModel *model);
    void setServices(const QuickSearchServices &services);
    void restore();
    ActionType actionType() const;
    void setActionType(ActionType type);
    // The resolver's answer for a number asked about.
    void setResolvedNumber(const QString &number, const QString &resolvedNumber);

signals:
    void searchHidden(bool hidden);

private:
    std::unique_ptr<QuickSearchHeaderWidgetPrivate> d;
};
