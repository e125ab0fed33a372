/*
 * Entry points of the benches; each returns 0 on success and 1 on failure.
 */
#pragma once

#include <QString>

int runStartupBench(const QString &client, const QString &bare, int runs);
int runCycleBench(int runs);
int runTreeBench();
int runRenderBench(int onlyRows);
int runWebBench(int runs);
