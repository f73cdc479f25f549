#pragma once

#include <QByteArray>
#include <QHash>
#include <QSharedPointer>

class ContentLoader;

// Puts the look of the application together once at start-up: theme type,
// palette, font, the style sheet with its colour placeholders replaced, and
// the proxy style. GUI thread.
class AppStyleConfigurator
{
public:
    AppStyleConfigurator();
    virtual ~AppStyleConfigurator();

    // The configurator of this platform; the caller owns it. Here the common
    // one, with the proxy style over Fusion.
    static AppStyleConfigurator *createNative();

    // prepare() while nothing is loaded, then configureApp().
    void setup();
    void reset();
    QByteArray styleSheet() const;
    const QHash<QByteArray, QByteArray> &placeholders() const { return replacements; }

protected:
    virtual void prepare();
    virtual void configureApp();
    ContentLoader &loader() const { return *contentLoader; }

private:
    QHash<QByteArray, QByteArray> replacements;
    QSharedPointer<ContentLoader> contentLoader;
    bool proxyStyleInstalled = false;
};
