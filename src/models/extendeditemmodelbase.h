#pragma once

#include "models/itemmodel.h"

#include <QtGlobal>

// The non-template part of the keyed list models: option flags.
class ExtendedItemModelBase : public ItemModel
{
    Q_OBJECT

public:
    enum Flag : quint32 {
        // The model becomes ready when an add inserts into an empty model.
        ReadyOnAdd = 0x1,
    };

    explicit ExtendedItemModelBase(QObject *parent = nullptr);
    ~ExtendedItemModelBase() override;

    quint32 flags() const { return m_flags; }
    void setFlags(quint32 flags) { m_flags = flags; }
    bool testFlag(Flag flag) const { return (m_flags & flag) != 0; }

    using ItemModel::flags;

protected:
    // Makes the model ready after the first add into an empty model, when
    // ReadyOnAdd is set.
    void readyAfterFirstAdd(int countBefore);

private:
    quint32 m_flags = 0;
};
