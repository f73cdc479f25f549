#include "app/base/config/reportproblemwindowconfiguration.h"

#include "app/base/settings/settings.h"
#include "app/base/settings/settingskeys.h"

const QString ReportProblemWindowSection = cSectionUI + QStringLiteral("ReportProblemWindow/");
const QString ReportProblemWindowGeometryKey = ReportProblemWindowSection + cGeometry;
const QString ReportProblemWindowShowAttachLogsDialogKey = ReportProblemWindowSection + QStringLiteral("showAttachLogsDialog");

QByteArray ReportProblemWindowConfiguration::geometry()
{
    return Settings(Settings::ProfileScope).value(ReportProblemWindowGeometryKey, QByteArray()).toByteArray();
}

void ReportProblemWindowConfiguration::setGeometry(const QByteArray &geometry)
{
    Settings(Settings::ProfileScope).setValue(ReportProblemWindowGeometryKey, geometry);
}

bool ReportProblemWindowConfiguration::showAttachLogsDialog()
{
    return Settings(Settings::ProfileScope).value(ReportProblemWindowShowAttachLogsDialogKey, true).toBool();
}

void ReportProblemWindowConfiguration::setShowAttachLogsDialog(bool show)
{
    Settings(Settings::ProfileScope).setValue(ReportProblemWindowShowAttachLogsDialogKey, show);
}
