#include "core/abstractcounttracker.h"

AbstractCountTracker::AbstractCountTracker(QObject *parent)
    : QObject(parent)
{
    // The counts travel in queued signals and spies under this name.
    static const int sizeType = qRegisterMetaType<std::size_t>("std::size_t");
    Q_UNUSED(sizeType)
}

AbstractCountTracker::~AbstractCountTracker() = default;
