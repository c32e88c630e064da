#pragma once
// Tours: scripted walks through the game for the headless runner, one step a line
// (wait, tap a node or a point, drag, back key, screenshot). docs/tours.md describes the format.

#include "engine/base/Vec2.h"

#include <string>
#include <vector>

struct TourStep {
    enum class Kind { Wait, TapNode, TapPoint, Drag, Back, Shot };
    Kind kind = Kind::Wait;
    int line = 0;           // 1-based line of the tour file, for messages
    float seconds = 0.f;    // Wait: how long; Drag: how long the finger moves
    std::string name;       // TapNode: the node's name; Shot: the PNG file, relative to --shots
    engine::Vec2 from;      // TapPoint and Drag, design units
    engine::Vec2 to;        // Drag
};

// The text with control bytes written as \xNN: error lines quote tour files as they are.
std::string printableText(const std::string& text);
// Reads a tour's text. False with `error` ("line N: ...") at the first malformed line.
bool parseTour(const std::string& text, std::vector<TourStep>& steps, std::string& error);
// Reads a tour file; the error names the file.
bool loadTour(const std::string& path, std::vector<TourStep>& steps, std::string& error);
