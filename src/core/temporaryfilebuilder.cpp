#include "core/temporaryfilebuilder.h"

#include "core/stringlisttools.h"

#include <QDir>
#include <QTemporaryFile>

TemporaryFileBuilder::TemporaryFileBuilder()
    : directory(QDir::tempPath())
{
}

TemporaryFileBuilder::~TemporaryFileBuilder() = default;

TemporaryFilePointer TemporaryFileBuilder::build() const
{
    QTemporaryFile temporary(StringListTools::joinList({directory, nameTemplate}, QLatin1Char('/')));
    if (!temporary.open()) {
        qWarning("TemporaryFileBuilder::build: can't create temporary file %s.", qPrintable(temporary.fileName()));
        return TemporaryFilePointer();
    }
    temporary.setAutoRemove(false);
    const QString name = temporary.fileName();
    temporary.close();
    return TemporaryFile::createFile(name);
}
