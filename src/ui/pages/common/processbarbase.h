#pragma once

#include <QFrame>

class AbstractButton;
class LinearProgressBar;

// A frame showing the progress of a running operation on a linear progress
// indicator, with an optional cancel button. Subclasses lay it out and make
// the cancel button, and call initialize() from their constructor. GUI
// thread.
class ProcessBarBase : public QFrame
{
    Q_OBJECT
public:
    explicit ProcessBarBase(QWidget *parent = nullptr);

    // The indicator, for callers that set its progress, colours or range.
    LinearProgressBar *indicator() const;
    bool isCancelEnabled() const;
    void setCancelEnabled(bool enabled);
    Qt::Edge cancelPosition() const;
    // Qt::TopEdge and Qt::LeftEdge are refused.
    void setCancelPosition(Qt::Edge edge);
    // The cancel button; null while cancelling is disabled.
    AbstractButton *cancelButton() const;

public slots:
    // Sets the observed progress to 0.
    virtual void reset();

signals:
    void cancelRequested();

protected:
    // Builds the frame's layout around the indicator.
    virtual void initialize() = 0;
    // Returns a new cancel button, owned by the bar.
    virtual AbstractButton *createCancelButton() = 0;

private:
    AbstractButton *m_cancelButton = nullptr; // Child; null while disabled.
    LinearProgressBar *m_indicator = nullptr;  // Child.
    Qt::Edge m_cancelPosition = Qt::BottomEdge;
};

// The bar shown while the profile picture uploads: the indicator with a
// small clear button at its right.
class ImageUploadProcessBar : public ProcessBarBase
{
    Q_OBJECT
public:
    explicit ImageUploadProcessBar(QWidget *parent = nullptr);

protected:
    void initialize() override;
    AbstractButton *createCancelButton() override;
};
