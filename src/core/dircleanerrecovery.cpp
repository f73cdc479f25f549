#include "core/dircleanerrecovery.h"

DirCleanerRecovery::~DirCleanerRecovery() = default;
