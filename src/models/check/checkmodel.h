#pragma once

#include "core/activationobjectv2.h"
#include "core/checkmode.h"
#include "core/indexrange.h"
#include "models/events/itemmodeleventtype.h"
#include "models/flat/flatproxymodel.h"
#include "models/modelsharedevent.h"

#include <QPointer>
#include <QSet>

#include <functional>
#include <memory>

class ModelEventListener;

// Keeps the check states of a check model by proxy row and reports each run
// of rows whose state really changed.
class CheckModelHandler
{
public:
    using Changed = std::function<void(const IndexRange &, bool)>;

    virtual ~CheckModelHandler();

    // A single handler for Single and SingleStrong, a multi handler for
    // Multi, null for anything else.
    static std::unique_ptr<CheckModelHandler> create(CheckMode mode, Changed changed);

    virtual QList<int> checkedList() const = 0;
    // Every row of the range has the state.
    virtual bool isChecked(const IndexRange &range, bool checked) const = 0;
    virtual void setChecked(const IndexRange &range, bool checked) = 0;
    // Follows rows inserted and removed before the checked ones.
    virtual void sourceChanged(const IndexRange &range, ItemModelEventType type,
                               const QAbstractItemModel *model);

    Changed changed;
};

class SingleCheckModelHandler : public CheckModelHandler
{
public:
    QList<int> checkedList() const override;
    bool isChecked(const IndexRange &range, bool checked) const override;
    void setChecked(const IndexRange &range, bool checked) override;
    void sourceChanged(const IndexRange &range, ItemModelEventType type,
                       const QAbstractItemModel *model) override;

private:
    int m_checkedRow = -1;
};

class MultiCheckModelHandler : public CheckModelHandler
{
public:
    QList<int> checkedList() const override;
    bool isChecked(const IndexRange &range, bool checked) const override;
    void setChecked(const IndexRange &range, bool checked) override;
    void sourceChanged(const IndexRange &range, ItemModelEventType type,
                       const QAbstractItemModel *model) override;

private:
    QSet<int> m_checkedRows;
};

// A flat proxy that puts a check box into one column of every row. The
// states live here, by proxy row, never in the source; each change is
// announced as a dataChanged of Qt::CheckStateRole and as checkChanged.
// Checks stay with their row number across moves and layout changes of the
// source. GUI thread.
class CheckModel : public FlatProxyModel
{
    Q_OBJECT

public:
    CheckModel(int checkColumn, CheckMode mode, QObject *parent = nullptr);
    explicit CheckModel(int checkColumn, QObject *parent = nullptr);
    ~CheckModel() override;

    int checkColumn() const { return m_checkColumn; }
    CheckMode checkMode() const { return m_mode; }
    // Resets the model; all checks are lost.
    void setCheckMode(CheckMode mode);

    bool isChecked(const IndexRange &range, bool checked) const;
    bool isAllChecked() const;
    bool isAllUnchecked() const;
    void setChecked(const IndexRange &range, bool checked);
    // What a user gesture asks: in SingleStrong mode nothing is unchecked.
    void setInteractiveChecked(const IndexRange &range, bool checked);
    void checkAll();
    void uncheckAll();
    virtual void resetCheck();
    virtual bool isPartiallyChecked(const QModelIndex &index) const;
    QList<QModelIndex> checkedIndexList(int column) const;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

signals:
    void chechModeChanged(CheckMode mode);
    void checkChanged(const IndexRange &range, bool checked);

protected:
    void checkDataDidChange(const IndexRange &range);
    void checkDidChange(const IndexRange &range, bool checked);

    virtual void rowsDidInsert(const QModelIndex &parent, int first, int last);
    virtual void rowsWillRemove(const QModelIndex &parent, int first, int last);
    virtual void rowsDidRemove(const QModelIndex &parent, int first, int last);
    virtual void modelDidReset();

private:
    std::unique_ptr<CheckModelHandler> makeHandler(CheckMode mode);
    IndexRange clamped(const IndexRange &range) const;

    const int m_checkColumn;
    CheckMode m_mode;
    std::unique_ptr<CheckModelHandler> m_handler;
};

// Activated while a condition on the checked rows of one check model holds;
// the concrete conditions come with the all-check model. GUI thread.
class CheckModelTracker : public ActivationObjectV2
{
    Q_OBJECT

public:
    explicit CheckModelTracker(QObject *parent = nullptr);
    ~CheckModelTracker() override;

    CheckModel *model() const { return m_model; }
    void setModel(CheckModel *model);
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool activationDependsOnEnabled() const { return m_activationDependsOnEnabled; }
    void setActivationDependsOnEnabled(bool on);
    IndexRange excludedRowRange() const { return m_excludedRowRange; }
    void setExcludedRowRange(const IndexRange &range);

signals:
    void enabledChanged(bool enabled);

protected:
    bool getActivated() const override;
    virtual bool getActivatedIn(const IndexRange &rows) const = 0;
    virtual void modelEvent(const ModelSharedEvent &event);
    virtual void modelCheckChanged(const IndexRange &range, bool checked) = 0;

    // Recomputes the activation and signals a change.
    void reevaluate();
    ModelEventListener *listener() const { return m_listener; }
    void forceActivated(bool activated) { setActivated(activated); }

private:
    bool m_enabled = true;
    bool m_activationDependsOnEnabled = false;
    IndexRange m_excludedRowRange;
    QPointer<CheckModel> m_model; // Not owned.
    QList<QMetaObject::Connection> m_modelConnections;
    ModelEventListener *m_listener; // Child.
};
