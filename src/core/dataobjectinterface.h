#pragma once

#include <QVariant>

// An object that carries one data value (a view's state, a page's
// argument).
class DataObjectInterface
{
public:
    virtual ~DataObjectInterface() = default;

    virtual QVariant data() const = 0;
    virtual void setData(const QVariant &data) = 0;
    virtual void reset() = 0;
};
