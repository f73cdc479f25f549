#pragma once

#include "ui/pages/common/processbar.h"

// The process bar preset where a transfer or conversion shows its progress
// (voicemail forwarding and replies, fax actions): a wide, 5-pixel
// indicator with tighter spacing. GUI thread.
class CommonProcessBar : public ProcessBar
{
    Q_OBJECT
public:
    explicit CommonProcessBar(QWidget *parent = nullptr);
};
