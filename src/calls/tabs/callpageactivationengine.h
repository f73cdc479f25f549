#pragma once

#include "data/calls/callbridge.h"
#include "data/calls/callmodel.h"
#include "ui/pages/page/pagetype.h"

#include <QModelIndexList>
#include <QObject>
#include <QPointer>

class CallPageActivationAdapter;
class DataManager;
class DialCurrentCall;
class QAbstractItemModel;

// Watches the call model and asks the tab area to bring the page of a
// call's party to the front (a new outgoing call being set up, a call that
// connects or is retrieved, a call whose party changes, a call another view
// asks to show) or to hand a new call to its party's open page. Answers
// which calls belong to a page. GUI thread.
class CallPageActivationEngine : public QObject
{
    Q_OBJECT

public:
    explicit CallPageActivationEngine(QObject *parent = nullptr);

    // The adapter whose requests the tab manager carries out (child).
    CallPageActivationAdapter *activator() const { return m_activator; }
    CallModel *model() const { return m_model; }
    // Takes effect once; a model that is not the call model is ignored.
    void setModel(QAbstractItemModel *model);
    // Takes effect once: the call bridge's activation requests.
    void setDataManager(DataManager *manager);

    // The current call, or an invalid index.
    QModelIndex getActiveIndex() const;
    // The calls of the party of a page that can hold calls; the calls to the
    // conference service for conference pages.
    QModelIndexList getIndexes(PageType type, const QString &partyKey) const;

    void activate(const QModelIndex &index);
    void update(const QModelIndex &index);
    // Asks to show the call's attached data expanded, when it has any.
    void activateCAD(const QModelIndex &index);

private:
    void rowsInserted(const QModelIndex &parent, int first, int last);
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);

    CallPageActivationAdapter *m_activator; // Child.
    DialCurrentCall *m_current;             // Child.
    QPointer<CallModel> m_model;            // Not owned.
    QPointer<CallBridge> m_callBridge;      // Not owned.
};
