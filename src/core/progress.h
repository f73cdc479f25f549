#pragma once

#include <QObject>

// A progress value inside a range, as shown by progress bars. The value is
// always kept within [minimum, maximum] and minimum never exceeds maximum.
class Progress : public QObject
{
    Q_OBJECT

public:
    explicit Progress(QObject *parent = nullptr);

    int value() const;
    int minimum() const;
    int maximum() const;

    void setValue(int value);
    void setMinimum(int minimum);
    void setMaximum(int maximum);
    void setRange(int minimum, int maximum);

    // The value as a share of the range, 0.0 at the minimum and 1.0 at the
    // maximum; 0.0 for an empty range.
    double relativeValue() const;
    // Sets the value to a share (clamped to 0.0..1.0) of the range; does
    // nothing for an empty range.
    void setRelativeValue(double relative);

signals:
    void valueChanged(int count);
    void rangeChanged(int minimum, int maximum);

private:
    void clampValue();

    int m_value = 0;
    int m_minimum = 0;
    int m_maximum = 100;
};
