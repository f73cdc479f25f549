#pragma once

#include <QFocusEvent>
#include <QWidget>

// Passes a focus that arrives by Tab or Backtab straight on to the next or
// previous child, so a container is not a stop of its own in the tab chain.
template<typename Base>
class FocusHintWidget : public Base
{
public:
    template<typename... Args>
    explicit FocusHintWidget(Args &&...args)
        : Base(std::forward<Args>(args)...)
    {
    }

    bool focusHintEnabled = false;

protected:
    void focusInEvent(QFocusEvent *event) override
    {
        Base::focusInEvent(event);
        if (!focusHintEnabled || m_inFocusHint)
            return;
        const Qt::FocusReason reason = event->reason();
        if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason)
            return;
        m_inFocusHint = true;
        struct Reset
        {
            bool &flag;
            ~Reset() { flag = false; }
        } reset{m_inFocusHint};
        this->focusNextPrevChild(reason == Qt::TabFocusReason);
    }

private:
    bool m_inFocusHint = false;
};

// A container that takes Tab focus only to hand it on to its content.
template<typename Base>
class TabFocusSkipWidget : public FocusHintWidget<Base>
{
public:
    template<typename... Args>
    explicit TabFocusSkipWidget(Qt::FocusPolicy policy, Args &&...args)
        : FocusHintWidget<Base>(std::forward<Args>(args)...)
    {
        this->setFocusPolicy(policy);
        this->focusHintEnabled = true;
    }

    explicit TabFocusSkipWidget(QWidget *parent = nullptr)
        : TabFocusSkipWidget(Qt::TabFocus, parent)
    {
    }
};
