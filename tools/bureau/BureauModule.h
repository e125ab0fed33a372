#pragma once

#include <QString>

#include <functional>

class QHttpServer;
class Recorder;
class Overrides;
class Delivery;

// What a route module gets to register its routes. Routes registered with QHttpServer::route()
// take precedence over the fixture files that the HTTP and HTTPS fallbacks serve.
struct BureauContext {
    QHttpServer &http;      // feeds, control API
    QHttpServer &https;     // service endpoint, pages, map service
    QString fixturesDir;    // tools/bureau/fixtures or --fixtures
    Recorder &recorder;
    Overrides &overrides;
    Delivery &delivery;     // sends answers with the overrides' fault modes
    // Filled once both listeners listen; read them at request time, not at registration.
    const QString &httpOrigin;   // "http://127.0.0.1:PORT"
    const QString &httpsOrigin;  // "https://127.0.0.1:PORT"
};

namespace bureau {
using ModuleRegistration = std::function<void(BureauContext &)>;

// Called by LQ_BUREAU_MODULE at static initialisation; order of modules is by name.
bool registerModule(const char *name, ModuleRegistration registration);
void registerAllModules(BureauContext &context);
} // namespace bureau

// In a .cpp of tools/bureau:  LQ_BUREAU_MODULE(MapService) { ctx.https.route(...); }
#define LQ_BUREAU_MODULE(name)                                                                    \
    static void lqBureauModule_##name(BureauContext &ctx);                                        \
    static const bool lqBureauModuleRegistered_##name =                                           \
        bureau::registerModule(#name, &lqBureauModule_##name);                                    \
    static void lqBureauModule_##name(BureauContext &ctx)
