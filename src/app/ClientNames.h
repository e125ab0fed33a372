#pragma once

// Gives the platform the client's own names: the system log's category "lanqiao.system",
// the map requests' agent "lanqiao-mapkit/1.0" and the display name "岚桥地税" (version alert,
// window title). The launch does it before anything is logged or shown; the platform keeps
// neutral names until then.
void handClientNamesToPlatform();
