#pragma once

#include <QByteArray>
#include <QString>

extern const QString ReportProblemWindowSection;                 // UI/ReportProblemWindow/
extern const QString ReportProblemWindowGeometryKey;             // UI/ReportProblemWindow/geometry
extern const QString ReportProblemWindowShowAttachLogsDialogKey; // UI/ReportProblemWindow/showAttachLogsDialog

// The problem report window's saved state, per login profile. GUI thread.
class ReportProblemWindowConfiguration
{
public:
    static QByteArray geometry(); // default empty
    static void setGeometry(const QByteArray &geometry);
    static bool showAttachLogsDialog(); // default true
    static void setShowAttachLogsDialog(bool show);
};
