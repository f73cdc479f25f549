#include "session/cstalogproxy.h"

#include "app/base/log/loghandler.h"

LogBase &CstaLogProxy::operator<<(const std::string &line)
{
    const QString text = QStringLiteral("[csta.lib] ") + QString::fromUtf8(line.data(), int(line.size()));
    LogHandler::instance().write(QtWarningMsg, QMessageLogContext(), text);
    return *this;
}
