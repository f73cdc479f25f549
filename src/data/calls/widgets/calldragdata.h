#pragma once

#include "data/calls/callmimedata.h"

#include <QMetaType>

class QModelIndex;

// The drag value of a call model row (the same value the model's own drags
// carry); empty for an invalid row. GUI thread.
CallMimeData xoGetCallMimeData(const QModelIndex &callRow);

// Carried in variants (menu row data) and queued signals.
Q_DECLARE_METATYPE(CallMimeData)
