#include "core/temporaryfile.h"

#include "core/temporaryfilebuilder.h"

void TemporaryFileDeleter::operator()(QFile *file) const
{
    if (!file)
        return;
    if (file->exists())
        file->remove();
    delete file;
}

TemporaryFilePointer TemporaryFile::createFile(const QString &path)
{
    if (path.isEmpty())
        return TemporaryFilePointer();
    return TemporaryFilePointer(new QFile(path));
}

bool TemporaryFile::ensureFile(const QString &nameTemplate)
{
    if (file && file->exists())
        return true;
    TemporaryFileBuilder builder;
    builder.nameTemplate = nameTemplate;
    TemporaryFilePointer made = builder.build();
    if (!made)
        return false;
    file = std::move(made);
    return true;
}
