#include "core/coretypesregistration.h"

#include "core/asyncoperationresult.h"
#include "core/asyncoperationstate.h"
#include "core/aspectratiomode.h"
#include "core/basicerror.h"
#include "core/boxtype.h"
#include "core/checkmode.h"
#include "core/chronometatypes.h"
#include "core/direction.h"
#include "core/error.h"
#include "core/fileformat.h"
#include "core/logicalposition.h"
#include "core/readystatus.h"
#include "core/rotation.h"
#include "core/scalemode.h"
#include "core/shorturl.h"
#include "core/syncoperationresult.h"
#include "core/themetype.h"
#include "core/variantcomparison.h"

#include <QVariant>

CoreTypesRegistration::CoreTypesRegistration()
{
    qRegisterMetaType<std::chrono::milliseconds>("std::chrono::milliseconds");
    qRegisterMetaType<std::chrono::seconds>("std::chrono::seconds");
    qRegisterMetaType<Direction>("Direction");
    qRegisterMetaType<LogicalPosition>("LogicalPosition");
    qRegisterMetaType<Rotation>("Rotation");
    qRegisterMetaType<CheckMode>("CheckMode");
    qRegisterMetaType<AspectRatioMode>("AspectRatioMode");
    qRegisterMetaType<ScaleMode>("ScaleMode");
    qRegisterMetaType<ReadyStatus>("ReadyStatus");
    qRegisterMetaType<AsyncOperationState>("AsyncOperationState");
    qRegisterMetaType<BasicError>("BasicError");
    qRegisterMetaType<Error>("Error");
    qRegisterMetaType<FileFormat>("FileFormat");
    VariantComparison::registerComparators<QString>(&QVariant::toString);
    qRegisterMetaType<ShortUrl>("ShortUrl");
    qRegisterMetaType<StrongShortUrl>("StrongShortUrl");
    qRegisterMetaType<SimpleAsyncOperationResult>("SimpleAsyncOperationResult");
    qRegisterMetaType<SimpleSyncOperationResult>("SimpleSyncOperationResult");
    qRegisterMetaType<BoxType>("BoxType");
    qRegisterMetaType<ThemeType>("ThemeType");
}
