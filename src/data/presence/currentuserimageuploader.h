#pragma once

#include "core/asyncoperationresult.h"

#include <QObject>

#include <optional>

class CstaWrapper;

// Sends the user's own avatar file over the PBX link. Both signals are
// emitted on the PBX worker thread.
class CurrentUserImageCSTAUploader : public QObject
{
    Q_OBJECT

public:
    explicit CurrentUserImageCSTAUploader(CstaWrapper *wrapper, QObject *parent = nullptr);

    void upload(const QString &filePath);
    void cancel();

signals:
    void progressChanged(double progress);
    void finished(const SimpleAsyncOperationResult &result);

private:
    CstaWrapper *m_wrapper; // not owned
};

// The GUI side of the own-avatar upload: one at a time, the file checked,
// the progress kept, exactly one finished per upload (a cancel ends it at
// once; the link's own cancel report is then dropped). GUI thread.
class CurrentUserImageUploader : public QObject
{
    Q_OBJECT

public:
    explicit CurrentUserImageUploader(CstaWrapper *wrapper, QObject *parent = nullptr);
    ~CurrentUserImageUploader() override;

    void upload(const QString &fileName);
    void cancel();
    bool isUploading() const { return m_running.has_value(); }
    double progress() const { return m_running ? m_running->progress : 0.0; }

signals:
    void progressChanged(double progress);
    void finished(const SimpleAsyncOperationResult &result);

private:
    struct Running
    {
        QString fileName;
        double progress = 0.0;
    };

    void linkProgress(double progress);
    void end(const SimpleAsyncOperationResult &result);

    std::optional<Running> m_running;
    CurrentUserImageCSTAUploader *m_link; // child
};
