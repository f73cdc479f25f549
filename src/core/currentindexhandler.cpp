#include "core/currentindexhandler.h"

CurrentIndexHandler::CurrentIndexHandler(QObject *parent)
    : AbstractCountTracker(parent)
{
    static const int optionalType = qRegisterMetaType<optional_size_t>("optional_size_t");
    Q_UNUSED(optionalType)
}

CurrentIndexHandler::~CurrentIndexHandler() = default;
