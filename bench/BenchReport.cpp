/*
 * Writes benchmark results to stdout as one line each, flushed at once. A figure line has seven
 * tab-separated fields: name, value and baseline (each followed by the unit), ratio, goal and
 * verdict. Pairs keeps two parallel lists of measurements that the figure overload reduces to
 * medians. median sorts its own copy of the list and averages the two middle values when the count
 * is even.
 */
#include "BenchReport.h"

#include <algorithm>
#include <cstdio>

namespace BenchReport {

namespace {
void print(const QString &name, double value, double baseline, double ratio, const QString &unit, double goal,
           Goal direction)
{
    const bool atLeast = direction == Goal::AtLeast;
    // A baseline of zero or below never counts as met, but with no goal (goal <= 0) the verdict
    // reads "(no goal)" whatever met is.
    const bool met = baseline > 0 && (atLeast ? ratio >= goal : ratio <= goal);
    // Each arg fills the lowest remaining placeholder, and %5 appears twice, so the unit follows
    // both value and baseline. For example, 12.3456 ms against 10 ms with goal 1.2 AtMost gives
    // ratio 1.23 and verdict MISSED.
    const QString text = QStringLiteral("FIGURE\t%1\t%2 %5\t%3 %5\t%4\t%6\t%7")
                             .arg(name)
                             .arg(value, 0, 'g', 4)
                             .arg(baseline, 0, 'g', 4)
                             .arg(ratio, 0, 'f', 2)
                             .arg(unit)
                             .arg(goal > 0 ? (atLeast ? QStringLiteral(">= %1") : QStringLiteral("<= %1")).arg(goal)
                                           : QStringLiteral("-"))
                             .arg(goal <= 0 ? QStringLiteral("(no goal)") : met ? QStringLiteral("met") : QStringLiteral("MISSED"));
    std::printf("%s\n", qPrintable(text));
    // Flushing each line lets a reader of a pipe see it at once instead of when the buffer fills.
    std::fflush(stdout);
}
} // namespace

// add is the only writer and appends to both lists, so they keep the same length.
void Pairs::add(double value, double baseline)
{
    m_values << value;
    m_baselines << baseline;
}

double Pairs::medianValue() const
{
    return median(m_values);
}

double Pairs::medianBaseline() const
{
    return median(m_baselines);
}

double Pairs::medianRatio() const
{
    QList<double> ratios;
    ratios.reserve(m_values.size());
    // A pair whose baseline is not positive adds a ratio of 0, which still takes part in the
    // median.
    for (qsizetype i = 0; i < m_values.size(); ++i)
        ratios << (m_baselines.at(i) > 0 ? m_values.at(i) / m_baselines.at(i) : 0);
    return median(ratios);
}

void figure(const QString &name, double value, double baseline, const QString &unit, double goal, Goal direction)
{
    print(name, value, baseline, baseline > 0 ? value / baseline : 0, unit, goal, direction);
}

void figure(const QString &name, const Pairs &pairs, const QString &unit, double goal, Goal direction)
{
    // Each column is its own median, so the ratio shown need not equal value divided by baseline.
    print(name, pairs.medianValue(), pairs.medianBaseline(), pairs.medianRatio(), unit, goal, direction);
}

void line(const QString &text)
{
    std::printf("%s\n", qPrintable(text));
    std::fflush(stdout);
}

// The list is taken by value, so sorting leaves the caller's list as it was.
double median(QList<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    // For example, {3, 1, 2, 5} sorts to 1, 2, 3, 5 and gives (2 + 3) / 2 = 2.5; an odd count
    // returns the middle element.
    return n % 2 ? values.at(n / 2) : (values.at(n / 2 - 1) + values.at(n / 2)) / 2;
}

} // namespace BenchReport
