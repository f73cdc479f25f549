#pragma once

#include "models/modeldatacompareobject.h"
#include "models/modelfilter.h"

#include <QObject>

#include <functional>

// Puts the current user's own row first (a value is "own" when it belongs
// to the current user; the current user comes from the page services).
class ModelMeBasicCompareObject : public ModelCommonCompareObject
{
public:
    using ModelCommonCompareObject::ModelCommonCompareObject;
    int compareData(const QVariant &left, const QVariant &right, Qt::CaseSensitivity) const override;
    virtual bool compareValue(const QVariant &value) const = 0;
};

class ModelMeCompareObject : public ModelMeBasicCompareObject
{
public:
    using ModelMeBasicCompareObject::ModelMeBasicCompareObject;
    bool compareValue(const QVariant &value) const override;
};

class ModelMePartyCompareObject : public ModelMeBasicCompareObject
{
public:
    using ModelMeBasicCompareObject::ModelMeBasicCompareObject;
    bool compareValue(const QVariant &value) const override;
};

// Leaves the current user's own row out; absent while nobody is logged in.
class ModelMeBasicFilter : public ModelCommonFilter
{
public:
    using ModelCommonFilter::ModelCommonFilter;
    bool empty() const override;
};

class ModelMeFilter : public ModelMeBasicFilter
{
public:
    using ModelMeBasicFilter::ModelMeBasicFilter;
    bool acceptData(const QVariant &value, Qt::CaseSensitivity) const override;
};

class ModelMePartyFilter : public ModelMeBasicFilter
{
public:
    using ModelMeBasicFilter::ModelMeBasicFilter;
    bool acceptData(const QVariant &value, Qt::CaseSensitivity) const override;
};

// Collects one value per top-level row of a model (from the first key
// column) and announces the list after every change that can touch it.
class ModelRowDataTracker : public QObject
{
    Q_OBJECT
public:
    explicit ModelRowDataTracker(QObject *parent = nullptr);

    void setModel(QAbstractItemModel *model);
    void setKeyColumns(const QList<int> &columns);
    void setExtractor(std::function<QVariant(const QModelIndex &)> extractor);
    QList<QVariant> data() const;
    void updateData();

signals:
    void dataChanged(const QList<QVariant> &data);

public slots:
    void modelDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);

private:
    QAbstractItemModel *m_model = nullptr; // Not owned.
    QList<int> m_keyColumns;
    std::function<QVariant(const QModelIndex &)> m_extractor;
};
