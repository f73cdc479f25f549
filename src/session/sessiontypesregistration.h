#pragma once

// Registers the session's value types with Qt's meta-type system so they
// travel through queued signals. Idempotent; any thread.
void registerSessionTypes();
