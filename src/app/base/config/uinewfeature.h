#pragma once

#include "core/stringconverter.h"

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>

extern const QString newFeature;  // UI/NewFeature/
extern const QString newFeatures; // UI/NewFeature/features

// Features announced to the user as new until acknowledged.
enum class UINewFeature : qint32 {
    None = 0,
    ButtonTranscript = 1,
    ButtonCallCaption = 2,
    TooltipCallCaption = 3,
    VideoButtonTranscript = 4,
    MenuTranscript = 5,
    MenuCallCaption = 6,
};

Q_DECLARE_METATYPE(UINewFeature)

extern const QString buttonTranscriptString;      // "transcript"
extern const QString buttonCallCaptionString;     // "callcaption"
extern const QString tooltipCallCaptionString;    // "tooltipcallcaption"
extern const QString videoButtonTranscriptString; // "videotranscript"
extern const QString menuTranscriptString;        // "menutranscript"
extern const QString menuCallCaptionString;       // "menucallcaption"

template<>
struct StringConverter<UINewFeature>
{
    // The stored name; a null string for None and unknown values.
    static QString toString(UINewFeature feature);
    // Exact match; None for any other text.
    static UINewFeature fromString(const QString &text);
};

// The acknowledged features of the login profile in use, kept as a list of
// stored names. GUI thread.
class UINewFeatureConfiguration
{
public:
    // Appends the feature unless listed; true when added.
    static bool addFeature(UINewFeature feature);
    static bool hasFeature(UINewFeature feature);
    // Removes the first occurrence; true when removed.
    static bool removeFeature(UINewFeature feature);
    // Unknown names read as None.
    static QList<UINewFeature> features();
};

// The process-wide list of acknowledged features: read once when created,
// then kept here and written through. GUI thread.
class UINewFeatureHandler : public QObject
{
    Q_OBJECT

public:
    static UINewFeatureHandler *self();

    void addFeature(UINewFeature feature);
    bool hasFeature(UINewFeature feature) const;
    void removeFeature(UINewFeature feature);

signals:
    void featureAdded(UINewFeature feature);
    void featureRemoved(UINewFeature feature);

private:
    explicit UINewFeatureHandler(QObject *parent = nullptr);
    friend class UINewFeatureHandlerHolder;

    QList<UINewFeature> m_features;
};
