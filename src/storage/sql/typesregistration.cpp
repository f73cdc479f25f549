#include "storage/sql/typesregistration.h"

#include "storage/sql/condition.h"
#include "storage/sql/nonevaluestring.h"

#include <QMetaType>

namespace SQLite {

namespace {

QString rawText(const NoneValueString &value)
{
    return value.text();
}

QString conditionText(const Condition &condition)
{
    return condition.toString();
}

} // namespace

TypesRegistration::TypesRegistration()
{
    qRegisterMetaType<NoneValueString>("SQLite::NoneValueString");
    qRegisterMetaType<Condition>("SQLite::Condition");
    if (!QMetaType::hasRegisteredConverterFunction<NoneValueString, QString>())
        QMetaType::registerConverter<NoneValueString, QString>(&rawText);
    if (!QMetaType::hasRegisteredConverterFunction<Condition, QString>())
        QMetaType::registerConverter<Condition, QString>(&conditionText);
}

} // namespace SQLite
