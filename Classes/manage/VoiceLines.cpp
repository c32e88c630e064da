/*
 * Keeps the sound paths in constant tables and returns references to them, so a lookup copies
 * nothing and the result stays valid while the program runs.
 */
#include "manage/VoiceLines.h"

namespace {
// The rows differ in length (three to five paths), so a caller picks within the returned list's
// size. The table needs at least kListCount rows, because modelList() checks against that constant
// and not against the table.
const std::vector<std::vector<std::string>> kModelLists = {
    {"sounds/model/twinkle.mp3", "sounds/model/fantastic.mp3", "sounds/model/great_choice.mp3"},
    {"sounds/model/fantastic.mp3", "sounds/model/great_choice.mp3", "sounds/model/cool.mp3",
     "sounds/model/this_is_perfect_for_me.mp3", "sounds/model/awesome.mp3"},
    {"sounds/model/amazing.mp3", "sounds/model/make_make_it_more_dramatic.mp3",
     "sounds/model/make_glitters_on_my_eyes.mp3", "sounds/model/well_done.mp3"},
    {"sounds/model/make_i_love_this_palette.mp3", "sounds/model/make_you_have_great_eye_for_fashion.mp3",
     "sounds/model/make_shall_we_try_another_one.mp3", "sounds/model/sweet.mp3"},
    {"sounds/model/make_stunning_color.mp3", "sounds/model/love_it.mp3", "sounds/model/fantastic.mp3",
     "sounds/model/cool.mp3"},
    {"sounds/model/gorgeous.mp3", "sounds/model/fabulous.mp3", "sounds/model/splendid.mp3",
     "sounds/model/this_is_my_favorite.mp3"},
    {"sounds/model/great_choice.mp3", "sounds/model/sweet.mp3", "sounds/model/this_is_perfect_for_me.mp3",
     "sounds/model/you_are_reading_my_mind.mp3"},
};
const std::vector<std::string> kNone;
} // namespace

const std::vector<std::string>& VoiceLines::modelList(int number)
{
    if (number < 1 || number > kListCount) return kNone;
    // Numbers start at 1: list 7 is row 6.
    return kModelLists[static_cast<size_t>(number - 1)];
}
