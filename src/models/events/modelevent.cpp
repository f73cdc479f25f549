#include "models/events/modelevent.h"

ModelEvent::~ModelEvent() = default;
