#pragma once

#include <QString>

namespace platform::mapkit {

// The kit's resource bundle ("mapkit.bundle" at the top of the application's resources):
// its path, or empty when it is missing.
QString mapKitBundlePath();

} // namespace platform::mapkit
