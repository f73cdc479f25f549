#pragma once

#include "core/dataobjectinterface.h"
#include "core/uiconfigurationinterface.h"

#include <QString>

// One view value kept under a full settings key of the login profile in
// use; a subclass supplies the value through data() and setData(). An
// empty key keeps nothing. GUI thread.
class UIObjectDataConfiguration : public UIConfigurationInterface, public DataObjectInterface
{
public:
    explicit UIObjectDataConfiguration(const QString &key);
    ~UIObjectDataConfiguration() override;

    void save() override;
    // Passes the stored text (an empty one when absent) to setData.
    void restore() override;
    virtual bool isEmpty() const;
    // Passes an invalid value to setData; the store is not touched.
    void reset() override;

    QString key() const { return m_key; }

private:
    QString m_key;
};
