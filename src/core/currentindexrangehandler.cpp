#include "core/currentindexrangehandler.h"

CurrentIndexRangeHandler::CurrentIndexRangeHandler(QObject *parent)
    : AbstractCountTracker(parent)
{
}

CurrentIndexRangeHandler::~CurrentIndexRangeHandler() = default;
