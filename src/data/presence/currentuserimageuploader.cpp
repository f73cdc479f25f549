#include "data/presence/currentuserimageuploader.h"

#include "connection/cstaresponsetools.h"
#include "core/qobjectmethodtools.h"
#include "csta/api/cstawrapper.h"
#include "csta/messages/receivemessages.h"

#include <QFileInfo>

#include <cmath>
#include <limits>

CurrentUserImageCSTAUploader::CurrentUserImageCSTAUploader(CstaWrapper *wrapper, QObject *parent)
    : QObject(parent)
    , m_wrapper(wrapper)
{
}

void CurrentUserImageCSTAUploader::upload(const QString &filePath)
{
    if (!m_wrapper)
        return;
    using QObjectMethodTools::invokeDeferred;
    ProgressCallback progress = invokeDeferred(this, [this](const ProgressParams &params) {
        // PBX worker thread.
        if (params.type != ProgressUserImageUpload) {
            qWarning("CurrentUserImageCSTAUploaderPrivate::progressChanged: wrong operation type(%i)", params.type);
            return;
        }
        emit progressChanged(params.total == 0 ? 0.0 : double(params.current) / double(params.total));
    });
    AsyncResponseCallback completion = invokeDeferred(this, [this](_AsyncResponseParams &params) {
        // PBX worker thread.
        const auto error = CSTAResponseTools::getResponseError(params.response);
        if (error && error->kind == CSTAResponseTools::ResponseErrorKind::Library) {
            emit finished(SimpleAsyncOperationResult(AsyncOperationState::Canceled));
            return;
        }
        if (!error) {
            emit finished(SimpleAsyncOperationResult(AsyncOperationState::Completed));
            return;
        }
        emit finished(SimpleAsyncOperationResult(AsyncOperationState::Failed, BasicError(error->text)));
    });
    m_wrapper->CstaAsyncUserImageUpload(filePath.toStdString(), progress, completion);
}

void CurrentUserImageCSTAUploader::cancel()
{
    if (m_wrapper)
        m_wrapper->CstaUserImageCancelUpload();
}

CurrentUserImageUploader::CurrentUserImageUploader(CstaWrapper *wrapper, QObject *parent)
    : QObject(parent)
    , m_link(new CurrentUserImageCSTAUploader(wrapper, this))
{
    connect(m_link, &CurrentUserImageCSTAUploader::progressChanged, this, &CurrentUserImageUploader::linkProgress);
    connect(m_link, &CurrentUserImageCSTAUploader::finished, this, &CurrentUserImageUploader::end);
}

CurrentUserImageUploader::~CurrentUserImageUploader()
{
    cancel();
}

void CurrentUserImageUploader::upload(const QString &fileName)
{
    if (m_running)
        return;
    if (!QFileInfo::exists(fileName)) {
        qWarning("CurrentUserImageUploader::upload: file(%s) does not exist", qPrintable(fileName));
        return;
    }
    qDebug("CurrentUserImageUploader::upload: fileName(%s)", qPrintable(fileName));
    m_running = Running{fileName, 0.0};
    m_link->upload(fileName);
}

void CurrentUserImageUploader::cancel()
{
    if (!m_running)
        return;
    qDebug("CurrentUserImageUploader::cancel: fileName(%s)", qPrintable(m_running->fileName));
    m_link->cancel();
    end(SimpleAsyncOperationResult(AsyncOperationState::Canceled));
}

void CurrentUserImageUploader::linkProgress(double value)
{
    if (!m_running)
        return;
    const double old = m_running->progress;
    if (std::fabs(value - old) <= std::numeric_limits<double>::epsilon() * std::max(std::fabs(value), std::fabs(old)))
        return;
    qDebug("CurrentUserImageUploaderPrivate::progressChanged: progress(%f)", value);
    m_running->progress = value;
    emit progressChanged(value);
}

void CurrentUserImageUploader::end(const SimpleAsyncOperationResult &result)
{
    if (!m_running)
        return;
    m_running.reset();
    qDebug("CurrentUserImageUploaderPrivate::finished: state(%s), error(%s)",
           qPrintable(toString(result.state()).toLower()),
           qPrintable(result.error() ? result.error()->text() : QString()));
    emit finished(result);
}
