#include "models/extendedproxymodel.h"

#include "models/extendedproxymodel_p.h"

#include <utility>

using FilterObserver = ModelObjectObserver<ModelFilterBase>;
using CompareObserver = ModelObjectObserver<ModelCompareObjectBase>;

ExtendedProxyModelPrivate::ExtendedProxyModelPrivate() = default;

ExtendedProxyModelPrivate::~ExtendedProxyModelPrivate()
{
    // Members deleted here notify nobody: the roots are blocked while they
    // delete their members.
    sourceValidator = nullptr;
    rootCompareObject.reset();
    rootFilter.reset();
}

void ExtendedProxyModelPrivate::initialize(ExtendedProxyModel *proxy)
{
    q = proxy;
    rootFilter.reset(new ModelCompoundFilter);
    rootFilter->addModelObject(new ModelExpressionFilter([this](int row, const QAbstractItemModel *) {
        return q->SortFilterProxyModel::filterAcceptsRow(row, QModelIndex());
    }));
    FilterObserver::addModelObject(rootFilter.get());

    defaultCompareObject = new ModelExpressionCompareObject(
        [this](const QModelIndex &a, const QModelIndex &b) {
            const bool less = q->QSortFilterProxyModel::lessThan(a, b);
            if (q->sortOrder() == Qt::AscendingOrder)
                return less ? -1 : 0;
            return less ? 0 : -1;
        });
    defaultCompareObject->setPriority(-1);
    rootCompareObject.reset(new ModelCompoundCompareObject);
    rootCompareObject->addModelObject(defaultCompareObject);
    CompareObserver::addModelObject(rootCompareObject.get());
}

void ExtendedProxyModelPrivate::modelObjectInvalidated(ModelObject<ModelFilterBase> *object)
{
    if (object == rootFilter.get())
        q->invalidateFilter();
}

void ExtendedProxyModelPrivate::modelObjectRemoved(ModelObject<ModelFilterBase> *object)
{
    if (object == filter)
        filter = nullptr;
}

void ExtendedProxyModelPrivate::modelObjectInvalidated(ModelObject<ModelCompareObjectBase> *object)
{
    if (object == rootCompareObject.get())
        q->invalidate();
}

void ExtendedProxyModelPrivate::modelObjectRemoved(ModelObject<ModelCompareObjectBase> *object)
{
    if (object == compareObject)
        compareObject = nullptr;
}

ExtendedProxyModel::ExtendedProxyModel(QObject *parent)
    : ExtendedProxyModel(new ExtendedProxyModelPrivate, parent)
{
}

ExtendedProxyModel::ExtendedProxyModel(ExtendedProxyModelPrivate *d, QObject *parent)
    : SortFilterProxyModel(parent)
    , d(d)
{
    d->initialize(this);
}

ExtendedProxyModel::~ExtendedProxyModel()
{
    delete d;
    d = nullptr;
}

ModelFilterObject *ExtendedProxyModel::filter() const
{
    return d->filter;
}

void ExtendedProxyModel::setFilter(ModelFilterObject *filter)
{
    if (filter == d->filter)
        return;
    ModelObjectAccumulatedInvalidator<ModelFilterBase> scope(d->rootFilter.get());
    if (ModelFilterObject *previous = d->filter) {
        d->filter = nullptr;
        d->FilterObserver::removeModelObject(previous);
        d->rootFilter->removeModelObject(previous);
    }
    d->filter = filter;
    if (filter) {
        // Followed directly only to forget it when its owner deletes it.
        d->FilterObserver::addModelObject(filter);
        d->rootFilter->addModelObject(filter);
    }
}

ModelCompareObject *ExtendedProxyModel::compareObject() const
{
    return d->compareObject;
}

void ExtendedProxyModel::setCompareObject(ModelCompareObject *object)
{
    if (object == d->compareObject)
        return;
    ModelObjectAccumulatedInvalidator<ModelCompareObjectBase> scope(d->rootCompareObject.get());
    if (ModelCompareObject *previous = d->compareObject) {
        d->compareObject = nullptr;
        d->CompareObserver::removeModelObject(previous);
        d->rootCompareObject->removeModelObject(previous);
    }
    d->compareObject = object;
    if (object) {
        d->CompareObserver::addModelObject(object);
        d->rootCompareObject->addModelObject(object);
    }
}

bool ExtendedProxyModel::isDefaultSortEnabled() const
{
    return d->defaultCompareObject->isEnabled();
}

void ExtendedProxyModel::setDefaultSortEnabled(bool enabled)
{
    d->defaultCompareObject->setEnabled(enabled);
}

void ExtendedProxyModel::setSourceValidator(SourceValidator validator)
{
    d->sourceValidator = std::move(validator);
}

void ExtendedProxyModel::setSourceModel(QAbstractItemModel *model)
{
    if (d && d->sourceValidator && !d->sourceValidator(model))
        return;
    SortFilterProxyModel::setSourceModel(model);
}

bool ExtendedProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    return d->rootFilter->filter(sourceRow, sourceModel());
}

bool ExtendedProxyModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const int answer = modelCompareWithOrder(d->rootCompareObject.get(), left, right);
    if (sortOrder() == Qt::AscendingOrder)
        return answer < 0;
    // The underlying proxy swaps the operands in descending order; answering
    // "not before" cancels the swap, so that installed objects keep their own
    // order. A tie counts as "not before" only while the standard comparison
    // breaks ties (it never ties two rows both ways); without it a tie stays a
    // tie, so that the test remains a strict ordering and tied rows keep their
    // source order.
    return answer > 0 || (answer == 0 && d->defaultCompareObject->isEnabled());
}

ExtendedProxyModelBuilder::ExtendedProxyModelBuilder() = default;

ExtendedProxyModelBuilder::ExtendedProxyModelBuilder(ExtendedProxyModelBuilder &&other) noexcept
    : ProxyModelBuilder(std::move(other))
    , m_filter(std::exchange(other.m_filter, nullptr))
    , m_compareObject(std::exchange(other.m_compareObject, nullptr))
    , m_sourceValidator(std::move(other.m_sourceValidator))
{
}
ExtendedProxyModelBuilder::~ExtendedProxyModelBuilder()
{
    delete m_filter;
    delete m_compareObject;
}

ExtendedProxyModelBuilder &ExtendedProxyModelBuilder::setFilter(ModelFilterObject *filter)
{
    m_filter = filter;
    return *this;
}

ExtendedProxyModelBuilder &ExtendedProxyModelBuilder::setCompareObject(ModelCompareObject *object)
{
    m_compareObject = object;
    return *this;
}

ExtendedProxyModelBuilder &
ExtendedProxyModelBuilder::setSourceValidator(ExtendedProxyModel::SourceValidator validator)
{
    m_sourceValidator = std::move(validator);
    return *this;
}

ExtendedProxyModel *ExtendedProxyModelBuilder::build()
{
    return static_cast<ExtendedProxyModel *>(ProxyModelBuilder::build());
}

void ExtendedProxyModelBuilder::createModel()
{
    holdModel(new ExtendedProxyModel);
}

void ExtendedProxyModelBuilder::configureModel()
{
    ProxyModelBuilder::configureModel();
    auto *proxy = static_cast<ExtendedProxyModel *>(model());
    if (!proxy)
        return;
    // The proxy owns them from now on: a second build() must not share them.
    if (m_filter)
        proxy->setFilter(std::exchange(m_filter, nullptr));
    if (m_compareObject)
        proxy->setCompareObject(std::exchange(m_compareObject, nullptr));
    if (m_sourceValidator)
        proxy->setSourceValidator(m_sourceValidator);
}
