#pragma once

#include "models/party/partyid.h"
#include "ui/pages/page/pagedata.h"

#include <QWidget>

#include <functional>
#include <memory>

class QAbstractItemModel;
class QuickSearchHeaderWidgetPrivate;

// What the quick search hands on: a call to dial and a page to show. The
// data hub installs the call bridge's makeCall and the activation bridge's
// showPage; the SMS-to-number road (number resolution, call-centre roles)
// comes with the call user interface and the agent features.
struct QuickSearchServices
{
    std::function<void(const QString &number)> makeCall;
    std::function<void(const PageData &page)> showPage;
    std::function<void(const QString &event, const QString &action)> sendAnalytics;
    std::function<bool()> chatAvailable;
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

signals:
    void searchHidden(bool hidden);

private:
    std::unique_ptr<QuickSearchHeaderWidgetPrivate> d;
};
