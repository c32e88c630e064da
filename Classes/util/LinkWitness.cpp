// A unit nothing refers to: it only registers itself. Its name in SelfRegisteringUnits shows
// that the game is linked whole, so registrar units like it are never dropped.
#include "util/SelfRegisteringUnits.h"

namespace {
const bool kRegistered = SelfRegisteringUnits::add("LinkWitness");
} // namespace
