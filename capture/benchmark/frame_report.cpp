/*
 * Turns the raw timings of a benchmark run into the printed report and judges them against the
 * targets. formatReport builds one string from top to bottom: the heading, the start-up steps, one
 * table row per effect, the totals of the run, the optional tables and last the verdict. Medians,
 * means and worst cases are worked out from the per-frame lists while printing, and the report
 * itself is never changed. missedTargets derives its figures with the same percentile and
 * costliestTick, so the verdict rests on the same arithmetic as the table. Effects without frames
 * come out as zeros instead of dividing by nothing.
 */
#include "capture/benchmark/frame_report.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "shell/tick_length.h"

namespace demo {

namespace {

/// printf into a std::string.
[[gnu::format(printf, 2, 3)]] void appendf(std::string& out, const char* format, ...) {
    // One call adds at most 255 characters, as vsnprintf cuts what does not fit. The text is
    // appended, so a caller that reuses a string has to clear it first.
    char line[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    out += line;
}

// One total per picture, in the order of frames. Percentiles are taken over these sums, because
// the medians of the four parts would not add up to the median of a whole frame.
std::vector<double> frameTotals(const EffectTimes& effect) {
    std::vector<double> totals;
    totals.reserve(effect.frames.size());
    for (const FrameTime& frame : effect.frames) totals.push_back(frame.total());
    return totals;
}

/// The mean of each part of a frame.
FrameTime meanFrame(const EffectTimes& effect) {
    FrameTime mean;
    // Without this an effect that drew nothing would divide 0 by 0 below and print nan; it gives
    // zeros instead.
    if (effect.frames.empty()) return mean;
    for (const FrameTime& frame : effect.frames) {
        mean.extraction += frame.extraction;
        mean.walk += frame.walk;
        mean.drawing += frame.drawing;
        mean.finish += frame.finish;
    }
    const auto n = static_cast<double>(effect.frames.size());
    // The values are matched to the members by position, so this order must follow the declaration
    // of FrameTime.
    return {mean.extraction / n, mean.walk / n, mean.drawing / n, mean.finish / n};
}

/// The driver floor table, when the run measured one: per effect the median
/// and mean picture against the same pictures drawn again.
void appendFloors(std::string& out, const BenchmarkReport& report) {
    // The heading is held back until one effect is known to have floors, so a run that measured
    // none prints nothing here, not even the blank line.
    bool any = false;
    for (const EffectTimes& effect : report.effects) any |= !effect.floors.empty();
    if (!any) return;
    out += "Driver floor: each picture drawn again from the surfaces already extracted\n";
    out += "(the same draw calls with every array in memory)\n";
    appendf(out, "%-17s %8s | %7s %7s %6s | %7s %7s %6s\n", "effect", "pictures", "median", "floor",
            "ratio", "mean", "floor", "ratio");
    for (const EffectTimes& effect : report.effects) {
        // Effects without floors get no row. For the others the code counts on one floor per
        // frame, since it divides by both sizes and compares the two sums directly.
        if (effect.floors.empty()) continue;
        const std::vector<double> totals = frameTotals(effect);
        double sum = 0.0, floorSum = 0.0;
        for (double t : totals) sum += t;
        for (double f : effect.floors) floorSum += f;
        const double median = percentile(totals, 0.5);
        const double floor = percentile(effect.floors, 0.5);
        // A ratio of 1 means the picture cost no more than its floor: a median of 12 ms over a
        // floor of 8 ms prints 1.500. The last ratio divides the sums, which equals the ratio of
        // the means while both lists have the same length. A floor of 0 prints a ratio of 0
        // instead of dividing by it.
        appendf(out, "%-17.17s %8zu | %7.2f %7.2f %6.3f | %7.2f %7.2f %6.3f\n", effect.name.c_str(),
                effect.frames.size(), median, floor, floor > 0.0 ? median / floor : 0.0,
                sum / static_cast<double>(totals.size()),
                floorSum / static_cast<double>(effect.floors.size()),
                floorSum > 0.0 ? sum / floorSum : 0.0);
    }
    out += "\n";
}

/// The work done ahead after the pictures, per effect: how often, the mean
/// and the most.
/// A table of work done ahead (ms per call, each effect's of field) under heading.
void appendAheadTable(std::string& out, const BenchmarkReport& report, const char* heading,
                      const char* count, std::vector<double> EffectTimes::*field) {
    bool any = false;
    for (const EffectTimes& effect : report.effects) any |= !(effect.*field).empty();
    if (!any) return;
    out += heading;
    out += "\n(processor time of the main thread)\n";
    appendf(out, "%-17s %8s | %7s %7s\n", "effect", count, "mean ms", "most ms");
    for (const EffectTimes& effect : report.effects) {
        const std::vector<double>& times = effect.*field;
        // Also keeps the mean below from dividing by zero.
        if (times.empty()) continue;
        double sum = 0.0;
        for (double ms : times) sum += ms;
        // Names are padded and cut to 17 characters so that a long one cannot push the columns out
        // of line. The percentile at fraction 1.0 is the largest value.
        appendf(out, "%-17.17s %8zu | %7.2f %7.2f\n", effect.name.c_str(), times.size(),
                sum / static_cast<double>(times.size()), percentile(times, 1.0));
    }
    out += "\n";
}

// The two tables are independent: each is left out when no effect has entries in its list.
void appendAhead(std::string& out, const BenchmarkReport& report) {
    appendAheadTable(out, report,
                     "Next tick's work done ahead, after each picture in the idle time before "
                     "that tick",
                     "ticks", &EffectTimes::ahead);
    appendAheadTable(out, report,
                     "Smooth: the next picture's work done ahead, after a picture in the idle "
                     "time before the next one",
                     "pictures", &EffectTimes::pictureAhead);
}

}  // namespace

// Takes its own copy of the values because nth_element reorders them; the caller's lists stay in
// show order.
double percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0.0;
    const auto n = static_cast<double>(values.size());
    // The rank counts from 1. Half of 4 values gives rank 2, the lower of the middle two, with no
    // averaging. 0.99 of 50 values is 49.5, rounded up to rank 50, so below 100 values the p99 is
    // simply the worst. The clamp turns fraction 0 into rank 1 and keeps the index inside the
    // list.
    const double rank = std::clamp(std::ceil(fraction * n), 1.0, n);
    const auto k = static_cast<std::size_t>(rank) - 1;
    // Puts the k-th smallest value at index k without sorting the rest, which is enough since no
    // other place is read.
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(k), values.end());
    return values[k];
}

