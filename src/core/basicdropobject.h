#pragma once

#include "core/abstractbasicdropobject.h"

// A drop object over a stored list of MIME types.
class BasicDropObject : public AbstractBasicDropObject
{
public:
    explicit BasicDropObject(const QStringList &mimeTypes = QStringList());
    ~BasicDropObject() override;

    QStringList mimeTypes() const override;
    void setMimeTypes(const QStringList &mimeTypes);

private:
    QStringList m_mimeTypes;
};
