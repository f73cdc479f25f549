#include "models/modeltypesregistration.h"

ModelTypesRegistration::ModelTypesRegistration()
{
    // An alias of QVector<int>, which registers itself (with its sequential
    // iterable conversion) on first use.
    qRegisterMetaType<QVector<int>>();
    qRegisterMetaType<QVector<int>>("ModelDataRoles");
    qRegisterMetaType<ModelSharedEvent>("ModelSharedEvent");
}