// The comparison is strict, so of equally costly ticks the earliest is kept. Ticks that measured 0
// ms never replace the starting value, and a list of nothing else also gives tick 0.
TickTime costliestTick(const std::vector<TickTime>& ticks) {
    TickTime costliest;
    for (const TickTime& tick : ticks)
        if (tick.milliseconds > costliest.milliseconds) costliest = tick;
    return costliest;
}

// The lines come out with start-up first, then effect by effect in running order. Start-up and
// tick times must stay below their targets, so a tick of exactly 5.0 ms is a miss, while a median
// of exactly 16.7 ms still passes.
std::vector<std::string> missedTargets(const BenchmarkReport& report) {
    std::vector<std::string> missed;
    std::string line;
    if (report.startup.total() >= FrameTargets::startup) {
        appendf(line, "start-up %.1f ms (target < %.0f ms)", report.startup.total(),
                FrameTargets::startup);
        missed.push_back(line);
    }
    for (const EffectTimes& effect : report.effects) {
        const std::vector<double> totals = frameTotals(effect);
        const double median = percentile(totals, 0.5);
        const double p99 = percentile(totals, 0.99);
        const TickTime tick = costliestTick(effect.ticks);
        const char* name = effect.name.c_str();
        // line is shared by the checks and appendf only adds to it; without the clears a message
        // would carry the one before it. push_back stores a copy, so clearing afterwards is
        // harmless.
        line.clear();
        if (median > FrameTargets::medianFrame) {
            appendf(line, "%s: median frame %.2f ms (target <= %.1f ms)", name, median,
                    FrameTargets::medianFrame);
            missed.push_back(line);
            line.clear();
        }
        if (p99 > FrameTargets::p99Frame) {
            appendf(line, "%s: p99 frame %.2f ms (target <= %.0f ms)", name, p99,
                    FrameTargets::p99Frame);
            missed.push_back(line);
            line.clear();
        }
        if (tick.milliseconds >= FrameTargets::tick) {
            appendf(line, "%s: tick %u took %.2f ms (target < %.0f ms)", name, tick.tick,
                    tick.milliseconds, FrameTargets::tick);
            missed.push_back(line);
            line.clear();
        }
        // A tick's work done ahead is held to a tick's target.
        const double ahead = percentile(effect.ahead, 1.0);
        if (ahead >= FrameTargets::tick) {
            appendf(line, "%s: work ahead of a tick took %.2f ms (target < %.0f ms)", name, ahead,
                    FrameTargets::tick);
            missed.push_back(line);
        }
    }
    return missed;
}

