#pragma once

#include "core/uiconfigurationinterface.h"

#include <QObject>

// The base of every feature the data hub registers: a QObject whose view
// state can be saved and restored (nothing to do in the base). GUI thread.
class AbstractFeature : public QObject, public UIConfigurationInterface
{
    Q_OBJECT

public:
    explicit AbstractFeature(QObject *parent = nullptr);

public slots:
    void save() override;
    void restore() override;
};
