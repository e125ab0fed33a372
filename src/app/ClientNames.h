#pragma once

// Gives the platform the client's own names: the system log's category "lanqiao.system"
// and the map requests' agent "lanqiao-mapkit/1.0". The launch does it before anything is
// logged; the platform keeps neutral names until then.
void handClientNamesToPlatform();
