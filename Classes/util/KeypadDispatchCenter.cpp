/*
 * Listens for the back key through one keyboard listener and passes its release to the registered
 * delegates in reverse order of registration. getInstance and addDelegate both go through
 * attachListener, so the listener is put back whenever the director has a new dispatcher or the
 * old registration is gone. The delegates are kept apart from the listener and survive such a
 * change.
 */
#include "util/KeypadDispatchCenter.h"

#include "util/KeypadDelegate.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerKeyboard.h"

#include <vector>

using namespace engine;

namespace {
constexpr const char* kTag = "KeypadDispatchCenter";
}

KeypadDispatchCenter* KeypadDispatchCenter::getInstance()
{
    // Kept for the life of the process, as the keyboard listener it owns.
    static KeypadDispatchCenter* instance = [] {
        auto* center = new KeypadDispatchCenter();
        center->attachListener();
        return center;
    }();
    instance->attachListener();
    return instance;
}

KeypadDispatchCenter::KeypadDispatchCenter()
{
    LOGD(kTag, "%s", "KeypadDispatchCenter");
}

KeypadDispatchCenter::~KeypadDispatchCenter()
{
    if (_dispatcher && _listener) _dispatcher->removeEventListener(_listener.get());
}

void KeypadDispatchCenter::attachListener()
{
    EventDispatcher* current = Director::getInstance()->getEventDispatcher();
    if (!current) return;
    // Makes repeated calls cheap: nothing happens while the same dispatcher still has the listener
    // registered. Otherwise the old pair is separated first, so that one key release is not
    // delivered twice.
    if (current == _dispatcher.get() && _listener && _listener->isRegistered()) return;
    if (_dispatcher && _listener) _dispatcher->removeEventListener(_listener.get());

    auto* listener = EventListenerKeyboard::create();
    listener->onKeyPressed = [](EventKeyboard::KeyCode code, Event*) {
        LOGD(kTag, "%s %d onKeyPressed", "operator()", static_cast<int>(code));
    };
    listener->onKeyReleased = [this](EventKeyboard::KeyCode code, Event*) {
        LOGD(kTag, "%s %d onKeyReleased", "operator()", static_cast<int>(code));
        // Acts on the release, not the press, so one push of the key starts one walk.
        if (code == EventKeyboard::KeyCode::KEY_BACK) keyBackClicked();
    };
    current->addEventListenerWithFixedPriority(listener, 1);
    _listener.reset(listener);
    _dispatcher.reset(current);
}

void KeypadDispatchCenter::addDelegate(Ref* delegate)
{
    if (!delegate) return;
    attachListener();
    _delegates.pushBack(delegate);
}

void KeypadDispatchCenter::removeDelegate(Ref* delegate)
{
    _delegates.eraseObject(delegate);
}

void KeypadDispatchCenter::keyBackClicked()
{
    // The walk holds its own references: a screen that removes layers and answers false must
    // not leave the walk on freed delegates.
    std::vector<RefPtr<Ref>> snapshot;
    snapshot.reserve(_delegates.size());
    for (Ref* delegate : _delegates) snapshot.emplace_back(delegate);

    // A delegate removed during the walk is still asked, and one added during it has to wait for
    // the next key. Objects that are not a KeypadDelegate are passed over.
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        auto* keypad = dynamic_cast<KeypadDelegate*>(it->get());
        if (keypad && keypad->onBackKeyDown()) return;
    }
}
