#include "core/progress.h"

#include <QtGlobal>

Progress::Progress(QObject *parent)
    : QObject(parent)
{
}

int Progress::value() const
{
    return m_value;
}

int Progress::minimum() const
{
    return m_minimum;
}

int Progress::maximum() const
{
    return m_maximum;
}

void Progress::setValue(int value)
{
    const int clamped = qBound(m_minimum, value, m_maximum);
    if (clamped == m_value)
        return;
    m_value = clamped;
    emit valueChanged(m_value);
}

void Progress::clampValue()
{
    setValue(m_value);
}

void Progress::setMinimum(int minimum)
{
    if (m_minimum == minimum && m_maximum >= minimum)
        return;
    m_minimum = minimum;
    if (m_maximum < minimum)
        m_maximum = minimum;
    clampValue();
    emit rangeChanged(m_minimum, m_maximum);
}

void Progress::setMaximum(int maximum)
{
    if (m_maximum == maximum && m_minimum <= maximum)
        return;
    if (m_minimum > maximum)
        m_minimum = maximum;
    m_maximum = maximum;
    clampValue();
    emit rangeChanged(m_minimum, m_maximum);
}

void Progress::setRange(int minimum, int maximum)
{
    if (maximum < minimum)
        maximum = minimum;
    if (m_minimum == minimum && m_maximum == maximum)
        return;
    m_minimum = minimum;
    m_maximum = maximum;
    clampValue();
    emit rangeChanged(m_minimum, m_maximum);
}

double Progress::relativeValue() const
{
    if (m_maximum == m_minimum)
        return 0.0;
    // Measured from the minimum, so that a range that does not start at 0
    // still gives 0.0 at its start and 1.0 at its end.
    return (double(m_value) - double(m_minimum)) / (double(m_maximum) - double(m_minimum));
}

void Progress::setRelativeValue(double relative)
{
    if (m_maximum == m_minimum)
        return;
    relative = qBound(0.0, relative, 1.0);
    const double span = double(m_maximum) - double(m_minimum);
    const qint64 offset = qint64(relative * span); // truncated
    setValue(int(qBound<qint64>(m_minimum, qint64(m_minimum) + offset, m_maximum)));
}
