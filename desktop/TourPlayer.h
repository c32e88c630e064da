#pragma once
// Plays a tour's steps on the running game, frame by frame at 1/60 s, as a player would:
// touches and the back key go through the input queue, screenshots read the view.

#include "Tour.h"

#include <functional>
#include <string>

class TourPlayer {
public:
    // `frame` advances the game by one 1/60 s frame; false once the game has ended.
    TourPlayer(std::string tourName, std::string shotsDir, std::function<bool()> frame);

    // Plays every step in order. False at the first step that cannot be done (a node that is
    // not on the running scene, a screenshot that cannot be written, the game ending early),
    // with `error` naming the tour, the line and the reason.
    bool play(const std::vector<TourStep>& steps, std::string& error);

private:
    bool playStep(const TourStep& step, std::string& reason);
    bool frames(int count, std::string& reason);
    bool touch(int kind, const engine::Vec2& point, std::string& reason);
    bool tapNode(const std::string& name, std::string& reason);
    bool drag(const TourStep& step, std::string& reason);
    bool back(std::string& reason);
    bool shot(const std::string& file, std::string& reason);

    std::string _tourName;
    std::string _shotsDir;
    std::function<bool()> _frame;
};
