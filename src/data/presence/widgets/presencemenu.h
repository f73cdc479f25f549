#pragma once

#include "data/presence/presence.h"
#include "ui/widgets/toolbutton.h"

#include <QLabel>
#include <QMenu>
#include <QSize>

class QWidgetAction;

// A pop-up menu with one entry per presence; choosing one emits
// changePresence. GUI thread.
class PresenceMenu : public QMenu
{
    Q_OBJECT

public:
    explicit PresenceMenu(const QSize &iconSize, QWidget *parent = nullptr);

    virtual void addPresenceActions(const QList<Presence> &presences);
    // Appends one entry; the menu owns it.
    QWidgetAction *addPresenceAction(Presence presence);

signals:
    void changePresence(Presence presence);

private:
    QSize m_iconSize;
};

// A checkable tool button with a small round presence mark at its top right
// corner. GUI thread.
class PresenceButton : public ToolButton
{
    Q_OBJECT
    Q_PROPERTY(QString presence READ presence)

public:
    explicit PresenceButton(QWidget *parent = nullptr);

    // The display text of the stored presence.
    QString presence() const;
    Presence presenceValue() const { return m_presence; }
    QLabel *indicator() const { return m_indicator; }

public slots:
    void setPresence(const Presence &presence);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeIndicator();

    Presence m_presence = Presence::LoggedOut;
    QLabel *m_indicator; // child
};
