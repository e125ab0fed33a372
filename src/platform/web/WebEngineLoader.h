#pragma once

#include <QString>
#include <QStringList>

namespace platform {

class WebEngine;

// Finds and loads the web engine module once per run. It is looked for in the folder named by
// LQ_PLUGIN_DIR when that is set (tests, tools), else in plugins/ next to the executable
// (the build tree), then in the installed place relative to the executable.
class WebEngineLoader
{
public:
    // The engine; null when the module is missing or unusable (logged once, then remembered).
    static WebEngine *engine();
    // Why engine() is null; empty while it is not.
    static QString errorString();

    static QStringList searchDirectories();
};

} // namespace platform
