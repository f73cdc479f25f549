#include "core/basicpath.h"

const QChar PathSeparator<PathType::Default>::value = QLatin1Char('/');
const QChar PathSeparator<PathType::Native>::value = QDir::separator();
