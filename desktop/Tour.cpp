/*
 * Turns a tour's text into a list of steps without touching the game. loadTour reads the file,
 * parseTour cuts it into lines and words, and parseLine checks one line and fills its step. Each
 * layer adds its part to the error: the reason, then the line number, then the file. A malformed
 * line leaves no steps, so a tour is never half loaded.
 */
#include "Tour.h"

#include "engine/platform/FileUtils.h"

#include <cmath>
#include <cstdio>
#include <sstream>

namespace {

// At 1/60 s a frame this makes 18 moves.
constexpr float kDefaultDragSeconds = 0.3f;
// Longer waits are almost surely a typo (milliseconds for seconds), and would stall a run.
constexpr float kLongestWait = 600.f;

// The whole text must be one finite number: "1.5" passes, "1.5s" does not. The classic locale
// keeps the point as the decimal sign on any machine. `in` is tested before peek, because peeking
// at a stream already at its end sets its fail bit.
bool parseNumber(const std::string& text, float& out)
{
    if (text.empty()) {
        return false;
    }
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    in >> out;
    return in && in.peek() == std::char_traits<char>::eof() && std::isfinite(out);
}

// Splits at any white space, so indentation and the carriage return of a Windows line ending
// vanish, and a blank line gives no words.
std::vector<std::string> words(const std::string& line)
{
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string word;
    while (in >> word) {
        out.push_back(word);
    }
    return out;
}

// Needs words at both `at` and `at + 1`. `out` may be half written when the second one is
// malformed.
bool parsePoint(const std::vector<std::string>& w, size_t at, engine::Vec2& out)
{
    return at + 1 < w.size() && parseNumber(w[at], out.x) && parseNumber(w[at + 1], out.y);
}

bool isSafeShotName(const std::string& name)
{
    // The length test comes first: it refuses a bare ".png" and keeps the subtraction from
    // wrapping below zero.
    if (name.size() <= 4 || name.compare(name.size() - 4, 4, ".png") != 0 || name[0] == '/') {
        return false;
    }
    // Only a whole path part equal to ".." is refused, so "a/../b.png" fails while "a..b.png"
    // passes.
    std::istringstream parts(name);
    std::string part;
    while (std::getline(parts, part, '/')) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

// One line's step; false with `error` (without the line number) when malformed.
bool parseLine(const std::vector<std::string>& w, TourStep& step, std::string& error)
{
    // Needs at least one word; parseTour skips empty lines before calling.
    const std::string& verb = w[0];
    if (verb == "wait") {
        if (w.size() != 2 || !parseNumber(w[1], step.seconds) || step.seconds < 0.f ||
            step.seconds > kLongestWait) {
            error = "'wait' takes SECONDS (0 to 600)";
            return false;
        }
        step.kind = TourStep::Kind::Wait;
    } else if (verb == "tap") {
        // The word count picks the form. A single word is a node name even when it is a number,
        // and "tap a b" falls through to the error.
        if (w.size() == 3 && parsePoint(w, 1, step.from)) {
            step.kind = TourStep::Kind::TapPoint;
        } else if (w.size() == 2) {
            step.kind = TourStep::Kind::TapNode;
            step.name = w[1];
        } else {
            error = "'tap' takes NODE_NAME or X Y (design units)";
            return false;
        }
    } else if (verb == "drag") {
        // Set first, so that "drag 10 20 30 40" keeps it and a sixth word replaces it.
        step.seconds = kDefaultDragSeconds;
        if ((w.size() != 5 && w.size() != 6) || !parsePoint(w, 1, step.from) ||
            !parsePoint(w, 3, step.to) ||
            (w.size() == 6 && (!parseNumber(w[5], step.seconds) || step.seconds < 0.f ||
                               step.seconds > kLongestWait))) {
            error = "'drag' takes X1 Y1 X2 Y2 [SECONDS]";
            return false;
        }
        step.kind = TourStep::Kind::Drag;
    } else if (verb == "back") {
        if (w.size() != 1) {
            error = "'back' takes nothing";
            return false;
        }
        step.kind = TourStep::Kind::Back;
    } else if (verb == "shot") {
        if (w.size() != 2 || !isSafeShotName(w[1])) {
            error = "'shot' takes FILE.png (a relative path without '..')";
            return false;
        }
        step.kind = TourStep::Kind::Shot;
        step.name = w[1];
    } else {
        error = "unknown step '" + printableText(verb) + "' (wait, tap, drag, back, shot)";
        return false;
    }
    return true;
}

} // namespace

std::string printableText(const std::string& text)
{
    std::string out;
    // Unsigned, so bytes from 0x80 up do not turn negative and pass for control bytes; UTF-8 text
    // comes through unchanged.
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7F) {
            // Room for the backslash, the x, two hex digits and the closing null.
            char escaped[5];
            std::snprintf(escaped, sizeof(escaped), "\\x%02X", c);
            out += escaped;
        } else {
            out += char(c);
        }
    }
    return out;
}

bool parseTour(const std::string& text, std::vector<TourStep>& steps, std::string& error)
{
    steps.clear();
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counts blank and comment lines too, so the number matches the file.
        ++number;
        // A '#' starts a comment anywhere in the line, even inside a name.
        size_t hash = line.find('#');
        if (hash != std::string::npos) {
            line.erase(hash);
        }
        std::vector<std::string> w = words(line);
        if (w.empty()) {
            continue;
        }
        TourStep step;
        step.line = number;
        std::string reason;
        if (!parseLine(w, step, reason)) {
            error = "line " + std::to_string(number) + ": " + reason;
            steps.clear();
            return false;
        }
        steps.push_back(step);
    }
    return true;
}

// An unreadable file leaves `steps` as it was, while a malformed one empties it.
bool loadTour(const std::string& path, std::vector<TourStep>& steps, std::string& error)
{
    std::string text, problem;
    if (!engine::FileUtils::readRegularFile(path, text, problem)) {
        error = "tour '" + printableText(path) + "': cannot be read (" + problem + ")";
        return false;
    }
    if (!parseTour(text, steps, error)) {
        error = "tour '" + printableText(path) + "' " + error;
        return false;
    }
    return true;
}
