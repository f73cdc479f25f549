#include "core/fileselector.h"

#include "core/filecachedselector.h"
#include "core/filestandardselector.h"

#include <memory>

FileSelector::~FileSelector() = default;

FileSelector *FileSelector::shared()
{
    static const std::unique_ptr<FileSelector> selector = std::make_unique<FileCachedSelector>(
        new FileStandardSelector(FileStandardSelector::Shrinking | FileStandardSelector::Recursive));
    return selector.get();
}
