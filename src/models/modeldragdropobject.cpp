#include "models/modeldragdropobject.h"

ModelDragObject::~ModelDragObject() = default;
ModelDragDropObject::~ModelDragDropObject() = default;
