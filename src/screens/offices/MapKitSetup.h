#pragma once

#include "platform/mapkit/MapManager.h"

// The map kit's settings for this client: the map service is LQ_MAP_SERVICE_URL or, by
// default, "/map" at the bureau's HTTPS origin; LQ_MAP_TILE_URL names an optional XYZ tile
// address for the base map. Requests share the client's network manager and its trust.
platform::mapkit::MapKitSettings clientMapKitSettings();
