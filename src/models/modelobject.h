#pragma once

#include <QList>

#include <algorithm>

// Machinery shared by row filters and compare objects: an object with an
// enabled flag, a priority and observers that are told of its invalidations;
// compounds that combine objects and proxies that wrap one. An invalidation
// travels upward through compounds and proxies until an observer acts on it
// (a sort/filter proxy re-filters or re-sorts). GUI thread only; no locking.
//
// Instantiated for T = ModelFilterBase and T = ModelCompareObjectBase.

enum class InvalidationState {
    Immediate = 0,   // invalidate() notifies the observers at once
    Pending = 1,     // an invalidation is owed; further calls do nothing
    Blocked = 2,     // invalidate() does nothing and nothing is owed
    Accumulated = 3, // collecting: the first invalidate() moves to Pending
};

template<typename T>
class ModelObjectObserver;

template<typename T>
class ModelObject : public T
{
public:
    ModelObject() = default;
    ModelObject(const ModelObject &) = delete;
    ModelObject &operator=(const ModelObject &) = delete;
    ~ModelObject() override;

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled)
    {
        if (enabled == m_enabled)
            return;
        m_enabled = enabled;
        enabledChanged(enabled);
    }

    int priority() const { return m_priority; }
    void setPriority(int priority)
    {
        if (priority == m_priority)
            return;
        m_priority = priority;
        priorityChanged(priority);
    }

    InvalidationState invalidationState() const { return m_invalidationState; }
    void setInvalidationState(InvalidationState state) { m_invalidationState = state; }

    const QList<ModelObjectObserver<T> *> &observers() const { return m_observers; }

    // Declared virtual here as well: ModelFilterBase declares it itself.
    virtual void invalidate();
    virtual void enabledChanged(bool enabled);
    virtual void priorityChanged(int priority);

private:
    friend class ModelObjectObserver<T>;

    bool m_enabled = true;
    int m_priority = 0;
    InvalidationState m_invalidationState = InvalidationState::Immediate;
    QList<ModelObjectObserver<T> *> m_observers; // Not owned.
};

template<typename T>
class ModelObjectObserver
{
public:
    ModelObjectObserver() = default;
    ModelObjectObserver(const ModelObjectObserver &) = delete;
    ModelObjectObserver &operator=(const ModelObjectObserver &) = delete;
    virtual ~ModelObjectObserver()
    {
        // A dying observer leaves silently: its own reactions are gone.
        while (!m_objects.isEmpty()) {
            ModelObject<T> *object = m_objects.takeLast();
            object->m_observers.removeOne(this);
        }
    }

    // Observes the object; a null object or one already observed is ignored.
    void addModelObject(ModelObject<T> *object)
    {
        if (!object || m_objects.contains(object))
            return;
        m_objects.append(object);
        object->m_observers.append(this);
        modelObjectAdded(object);
    }

    // Stops observing the object (both links are cut) and reacts as to a
    // removal. Used where an owner replaces an object it installed; the
    // object is not deleted.
    void removeModelObject(ModelObject<T> *object)
    {
        if (!unlinkModelObject(object))
            return;
        modelObjectRemoved(object);
    }

    const QList<ModelObject<T> *> &modelObjects() const { return m_objects; }

    virtual void modelObjectInvalidated(ModelObject<T> *) {}
    virtual void modelObjectEnabledChanged(ModelObject<T> *, bool) {}
    virtual void modelObjectPriorityChanged(ModelObject<T> *, int) {}
    virtual void modelObjectAdded(ModelObject<T> *) {}
    virtual void modelObjectRemoved(ModelObject<T> *) {}

protected:
    // Cuts both links without any notification.
    bool unlinkModelObject(ModelObject<T> *object)
    {
        if (!object || !m_objects.removeOne(object))
            return false;
        object->m_observers.removeOne(this);
        return true;
    }

    QList<ModelObject<T> *> &objectList() { return m_objects; }

private:
    friend class ModelObject<T>;

    QList<ModelObject<T> *> m_objects; // Not owned here.
};

template<typename T>
ModelObject<T>::~ModelObject()
{
    while (!m_observers.isEmpty()) {
        ModelObjectObserver<T> *observer = m_observers.takeLast();
        observer->m_objects.removeOne(this);
        // Only the enabled flag and the priority may be read by the observer.
        observer->modelObjectRemoved(this);
    }
}

template<typename T>
void ModelObject<T>::invalidate()
{
    switch (m_invalidationState) {
    case InvalidationState::Immediate: {
        const auto observers = m_observers; // observers may change meanwhile
        for (ModelObjectObserver<T> *observer : observers) {
            if (m_observers.contains(observer))
                observer->modelObjectInvalidated(this);
        }
        break;
    }
    case InvalidationState::Accumulated:
        m_invalidationState = InvalidationState::Pending;
        break;
    case InvalidationState::Pending:
    case InvalidationState::Blocked:
        break;
    }
}

template<typename T>
void ModelObject<T>::enabledChanged(bool enabled)
{
    const auto observers = m_observers;
    for (ModelObjectObserver<T> *observer : observers) {
        if (m_observers.contains(observer))
            observer->modelObjectEnabledChanged(this, enabled);
    }
}

template<typename T>
void ModelObject<T>::priorityChanged(int priority)
{
    const auto observers = m_observers;
    for (ModelObjectObserver<T> *observer : observers) {
        if (m_observers.contains(observer))
            observer->modelObjectPriorityChanged(this, priority);
    }
}

