#pragma once

#include <QFlags>
#include <QImage>
#include <QMetaType>
#include <QObject>
#include <QString>

// What a softphone call sends and receives of video.
enum class VideoStateFlag : int {
    Send = 1,
    Receive = 2,
    ReceiveAvailable = 4,
};
Q_DECLARE_FLAGS(VideoState, VideoStateFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(VideoState)

// The video side of the built-in softphone and of the user's cameras, as
// the call video managers see it. The media engine implements it; until
// there is one, nothing provides it and no call has video. Frames are
// pictures already converted for the screen. GUI thread: the signals are
// emitted there.
class SoftPhoneVideo : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The softphone can send and receive video (its video availability).
    virtual bool isVideoAvailable() const = 0;
    // A usable camera exists.
    virtual bool isCameraAvailable() const = 0;
    // The camera the user has chosen.
    virtual QString activeCameraDevice() const = 0;

    virtual VideoState currentVideoState(const QString &globalCallId) const = 0;
    // Asks for the call's video state; false when the softphone refuses.
    virtual bool changeVideoState(const QString &globalCallId, VideoState state) = 0;
    virtual void setCaptureVideoDevice(const QString &cameraDevice) = 0;

signals:
    void videoAvailableChanged(bool available);
    void cameraAvailableChanged(bool available);
    void activeCameraDeviceChanged(const QString &cameraDevice);
    // A frame the other party of the call sent.
    void newVideoFrame(const QString &globalCallId, const QImage &frame);
    // A frame of the local camera's preview.
    void newPreviewVideoFrame(const QString &globalCallId, const QImage &frame);
    void videoStateChanged(const QString &globalCallId, VideoState state);
};

Q_DECLARE_METATYPE(VideoState)