std::string formatReport(const BenchmarkReport& report) {
    std::string out;
    appendf(out, "Frame-time report: %dx%d, %d frames per second of show time, %s", report.width,
            report.height, report.fps,
            report.smooth ? "smooth: every frame drawn at its show time and finished"
                          : "each new picture drawn and finished");
    if (report.aa > 1) {
        // aa counts samples per pixel here, so its root is the enlargement of one side: 4 samples
        // give side 2, and 800x600 is drawn at 1600x1200. lround keeps a root that falls a hair
        // short from being cut to the number below.
        const int side = static_cast<int>(std::lround(std::sqrt(report.aa)));
        appendf(out, ", %d samples per pixel: %dx%d supersampled (drawn at %dx%d)", report.aa, side,
                side, report.width * side, report.height * side);
    }
    // Ends the heading line, whether or not the supersampling part was added.
    out += '\n';
    appendf(out, "Machine: %s\n\n", report.machine.c_str());

    const StartupTimes& s = report.startup;
    appendf(out, "Start-up to the first frame %9.1f ms\n", s.total());
    appendf(out, "  window and GL context     %9.1f ms\n", s.window);
    appendf(out, "  music module              %9.1f ms\n", s.music);
    appendf(out, "  effects built             %9.1f ms  (geometry, fonts, display lists)\n",
            s.show);
    appendf(out, "  first frame               %9.1f ms\n\n", s.firstFrame);

    // Two heading rows: the first names the groups, the second the columns. Their widths repeat
    // those of the row format in the loop, so a column has to be changed in all three.
    appendf(out, "%-17s %8s | %-23s | %-38s | %s\n", "", "", "  picture time (ms)",
            "      mean split of a frame (ms)", "costliest tick");
    appendf(out, "%-17s %8s | %7s %7s %7s | %4s %7s %6s %7s %7s | %7s %7s\n", "effect", "pictures",
            "median", "p99", "worst", "own", "extract", "walk", "draw", "finish", "ms", "tick");
    std::vector<TickTime> allTicks;
    for (const EffectTimes& effect : report.effects) {
        const std::vector<double> totals = frameTotals(effect);
        const FrameTime mean = meanFrame(effect);
        // The share comes from the mean frame, not from a mean of per-frame shares, so long frames
        // weigh more. With means of 2 extract, 1 walk, 5 draw and 4 finish it is 3 of 12 ms, or
        // 25%.
        const double ownShare = mean.total() > 0.0 ? 100.0 * mean.own() / mean.total() : 0.0;
        const TickTime tick = costliestTick(effect.ticks);
        // Gathers the ticks of the whole run for the line under the table; being in running order,
        // a tie goes to the earlier effect.
        allTicks.insert(allTicks.end(), effect.ticks.begin(), effect.ticks.end());
        appendf(out,
                "%-17.17s %8zu | %7.2f %7.2f %7.2f | %3.0f%% %7.2f %6.2f %7.2f %7.2f | %7.2f %7u\n",
                effect.name.c_str(), effect.frames.size(), percentile(totals, 0.5),
                percentile(totals, 0.99), percentile(totals, 1.0), ownShare, mean.extraction,
                mean.walk, mean.drawing, mean.finish, tick.milliseconds, tick.tick);
    }
    const TickTime costliest = costliestTick(allTicks);
    appendf(out, "\nCostliest tick of the run: %.2f ms at tick %u\n", costliest.milliseconds,
            costliest.tick);
    appendf(out, "own = extract + walk: our code before the driver's draw calls\n\n");

    appendf(out, "Pictures drawn: %lld of the range's %lld frames (%s)\n",
            static_cast<long long>(report.pictures), static_cast<long long>(report.frames),
            report.smooth ? "smooth: each blends the last two ticks by the time since the last"
                          : "a frame after no new tick shows the same picture, unless the one "
                            "before changed what it leaves in the GL context");
    // The show draws one picture a tick: it falls behind only where a picture
    // takes longer than a tick.
    std::size_t slower = 0;
    // The comparison adds 0 or 1 per frame. A picture that takes exactly one tick is not counted
    // as slower.
    for (const EffectTimes& effect : report.effects)
        for (const FrameTime& frame : effect.frames) slower += frame.total() > kTickMs;
    appendf(out, "Pictures slower than a tick (%u ms): %zu\n", kTickMs, slower);
    // Left out for a range of no length, which would divide by zero. 30 s of processor time for 20
    // s of show prints 1.50; values above 1 are possible because the threads are added together.
    if (report.showSeconds > 0.0)
        appendf(out,
                "Processor time: %.2f s per second of show (all threads; %.1f s for %.1f s of "
                "show)\n",
                report.processorSeconds / report.showSeconds, report.processorSeconds,
                report.showSeconds);
    out += '\n';
    // Both calls add nothing when the run did not take those measurements.
    appendAhead(out, report);
    appendFloors(out, report);

    const std::vector<std::string> missed = missedTargets(report);
    if (missed.empty()) {
        appendf(out,
                "All targets met: median <= %.1f ms, p99 <= %.0f ms, start-up < %.0f ms, "
                "tick < %.0f ms\n",
                FrameTargets::medianFrame, FrameTargets::p99Frame, FrameTargets::startup,
                FrameTargets::tick);
    } else {
        out += "Missed targets:\n";
        for (const std::string& line : missed) out += "  " + line + "\n";
    }
    return out;
}

}  // namespace demo
