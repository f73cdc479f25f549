#include "core/stdtypesregistration.h"

#include <QMetaType>

StdTypesRegistration::StdTypesRegistration()
{
    qRegisterMetaType<long>("time_t");
    qRegisterMetaType<long>("std::time_t");
}
