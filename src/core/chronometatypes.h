#pragma once

#include <QMetaType>

#include <chrono>

// Lengths of time travel in variants and queued signals under these names
// (registered by CoreTypesRegistration).
Q_DECLARE_METATYPE(std::chrono::milliseconds)
Q_DECLARE_METATYPE(std::chrono::seconds)
