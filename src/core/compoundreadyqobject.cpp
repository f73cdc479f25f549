#include "core/compoundreadyqobject.h"

CompoundReadyQObject::CompoundReadyQObject(QObject *parent)
    : QObject(parent)
{
}

CompoundReadyQObject::~CompoundReadyQObject() = default;
