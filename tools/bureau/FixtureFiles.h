#pragma once

struct BureauContext;

// The fallbacks behind the registered routes: GET over HTTP serves fixtures/feeds/<path>, over
// HTTPS fixtures/pages/<path>; path overrides of the control API apply to both.
void serveFixtureFiles(BureauContext &context);
