// FrameStats' output: the JSON file of --stats and the table printed after a headless run.

#include "FrameStats.h"

#include "ProcessClock.h"

#include "manage/SceneController.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace {

// The zeros stand as the result for a screen without samples.
struct Summary {
    double median = 0.0;
    double p95 = 0.0;
    double max = 0.0;
};

// Nearest-rank percentiles: every figure is one a frame really had.
Summary summarise(std::vector<double> values)
{
    Summary s;
    if (values.empty()) {
        return s;
    }
    // The list is the function's own copy, so sorting it leaves the caller's in time order, which
    // wallTiming relies on.
    std::sort(values.begin(), values.end());
    auto rank = [&](double p) {
        // The rank counts from 1 and is rounded up: of 30 values the median is the 15th and p95
        // the 29th (28.5 rounded up). The clamp keeps it between 1 and the number of values.
        size_t index = static_cast<size_t>(std::ceil(p * static_cast<double>(values.size())));
        return values[std::min(values.size(), std::max<size_t>(index, 1)) - 1];
    };
    s.median = rank(0.5);
    s.p95 = rank(0.95);
    s.max = values.back();
    return s;
}

// Takes a pointer to a Sample member, so one function serves both the double timings and the
// unsigned counts.
template <typename Field>
std::vector<double> column(const FrameStats::Row& row, Field field)
{
    std::vector<double> out;
    out.reserve(row.samples.size());
    for (const FrameStats::Sample& sample : row.samples) {
        out.push_back(static_cast<double>(sample.*field));
    }
    return out;
}

double round2(double v) { return std::round(v * 100.0) / 100.0; }

nlohmann::ordered_json timing(const Summary& s)
{
    return {{"median", round2(s.median)}, {"p95", round2(s.p95)}, {"max", round2(s.max)}};
}

// The wall figures, with the longest frame apart from the run's very first one.
nlohmann::ordered_json wallTiming(const FrameStats::Row& row)
{
    std::vector<double> wall = column(row, &FrameStats::Sample::wallMs);
    nlohmann::ordered_json out = timing(summarise(wall));
    // The first element is still the earliest frame here. Frames of 180, 17 and 16 ms give a max
    // of 180 and a max_after_first of 17; a screen with just that first frame gives 0.
    if (row.holdsRunsFirstFrame && !wall.empty()) {
        wall.erase(wall.begin());
    }
    out["max_after_first"] = round2(wall.empty() ? 0.0 : *std::max_element(wall.begin(), wall.end()));
    return out;
}

// Not rounded, because nearest rank picks one of the whole counts as it is.
nlohmann::ordered_json counts(const Summary& s) { return {{"median", s.median}, {"max", s.max}}; }

nlohmann::ordered_json rounded(const std::vector<double>& values)
{
    // Starting from an explicit array makes an empty list come out as [] and not as null.
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (double v : values) {
        out.push_back(round2(v));
    }
    return out;
}

} // namespace

bool FrameStats::writeJson(const std::string& path, std::string& error) const
{
    nlohmann::ordered_json scenes = nlohmann::ordered_json::array();
    for (const Row& r : _rows) {
        // Each inner pair starts with a string, which makes the library build an object; the
        // ordered type keeps the keys as written here.
        scenes.push_back({
            {"name", r.name},
            {"entries", r.entries},
            {"load_ms", rounded(r.loadMs)},
            {"loading_wait_ms", rounded(r.loadingWaitMs)},
            {"frames", r.samples.size()},
            {"wall_ms", wallTiming(r)},
            {"cpu_ms", timing(summarise(column(r, &Sample::cpuMs)))},
            {"draw_calls", counts(summarise(column(r, &Sample::drawCalls)))},
            {"vertices", counts(summarise(column(r, &Sample::vertices)))},
            {"texture_bytes", r.textureBytes},
            {"peak_rss_kb", r.peakRssKb},
        });
    }
    // The time to the first frame stays -1 when nothing was drawn. The peak here is the whole
    // process's, read at the time of writing, unlike the one in each scene.
    nlohmann::ordered_json doc = {
        {"first_frame_ms", round2(_firstFrameMs)},
        {"frames", _framesDrawn},
        {"peak_rss_kb", peakResidentKb()},
        {"loading_min_seconds", SceneController::getInstance()->getLoadingMinTime()},
        {"scenes", scenes},
    };
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << doc.dump(2) << '\n';
    // Closing flushes the buffer, so a late write error shows in the check below. A file that
    // could not be opened ends there too, as its stream stays failed.
    out.close();
    if (!out) {
        error = "cannot write the statistics file '" + path + "'";
        return false;
    }
    return true;
}

std::string FrameStats::table() const
{
    std::string text;
    char line[256];
    // The widths match those of the row format below and must change together with them.
    std::snprintf(line, sizeof(line), "%-16s %4s %17s %6s %20s %20s %9s %11s %8s %8s\n",
                  "screen", "in", "load ms (wait)", "frames", "wall ms med/p95/max",
                  "cpu ms med/p95/max", "draws", "vertices", "tex MB", "peak MB");
    text += line;
    for (const Row& r : _rows) {
        Summary wall = summarise(column(r, &Sample::wallMs));
        Summary cpu = summarise(column(r, &Sample::cpuMs));
        Summary draws = summarise(column(r, &Sample::drawCalls));
        Summary verts = summarise(column(r, &Sample::vertices));
        // The longest load and the longest wait are looked up separately and may belong to
        // different entries: loads of 900 and 400 with waits of 100 and 300 print as "900.0
        // (300.0)".
        double load = r.loadMs.empty() ? 0.0 : *std::max_element(r.loadMs.begin(), r.loadMs.end());
        double wait = r.loadingWaitMs.empty()
                          ? 0.0
                          : *std::max_element(r.loadingWaitMs.begin(), r.loadingWaitMs.end());
        char loadText[32], wallText[32], cpuText[32], drawText[24], vertText[24];
        // Figures that share a column are joined first, so that the row format can pad them as one
        // text.
        std::snprintf(loadText, sizeof(loadText), "%.1f (%.1f)", load, wait);
        std::snprintf(wallText, sizeof(wallText), "%.2f/%.2f/%.2f", wall.median, wall.p95, wall.max);
        std::snprintf(cpuText, sizeof(cpuText), "%.2f/%.2f/%.2f", cpu.median, cpu.p95, cpu.max);
        std::snprintf(drawText, sizeof(drawText), "%.0f/%.0f", draws.median, draws.max);
        std::snprintf(vertText, sizeof(vertText), "%.0f/%.0f", verts.median, verts.max);
        // Texture bytes are divided by 1048576 and resident kilobytes by 1024, so both columns are
        // in the same unit: 8388608 bytes print as 8.0.
        std::snprintf(line, sizeof(line), "%-16s %4d %17s %6zu %20s %20s %9s %11s %8.1f %8.1f\n",
                      r.name.c_str(), r.entries, loadText, r.samples.size(), wallText, cpuText,
                      drawText, vertText, static_cast<double>(r.textureBytes) / (1024.0 * 1024.0),
                      static_cast<double>(r.peakRssKb) / 1024.0);
        text += line;
    }
    std::snprintf(line, sizeof(line),
                  "%d frames; first frame %.1f ms after process start; peak resident %.1f MB\n",
                  _framesDrawn, _firstFrameMs, static_cast<double>(peakResidentKb()) / 1024.0);
    text += line;
    return text;
}
