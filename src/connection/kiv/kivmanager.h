#pragma once

#include "connection/callbacks/cstacallbacksconnector.h"
#include "connection/kiv/abstractitemmanager.h"
#include "connection/kiv/kiventry.h"

#include "core/basicerror.h"
#include "core/syncoperationresult.h"

#include <QObject>

#include <memory>

class CstaWrapper;
class KivModel;

using KivEntriesDataLoadResult = SyncOperationResult<KivEntriesData, BasicError>;
Q_DECLARE_METATYPE(KivEntriesDataLoadResult)

// Asks the PBX for the list of linked systems and follows the event that
// announces a new list. Lives on the GUI thread; its signals are emitted on
// the protocol worker thread with values already converted (receivers get
// them queued), never after its destruction. Fills onKivGroupsListChanged.
class KivCSTAManager : public QObject, public CSTACallbacksConnector
{
    Q_OBJECT

public:
    KivCSTAManager(CstaWrapper *wrapper, QObject *parent = nullptr);
    ~KivCSTAManager() override;

    void loadEntries();
    void connectCallbacks(_CSTACallbacks &callbacks) override;

signals:
    void errorOccurred(const BasicError &error);
    void entriesLoaded(const KivEntriesDataLoadResult &result);
    void entriesChanged(const KivEntriesData &data);

private:
    class Private;
    std::unique_ptr<Private> d;
};

// The list of linked PBX systems for the whole application: merges answers
// and change events into KivModel (unchanged rows raise no signal), passes
// the current system's id to CurrentKivHandler, reports failed loads to the
// user (category address book) and follows the session's lifecycle. GUI
// thread.
class KivManager : public AbstractItemManager
{
    Q_OBJECT

public:
    KivManager(CstaWrapper *wrapper, QObject *parent = nullptr);
    ~KivManager() override;

    CSTACallbacksConnector *callbacksConnector() const override;
    QAbstractItemModel *model() const override;
    KivModel *kivModel() const;
    void restoreLocal() override;
    void restore() override;
    void resetOnConnectionLost() override;
    void reset() override;

    bool containsKiv(int id) const;

private:
    class Private;
    std::unique_ptr<Private> d;
};
