#pragma once
// The lip-gloss wands: the wand turns and rises onto the finger; the gloss shade shown on the
// select picture is the number that ends the tool's tag ("lipgloss3": shade 3).

#include "component/runtimetool/Effect.h"

#include <string>

DECLARE_EFFECT(Using_LipGross);
DECLARE_EFFECT(Using_LipGross_EX1);
DECLARE_EFFECT(After_LipGross_EX1);

// The shade number that ends a tool tag (1 to 99), or 0 (and a log line) when the tag ends in
// no such number.
int lipGlossShade(const std::string& toolTag);
