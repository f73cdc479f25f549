#include "ui/windows/pageactivationtracker.h"

UiActivationTracker::UiActivationTracker(QObject *parent)
    : QObject(parent)
{
}

UiActivationTracker::~UiActivationTracker() = default;

void UiActivationTracker::setCenter(QObject *object)
{
    if (!object || activationCenter)
        return;
    activationCenter = qobject_cast<UiActivationCenter *>(object);
    if (activationCenter)
        connectToCenter();
}

PageActivationTracker::PageActivationTracker(QObject *parent)
    : UiActivationTracker(parent)
{
}

PageActivationTracker::PageActivationTracker(int pageType, QObject *parent)
    : UiActivationTracker(parent)
    , associatedType(pageType)
{
}

void PageActivationTracker::connectToCenter()
{
    UiActivationCenter *source = center();
    connect(source, &UiActivationCenter::activePageChanged, this, &PageActivationTracker::activate);
    connect(source, &UiActivationCenter::activePageTabChanged, this, &PageActivationTracker::pageChanged);
    connect(source, &UiActivationCenter::activePageDataChanged, this, &PageActivationTracker::pageChanged);
}

void PageActivationTracker::pageChanged(int pageType)
{
    if (pageType != associatedType || !center())
        return;
    const CompactPageData page = center()->activePage();
    if (page.type == associatedType && (!accept || accept(page)))
        emit activated(page);
}

void PageActivationTracker::activate(const CompactPageData &data)
{
    if (data.type == associatedType && (!accept || accept(data)))
        emit activated(data);
}
