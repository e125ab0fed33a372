#pragma once

#include <QString>

// One line on stdout per request served, so a demo run shows what the client fetched.
void bureauLog(const QString &line);
