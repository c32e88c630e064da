#pragma once
// What tests and the runner see of the stand-in host: its record of every call the game
// made ("Class.method(arg, arg)"), its settings and modes, and host events to push through
// the same natives the host calls (delivered by host::pump()).

#include <jni.h>

#include <string>
#include <vector>

namespace host {

std::vector<std::string> records();
void clearRecords();
// Records that start with the given prefix, e.g. "SystemFunction.refreshDCIM(".
std::vector<std::string> recordsStartingWith(const std::string& prefix);

void setSetting(const std::string& key, const std::string& value);
std::string setting(const std::string& key);
// Every setting back to the host's default (folders included: point them again after).
void resetSettings();

// Events: "banner.loaded|failed|clicked|expanded|collapsed", the same for "interstitial."
// and "nativeads.", "permission.answer" (arg "code,granted"), "moregames.downloaded".
// The arg is the message of a failed event. False for an unknown event.
bool post(const std::string& event, const std::string& arg = "", double delaySeconds = 0);
void clearEvents();

// Calls nativeInit (or nativeDestroy) of one live service again, e.g. "SystemFunction".
bool reinitService(const std::string& service);
bool destroyService(const std::string& service);
// The more-games service forgets its pictures; its next init downloads them again.
void forgetMoreGames();

// Tests: a host class of the same name from another jar, beside the real one (a global
// reference, or null with a log line), and the start of one object of it (its nativeInit).
jclass loadIsolatedClass(const std::string& jarPath, const std::string& className);
bool startIsolated(jclass type);

} // namespace host
