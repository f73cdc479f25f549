#include "data/hub/abstractfeature.h"

AbstractFeature::AbstractFeature(QObject *parent)
    : QObject(parent)
{
}

void AbstractFeature::save() {}

void AbstractFeature::restore() {}
