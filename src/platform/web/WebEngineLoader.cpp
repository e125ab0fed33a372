/*
 * Locates the engine plugin file in a fixed directory order, loads it with QPluginLoader and casts
 * its instance to the WebEngine interface. The outcome, an engine or an error text, is computed
 * once on first use and cached. engine() and errorString() both read that cached result.
 */
#include "platform/web/WebEngineLoader.h"

#include "platform/ui/SystemLog.h"
#include "platform/web/WebEngine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

#include <memory>

namespace platform {

namespace {
const QString kModuleName = QStringLiteral("lq_webengine");

struct LoadedEngine {
    std::unique_ptr<QPluginLoader> loader;   // kept: the module stays mapped for the run
    WebEngine *engine = nullptr;
    QString error;
};

LoadedEngine load()
{
    LoadedEngine result;
    QStringList tried;
    for (const QString &dir : WebEngineLoader::searchDirectories()) {
        const QString file = QDir(dir).filePath(QStringLiteral("lib%1.so").arg(kModuleName));
        tried << file;
        // The first directory holding the file decides: a file that fails to load ends the search
        // rather than falling through to the next directory.
        if (!QFileInfo::exists(file))
            continue;
        auto loader = std::make_unique<QPluginLoader>(file);
        QObject *instance = loader->instance();
        auto *engine = qobject_cast<WebEngine *>(instance);
        if (!engine) {
            // A null instance means loading failed and the loader says why; a non-null one lacks
            // the WebEngine interface.
            result.error = instance ? QStringLiteral("%1 is not a web engine module").arg(file) : loader->errorString();
            return result;
        }
        result.loader = std::move(loader);
        result.engine = engine;
        return result;
    }
    result.error = QStringLiteral("web engine module not found (looked for %1)").arg(tried.join(QStringLiteral(", ")));
    return result;
}

const LoadedEngine &loaded()
{
    // A function-local static is initialised only once, so a missing module is logged a single
    // time.
    static const LoadedEngine engine = [] {
        LoadedEngine e = load();
        if (!e.engine)
            systemLog(QStringLiteral("web view: %1").arg(e.error));
        return e;
    }();
    return engine;
}
} // namespace

WebEngine *WebEngineLoader::engine()
{
    return loaded().engine;
}

QString WebEngineLoader::errorString()
{
    return loaded().error;
}

QStringList WebEngineLoader::searchDirectories()
{
    const QString fromEnvironment = qEnvironmentVariable("LQ_PLUGIN_DIR");
    // When the variable is set, it replaces both default directories.
    if (!fromEnvironment.isEmpty())
        return {fromEnvironment};
    const QDir appDir(QCoreApplication::applicationDirPath());
    return {appDir.filePath(QStringLiteral("plugins")),
            QDir::cleanPath(appDir.filePath(QStringLiteral(LQ_PLUGIN_DIR_FROM_BIN)))};
}

} // namespace platform
