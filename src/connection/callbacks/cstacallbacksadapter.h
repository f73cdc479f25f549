#pragma once

#include "csta/events/cstacallbacks.h"

#include <optional>

class CstaWrapper;

// Holds a finished callback table and keeps a protocol facade in step with
// it: whenever a facade is set, it carries this table while the adapter is
// enabled and holds a table, and no callbacks otherwise. Starts disabled;
// destruction leaves the facade as it is. GUI thread; every change reaches
// the facade at once, on the caller's thread.
class CSTACallbacksAdapter
{
public:
    explicit CSTACallbacksAdapter(std::optional<_CSTACallbacks> callbacks = std::nullopt,
                                  CstaWrapper *wrapper = nullptr);
    ~CSTACallbacksAdapter();

    CSTACallbacksAdapter(const CSTACallbacksAdapter &) = delete;
    CSTACallbacksAdapter &operator=(const CSTACallbacksAdapter &) = delete;

    bool isEnabled() const { return m_enabled; }
    const std::optional<_CSTACallbacks> &callbacks() const { return m_callbacks; }
    CstaWrapper *wrapper() const { return m_wrapper; }

    // Stores the table (or drops the held one) and applies the adapter.
    void setCallbacks(std::optional<_CSTACallbacks> callbacks);
    // Applies the adapter to its facade again.
    void setCallbacks();
    // The same facade again changes nothing. An enabled adapter that holds a
    // table clears the old facade; the new one is then brought in step.
    void setWrapper(CstaWrapper *wrapper);
    // Only a change counts; it reaches the facade only when a table and a
    // facade are there.
    void setEnabled(bool enabled);

private:
    void apply();

    bool m_enabled = false;
    std::optional<_CSTACallbacks> m_callbacks;
    CstaWrapper *m_wrapper = nullptr; // not owned
};
