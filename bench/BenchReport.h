#pragma once

#include <QList>
#include <QString>

// One figure line on stdout: name, value, baseline, ratio and the goal it is held against
// (none when goal is 0): a ratio at most the goal, or for speeds such as frames per second at least.
// scripts/bench collects these lines ("FIGURE\t...") into its summary.
namespace BenchReport {
enum class Goal { AtMost, AtLeast };
void figure(const QString &name, double value, double baseline, const QString &unit, double goal,
            Goal direction = Goal::AtMost);
// Any other line (progress, details).
void line(const QString &text);
double median(QList<double> values);
} // namespace BenchReport
