#pragma once

#include "models/tracking/activationlisteners.h"

// Accepts a call row while either side of its video is active: the source
// listener that tells a call tab page whether its call has video. GUI
// thread.
class CallVideoListener : public ItemModelActivationListener
{
    Q_OBJECT

public:
    explicit CallVideoListener(QObject *parent = nullptr);

    bool acceptIndex(const QModelIndex &index) const override;
};