namespace ModelObjectDetail {

template<typename T>
void restoreInvalidationState(ModelObject<T> *object, InvalidationState saved)
{
    if (!object)
        return;
    const InvalidationState found = object->invalidationState();
    if (found == saved)
        return;
    // An owed invalidation inside an outer accumulating scope stays owed to
    // that scope, which delivers it.
    if (saved == InvalidationState::Accumulated && found == InvalidationState::Pending)
        return;
    object->setInvalidationState(saved);
    if (saved != InvalidationState::Accumulated && found == InvalidationState::Pending)
        object->invalidate();
}

} // namespace ModelObjectDetail

// Collects the invalidations of a scope into one at its end (none when
// nothing inside invalidated). Nested scopes collapse into the outermost.
template<typename T>
class ModelObjectAccumulatedInvalidator
{
public:
    explicit ModelObjectAccumulatedInvalidator(ModelObject<T> *object)
        : m_object(object)
    {
        if (!m_object)
            return;
        m_saved = m_object->invalidationState();
        if (m_saved != InvalidationState::Accumulated)
            m_object->setInvalidationState(InvalidationState::Accumulated);
    }
    ~ModelObjectAccumulatedInvalidator() { ModelObjectDetail::restoreInvalidationState(m_object, m_saved); }
    ModelObjectAccumulatedInvalidator(const ModelObjectAccumulatedInvalidator &) = delete;
    ModelObjectAccumulatedInvalidator &operator=(const ModelObjectAccumulatedInvalidator &) = delete;

private:
    ModelObject<T> *m_object;
    InvalidationState m_saved = InvalidationState::Immediate;
};

// Owes exactly one invalidation at the end of the scope, whether or not
// anything inside invalidates.
template<typename T>
class ModelObjectPendingInvalidator
{
public:
    explicit ModelObjectPendingInvalidator(ModelObject<T> *object)
        : m_object(object)
    {
        if (!m_object)
            return;
        m_saved = m_object->invalidationState();
        if (m_saved != InvalidationState::Pending)
            m_object->setInvalidationState(InvalidationState::Pending);
    }
    ~ModelObjectPendingInvalidator() { ModelObjectDetail::restoreInvalidationState(m_object, m_saved); }
    ModelObjectPendingInvalidator(const ModelObjectPendingInvalidator &) = delete;
    ModelObjectPendingInvalidator &operator=(const ModelObjectPendingInvalidator &) = delete;

private:
    ModelObject<T> *m_object;
    InvalidationState m_saved = InvalidationState::Immediate;
};

// Combines member objects, kept sorted by descending priority (equal
// priorities keep their order). Owns its members.
template<typename T>
class ModelCompoundObject : public ModelObject<T>, public ModelObjectObserver<T>
{
public:
    ModelCompoundObject() = default;
    ~ModelCompoundObject() override
    {
        const InvalidationState saved = this->invalidationState();
        this->setInvalidationState(InvalidationState::Blocked);
        while (!this->modelObjects().isEmpty()) {
            ModelObject<T> *member = this->modelObjects().first();
            this->unlinkModelObject(member);
            ModelCompoundObject::modelObjectRemoved(member);
            delete member;
        }
        ModelObjectDetail::restoreInvalidationState<T>(this, saved);
    }

    const QList<ModelObject<T> *> &members() const { return this->modelObjects(); }

    void modelObjectInvalidated(ModelObject<T> *member) override
    {
        if (member->isEnabled())
            this->invalidate();
    }
    void modelObjectEnabledChanged(ModelObject<T> *, bool) override { this->invalidate(); }
    void modelObjectPriorityChanged(ModelObject<T> *member, int) override
    {
        auto &list = this->objectList();
        std::stable_sort(list.begin(), list.end(), [](ModelObject<T> *a, ModelObject<T> *b) {
            return a->priority() > b->priority();
        });
        modelObjectInvalidated(member);
    }
    void modelObjectAdded(ModelObject<T> *member) override
    {
        modelObjectPriorityChanged(member, member->priority());
    }
    void modelObjectRemoved(ModelObject<T> *member) override { modelObjectInvalidated(member); }
};

// Wraps one source object and follows its invalidations.
template<typename T>
class ModelProxyObject : public ModelObject<T>, public ModelObjectObserver<T>
{
public:
    explicit ModelProxyObject(bool ownsSource = false)
        : m_ownsSource(ownsSource)
    {
    }
    ~ModelProxyObject() override
    {
        // A dying proxy invalidates nobody.
        this->setInvalidationState(InvalidationState::Blocked);
        ModelObject<T> *old = m_source;
        m_source = nullptr;
        if (m_ownsSource)
            delete old;
    }

    ModelObject<T> *sourceObject() const { return m_source; }
    void setSourceObject(ModelObject<T> *source)
    {
        if (source == m_source)
            return;
        ModelObjectAccumulatedInvalidator<T> scope(this);
        ModelObject<T> *old = m_source;
        if (old && this->modelObjects().contains(old))
            this->removeModelObject(old);
        m_source = source;
        if (m_ownsSource)
            delete old;
        if (source)
            this->addModelObject(source);
    }

    bool ownsSource() const { return m_ownsSource; }
    void setOwnsSource(bool owns) { m_ownsSource = owns; }

    void modelObjectInvalidated(ModelObject<T> *source) override
    {
        if (source->isEnabled())
            this->invalidate();
    }
    void modelObjectEnabledChanged(ModelObject<T> *, bool) override { this->invalidate(); }
    void modelObjectAdded(ModelObject<T> *source) override { modelObjectInvalidated(source); }
    void modelObjectRemoved(ModelObject<T> *source) override
    {
        // A source destroyed by its owner must not be left behind.
        if (source == m_source)
            m_source = nullptr;
        modelObjectInvalidated(source);
    }

private:
    ModelObject<T> *m_source = nullptr;
    bool m_ownsSource = false;
};
