#pragma once

#include <QModelIndex>

// Scope guards that bracket a structural change of a model: the begin
// function is called on construction, the end function on destruction. A
// null model stands for a change that is not to be announced. The model
// class grants them access to its protected begin and end operations.

template<typename Model>
class ModelInsertRows
{
public:
    ModelInsertRows(Model *model, const QModelIndex &parent, int first, int last)
        : m_model(model)
    {
        if (m_model)
            m_model->beginInsertRows(parent, first, last);
    }
    ~ModelInsertRows()
    {
        if (m_model)
            m_model->endInsertRows();
    }
    ModelInsertRows(const ModelInsertRows &) = delete;
    ModelInsertRows &operator=(const ModelInsertRows &) = delete;

private:
    Model *m_model;
};

template<typename Model>
class ModelRemoveRows
{
public:
    ModelRemoveRows(Model *model, const QModelIndex &parent, int first, int last)
        : m_model(model)
    {
        if (m_model)
            m_model->beginRemoveRows(parent, first, last);
    }
    ~ModelRemoveRows()
    {
        if (m_model)
            m_model->endRemoveRows();
    }
    ModelRemoveRows(const ModelRemoveRows &) = delete;
    ModelRemoveRows &operator=(const ModelRemoveRows &) = delete;

private:
    Model *m_model;
};

template<typename Model>
class ModelReset
{
public:
    explicit ModelReset(Model *model)
        : m_model(model)
    {
        if (m_model)
            m_model->beginResetModel();
    }
    ~ModelReset()
    {
        if (m_model)
            m_model->endResetModel();
    }
    ModelReset(const ModelReset &) = delete;
    ModelReset &operator=(const ModelReset &) = delete;

private:
    Model *m_model;
};

#define VESTO_MODEL_SCOPE_GUARD_FRIENDS           \
    template<typename> friend class ModelInsertRows; \
    template<typename> friend class ModelRemoveRows; \
    template<typename> friend class ModelReset;
