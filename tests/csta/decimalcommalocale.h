#pragma once

// Switches the process to a locale that writes numbers with a decimal comma,
// for tests that check documents read the same under any LC_NUMERIC.
// Debian images often ship no compiled locales; then the German locale is
// compiled once into a private folder with localedef and found through LOCPATH.

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

#include <clocale>
#include <cstdlib>
#include <string>

namespace CstaTestLocale {

inline bool readsDecimalComma()
{
    return std::strtod("2,5", nullptr) == 2.5;
}

inline bool tryLocale(const char* name)
{
    return std::setlocale(LC_ALL, name) && readsDecimalComma();
}

// Keeps the previous locale and restores it when it goes out of scope.
class DecimalCommaLocale
{
public:
    DecimalCommaLocale()
    {
        const char* old = std::setlocale(LC_ALL, nullptr);
        m_saved = old ? old : "C";
        m_active = tryLocale("de_DE.UTF-8") || tryLocale("fr_FR.UTF-8") || compileAndUse();
        if (!m_active)
            std::setlocale(LC_ALL, m_saved.c_str());
    }
    ~DecimalCommaLocale() { std::setlocale(LC_ALL, m_saved.c_str()); }
    DecimalCommaLocale(const DecimalCommaLocale&) = delete;
    DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;

    bool active() const { return m_active; }

private:
    static bool compileAndUse()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("localedef")).isEmpty())
            return false;
        // The test profile's home is a fresh temporary folder, removed after the run.
        const QString dir = QDir::homePath() + QStringLiteral("/.csta-test-locales");
        QDir().mkpath(dir);
        const QString target = dir + QStringLiteral("/de_DE.UTF-8");
        if (!QDir(target).exists()) {
            QProcess localedef;
            localedef.start(QStringLiteral("localedef"),
                            {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"),
                             QStringLiteral("UTF-8"), target});
            if (!localedef.waitForFinished(60000) || !QDir(target).exists())
                return false;
        }
        ::setenv("LOCPATH", QDir::toNativeSeparators(dir).toLocal8Bit().constData(), 1);
        const bool ok = tryLocale("de_DE.UTF-8");
        if (!ok)
            ::unsetenv("LOCPATH");
        return ok;
    }

    std::string m_saved;
    bool m_active = false;
};

}  // namespace CstaTestLocale
