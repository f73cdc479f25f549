#pragma once

#include "data/presence/presence.h"

#include <QFrame>
#include <QPointer>

class AnalyticsEventSink;
class CurrentUserBridge;
class DataManager;
class ModelItemIdentity;
class PresenceMenu;
class QAbstractItemModel;
class QLabel;
class QLineEdit;
class QToolButton;
class TextLabel;
class ToolButton;

// The logged-in user's own card in the main window's header: the round
// avatar with the presence mark (bottom right) and the note mark (bottom
// left), the name, and a text button reading the presence and the note.
// The marks and the text open the presence menu; choosing a presence asks
// the current user bridge and changes nothing here until the handler
// reports it. GUI thread.
class PresenceView : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(QString presence READ presence)

public:
    explicit PresenceView(QWidget *parent = nullptr);
    ~PresenceView() override;

    // The current user bridge, the usage analytics and the extended user
    // model from the hub's tables (not owned); each only when it is there.
    void setDataManager(DataManager *dataManager);
    // The data hub's pieces this view uses (not owned); the hub hands them
    // over once after construction.
    void setCurrentUserBridge(CurrentUserBridge *bridge);
    // Each presence chosen in the menu is reported as the event
    // "presence_menu". Not owned; null reports nothing.
    void setAnalytics(AnalyticsEventSink *analytics);
    // The user model; its row of the current user gives the avatar.
    void setUserModel(QAbstractItemModel *model);

    QString presence() const;
    void setTextVisible(bool visible);
    void setAlignment(Qt::Alignment alignment);
    QWidget *indicator(Qt::Alignment alignment) const;
    void setIndicatorIcon(Qt::Alignment alignment, const QIcon &icon) const;
    PresenceMenu *menu() const { return m_menu; }

public slots:
    void setName(const QString &name);
    void setPresence(const Presence &presence);
    void setPresenceNote(const QString &note);
    void setPresenceText(const QString &text);
    void showMenu();

signals:
    // The avatar or the name was clicked: the user's own information page.
    void currentUserInfoRequested(const QString &id);

protected:
    virtual void itemIndexChanged(const QModelIndex &index);
    virtual void itemDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TextLabel *m_name; // child
    ToolButton *m_presenceText; // child
    QLabel *m_avatar; // child
    QToolButton *m_presenceMark; // child of the avatar
    QToolButton *m_noteMark; // child of the avatar
    PresenceMenu *m_menu; // owned, no parent
    QLineEdit *m_noteField; // inside the menu
    ModelItemIdentity *m_identity; // child
    QPointer<CurrentUserBridge> m_bridge;
    AnalyticsEventSink *m_analytics = nullptr; // not owned
    QPointer<QObject> m_analyticsObject;       // the feature behind it, when it is one
    bool m_analyticsObjectSet = false;         // the sink is a QObject (watched for its end)
    Presence m_presence = Presence::LoggedOut;
};
