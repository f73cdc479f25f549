#include "core/readyqobject.h"

ReadyQObject::ReadyQObject(QObject *parent)
    : QObject(parent)
{
}

ReadyQObject::~ReadyQObject() = default;
