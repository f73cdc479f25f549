#pragma once

#include "models/check/checkmodel.h"
#include "models/events/itemmodelconstraint.h"

// Activated while every counted row of the check model is checked.
class CheckModelAllTracker : public CheckModelTracker
{
    Q_OBJECT

public:
    using CheckModelTracker::CheckModelTracker;

protected:
    bool getActivatedIn(const IndexRange &rows) const override;
    void modelEvent(const ModelSharedEvent &event) override;
    void modelCheckChanged(const IndexRange &range, bool checked) override;
    virtual bool isAllChecked(const IndexRange &range) const;
    bool getActivatedExcept(const IndexRange &range, bool byDefault) const;
};

// Activated while any counted row is checked.
class CheckModelAnyTracker : public CheckModelTracker
{
    Q_OBJECT

public:
    using CheckModelTracker::CheckModelTracker;

protected:
    bool getActivatedIn(const IndexRange &rows) const override;
    void modelEvent(const ModelSharedEvent &event) override;
    void modelCheckChanged(const IndexRange &range, bool checked) override;
    virtual bool isAnyChecked(const IndexRange &range) const;
    bool getActivatedExcept(const IndexRange &range) const;
};

// Activated while any checked row passes a test on its data (column 0).
class CheckModelAnyDataTracker : public CheckModelAnyTracker
{
    Q_OBJECT

public:
    using CheckModelAnyTracker::CheckModelAnyTracker;

    // Data changes of the columns it contains are followed; none without one.
    void setColumnConstraint(const ItemModelConstraint &constraint);

protected:
    void modelEvent(const ModelSharedEvent &event) override;
    void modelCheckChanged(const IndexRange &range, bool checked) override;
    bool isAnyChecked(const IndexRange &range) const override;
    virtual bool acceptIndex(const QModelIndex &index) const = 0;
    bool isAnyAccepted(const IndexRange &range) const;
    bool getAcceptedIn(const IndexRange &range) const;

private:
    ItemModelConstraint m_columnConstraint;
};

// None, some or all counted rows checked, for a box that checks all rows.
class CheckModelTristateTracker : public QObject
{
    Q_OBJECT

public:
    explicit CheckModelTristateTracker(QObject *parent = nullptr);
    ~CheckModelTristateTracker() override;

    CheckModel *model() const;
    void setModel(CheckModel *model);
    IndexRange excludedRowRange() const;
    void setExcludedRowRange(const IndexRange &range);
    Qt::CheckState checkState() const { return m_checkState; }
    void setCheckState(Qt::CheckState state);

signals:
    void checkStateChanged(Qt::CheckState state);

private:
    Qt::CheckState m_checkState = Qt::Unchecked;
    CheckModelAllTracker *m_allTracker; // Child.
    CheckModelAnyTracker *m_anyTracker; // Child.
};

// Checks and unchecks every row when the all row of its model changes.
class CheckModelAllRowChangeControl : public QObject
{
    Q_OBJECT

public:
    CheckModelAllRowChangeControl(int allRow, CheckModel *model, QObject *parent = nullptr);
    void setChecked(bool checked);

private:
    bool m_changing = false;
    int m_allRow;
    CheckModel *m_model; // Not owned: the model is the parent.
};

// A multi-check model whose row 0 is an all row supplied by the subclass:
// checking it checks every row, and it shows checked, partially checked or
// unchecked following the other rows. GUI thread.
class AllCheckModel : public CheckModel
{
    Q_OBJECT

public:
    explicit AllCheckModel(int checkColumn, QObject *parent = nullptr);
    ~AllCheckModel() override;

    Qt::CheckState checkAllState() const;
    // Takes the first non-null model only.
    void setSourceModel(QAbstractItemModel *model) override;
    bool isPartiallyChecked(const QModelIndex &index) const override;

protected:
    // A new one-row model, owned by parent, shown as the all row.
    virtual QAbstractItemModel *createCheckAllModel(QObject *parent) const = 0;

private:
    const int m_allRow = 0;
    CheckModelTristateTracker *m_tristateTracker; // Child.
    CheckModelAllRowChangeControl *m_control; // Child.
    bool m_sourceSet = false;
};
