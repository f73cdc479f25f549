#include "connection/callbacks/cstacallbacksadapter.h"

#include "csta/api/cstawrapper.h"

CSTACallbacksAdapter::CSTACallbacksAdapter(std::optional<_CSTACallbacks> callbacks, CstaWrapper *wrapper)
{
    setCallbacks(std::move(callbacks));
    setWrapper(wrapper);
}

CSTACallbacksAdapter::~CSTACallbacksAdapter() = default;

void CSTACallbacksAdapter::setCallbacks(std::optional<_CSTACallbacks> callbacks)
{
    if (callbacks && m_callbacks)
        *m_callbacks = *callbacks;
    else if (m_callbacks)
        m_callbacks.reset();
    else if (callbacks)
        m_callbacks.emplace(*callbacks);
    apply();
}

void CSTACallbacksAdapter::setCallbacks()
{
    apply();
}

void CSTACallbacksAdapter::setWrapper(CstaWrapper *wrapper)
{
    if (wrapper == m_wrapper)
        return;
    if (m_wrapper && m_enabled && m_callbacks)
        m_wrapper->clearCallbacks();
    m_wrapper = wrapper;
    apply();
}

void CSTACallbacksAdapter::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    if (!m_callbacks || !m_wrapper)
        return;
    if (m_enabled)
        m_wrapper->setCallbacks(*m_callbacks);
    else
        m_wrapper->clearCallbacks();
}

void CSTACallbacksAdapter::apply()
{
    if (!m_wrapper)
        return;
    if (m_enabled && m_callbacks)
        m_wrapper->setCallbacks(*m_callbacks);
    else
        m_wrapper->clearCallbacks();
}
