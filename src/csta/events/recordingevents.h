#pragma once

// Recording state, recording download, live transcript and sentiment events.
// Parsed on the connector's worker thread.

#include "csta/events/eventparser.h"

#include <cstdint>
#include <string>
#include <vector>

struct RecordingParams
{
    std::string monitorCrossRefID;
    std::string callID;
    std::string deviceID;
    int recordingId = -1;
    std::uint32_t flags = 0;
};

// Bits of RecordingParams::flags.
enum RecordingFlag : std::uint32_t {
    RecIsAvailable = 1,
    RecIsActive = 2,
    AutoRecActive = 4,
    AutoRecPauseAvailable = 8,
    AutoRecPaused = 16,
    TranscriptStream = 32,
    TranscriptStreamUse = 64,
    TranscriptHistory = 128,
    TranscriptIM = 256,
    TranscriptIMSet = 512,
    SentimentStream = 1024,
    SentimentHistory = 2048
};

struct RecordingDownloadParams
{
    std::int64_t callRecordId = 0;
    bool success = false;
};

// Root "RecordingStateEvent".
class RecordingEvent : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    RecordingParams params;
};

// Root "CallRecordDownloadEvent".
class RecordingDownloadEvent : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    void parseAttributes(_xmlXPathContext* const& context) override;
    RecordingDownloadParams params;
};

enum CstaSentimentEmotion { SentimentNone = 0, SentimentNegative = 1, SentimentSlightlyNegative = 2, SentimentNeutral = 3, SentimentPositive = 4 };

CstaSentimentEmotion char2SentimentEmotion(char letter);
CstaSentimentEmotion str2SentimentEmotion(const std::string& text);

struct CstaTranscriptID
{
    std::string call;
    std::string grp;
    std::string prti;
    std::string leg;
    bool me = false;
    double ts = 0;
};

struct CstaTranscript
{
    CstaTranscriptID id;
    double dur = 0;
    bool fin = false;
    std::string text;
};

struct CstaSentimentSegment
{
    CstaSentimentEmotion emotion = SentimentNone;
    int score = 50;
    int end = 0;
};

struct CstaSentiment
{
    CstaTranscriptID id;
    std::vector<CstaSentimentSegment> segments;
};

// Root "Transcript".
class TranscriptEvent : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    CstaTranscript params;
};

// Root "Sentiment".
class SentimentEvent : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    CstaSentiment params;
};
