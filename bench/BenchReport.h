#pragma once

#include <QList>
#include <QString>

// One figure line on stdout: name, value, baseline, ratio and the goal it is held against
// (none when goal is 0): a ratio at most the goal, or for speeds such as frames per second at least.
// scripts/bench collects these lines ("FIGURE\t...") into its summary.
namespace BenchReport {
enum class Goal { AtMost, AtLeast };

// The two sides of a figure measured by turns, A B A B ...: its ratio is the median of the
// pairs' ratios, so a slow spell of the machine falls on both sides of the pairs it hits
// instead of moving one side's median.
class Pairs
{
public:
    void add(double value, double baseline);
    qsizetype size() const { return m_values.size(); }
    double medianValue() const;
    double medianBaseline() const;
    double medianRatio() const;

private:
    QList<double> m_values;
    QList<double> m_baselines;
};

// A baseline that is not measured (a display's refresh rate): the ratio is value / baseline.
void figure(const QString &name, double value, double baseline, const QString &unit, double goal,
            Goal direction = Goal::AtMost);
// Value and baseline columns are the medians of each side, the ratio the median of the pairs' ratios.
void figure(const QString &name, const Pairs &pairs, const QString &unit, double goal, Goal direction = Goal::AtMost);
// Any other line (progress, details).
void line(const QString &text);
double median(QList<double> values);
} // namespace BenchReport
