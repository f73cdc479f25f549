#pragma once

#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class AbstractTabPage;

// The tab page kinds of the full mode by page type. Each feature registers
// its kind when its pages are built: the persisted name of the page type,
// how to build the tab page, and how a stored data text is opened again (or
// that it is gone). The kinds whose tab only hosts their page (editors,
// faxes, call logs) open by themselves once their page class is registered.
// A kind with neither opens no tab. GUI thread.
namespace TabPageFactory {

using Creator = std::function<AbstractTabPage *(int pageType)>;
// The data to reopen a stored tab with, or none when what it showed is gone.
using Resolver = std::function<std::optional<QVariant>(const QString &storedData)>;

struct Kind
{
    QString name;
    Creator create;
    Resolver resolve; // Empty: the stored text is opened as it is.
};

// An empty creator removes the entry.
void registerKind(int pageType, Kind kind);
bool hasKind(int pageType);
// A new tab page for the type (the caller owns it), or null.
AbstractTabPage *create(int pageType);
std::optional<QVariant> resolve(int pageType, const QString &storedData);

// The persisted name of a page type (the page framework's, unless the kind
// registered its own), empty when it has none; and back (0 for an unknown
// name).
QString typeName(int pageType);
int typeFromName(const QString &name);

} // namespace TabPageFactory
