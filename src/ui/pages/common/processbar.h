#pragma once

#include "ui/pages/common/processbarbase.h"

class QLabel;

// A process bar with a caption above the indicator and a text cancel button
// below it, all centred in the frame's height. GUI thread.
class ProcessBar : public ProcessBarBase
{
    Q_OBJECT
public:
    explicit ProcessBar(QWidget *parent = nullptr);

    // The caption; shown as plain text.
    QLabel *label() const;

public slots:
    // Resets the progress and clears the caption.
    void reset() override;

protected:
    void initialize() override;
    AbstractButton *createCancelButton() override;

private:
    QLabel *m_label = nullptr; // Child.
};
