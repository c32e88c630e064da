/*
 * Gives a tool's logic its sounds, particle, result list, events and timers. setToolAndNode has to
 * come before setData, because setData runs dataRefresh, which attaches the particle to whatever
 * _layer is at that moment. A touch then starts the loop sound and shows the particle, moves shift
 * it, and touch-end undoes both. Timers carry this object as their scheduler target, which lets
 * the destructor cancel them together.
 */
#include "component/runtimetool/OperateLogic.h"

#include "component/runtimetool/Tool.h"
#include "component/runtimetool/ToolBean.h"
#include "util/QKAudioUtil.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/particle/ParticleSystemQuad.h"
#include "engine/scheduler/Scheduler.h"

using namespace engine;

namespace {
const char* const kTag = "OperateLogic";
const Vec2 kParkedParticle(-100.f, -100.f);
constexpr int kParticleZ = 50;
} // namespace

OperateLogic::~OperateLogic()
{
    // The timer callbacks capture this, so none may be left scheduled once the object is gone.
    Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
    removeParticle();
}

void OperateLogic::setData(ToolBean* bean)
{
    _bean = bean;
    dataRefresh();
}

void OperateLogic::setToolAndNode(Tool* tool, Node* layer)
{
    _tool = tool;
    _layer = layer;
}

void OperateLogic::removeParticle()
{
    if (!_particle) return;
    // Leaving the parent drops the parent's reference; the one taken in dataRefresh keeps the
    // pointer valid until the release below.
    _particle->removeFromParent();
    _particle->release();
    _particle = nullptr;
}

void OperateLogic::dataRefresh()
{
    if (!_bean || _bean->particle.empty()) return;
    removeParticle();
    ParticleSystem* particle = ParticleSystemQuad::create(_bean->particle);
    if (!particle) {
        LOGE(kTag, "particle file %s cannot be made; the tool shows none", _bean->particle.c_str());
        return;
    }
    particle->setVisible(false);
    particle->setPosition(kParkedParticle);
    if (_layer) _layer->addChild(particle, kParticleZ);
    // Held independently of the layer, so _particle stays valid even if the layer drops its
    // children first.
    particle->retain();
    _particle = particle;
}

void OperateLogic::touchDown(const Vec2&)
{
    QKAudioUtil* audio = QKAudioUtil::getInstance();
    // A second touch-down without a touch-end between would otherwise overwrite the id, and the
    // first loop could no longer be stopped.
    if (_loopSoundId > 0) audio->stopEffectBySoundId(static_cast<unsigned int>(_loopSoundId));
    _loopSoundId = 0;
    if (_bean && !_bean->soundLoop.empty()) {
        // The audio layer answers kNoSound (-1 as an int) while effects are off: no id to stop.
        const int id = static_cast<int>(audio->playEffect(_bean->soundLoop.c_str(), true));
        _loopSoundId = id > 0 ? id : 0;
    }
    if (_particle && _tool) {
        _particle->setVisible(true);
        _particle->setPosition(_tool->getActionPos());
    }
}

void OperateLogic::touchMove(const Vec2&, const Vec2&)
{
    if (_particle && _tool) _particle->setPosition(_tool->getActionPos());
}

void OperateLogic::touchEnd(const Vec2&)
{
    if (_loopSoundId > 0) QKAudioUtil::getInstance()->stopEffectBySoundId(static_cast<unsigned int>(_loopSoundId));
    _loopSoundId = 0;
    if (_particle) {
        _particle->setVisible(false);
        _particle->setPosition(kParkedParticle);
    }
}

void OperateLogic::touchClick(const Vec2&)
{
    if (_bean && !_bean->soundClick.empty()) QKAudioUtil::getInstance()->playEffect(_bean->soundClick.c_str(), false);
}

void OperateLogic::addResult(Node* node)
{
    if (node && !_results.contains(node)) _results.pushBack(node);
}

void OperateLogic::dispatchLogicEvent(const char* eventName, const std::string& name)
{
    LogicData data;
    data.tool = _tool;
    data.name = name;
    // The data is a local passed by address, so a listener must copy what it needs and not keep
    // the pointer after its call.
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(eventName, &data);
}

void OperateLogic::startTimer(const std::string& key, float seconds, bool once, const std::function<void()>& tick)
{
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    // A repeat count of 0 means a single call, and the delay places it `seconds` from now; a
    // repeating timer gets no extra delay.
    scheduler->schedule(
        [this, key, tick](float) {
            // A tool taken off the stage (its scene left) must not keep working on the model.
            if (!_tool || !_tool->isRunning()) {
                // Cancelled rather than skipped: if the tool comes back on stage the timer does
                // not resume until startTimer is called again.
                Director::getInstance()->getScheduler()->unschedule(key, this);
                return;
            }
            tick();
        },
        this, seconds, once ? 0u : kRepeatForever, once ? seconds : 0.f, false, key);
}

void OperateLogic::stopTimer(const std::string& key) { Director::getInstance()->getScheduler()->unschedule(key, this); }

void OperateLogic::burstParticle(const Vec2& point)
{
    if (!_bean || !_layer) return;
    // An empty file name becomes null here and takes the same logged exit as a failed create.
    ParticleSystem* burst = _bean->particle.empty() ? nullptr : ParticleSystemQuad::create(_bean->particle);
    if (!burst) {
        LOGE(kTag, "particle file \"%s\" cannot be made; no burst", _bean->particle.c_str());
        return;
    }
    // Not retained, unlike _particle: the layer holds the burst until it removes itself, so
    // several can overlap without bookkeeping.
    burst->setAutoRemoveOnFinish(true);
    burst->setPosition(point);
    _layer->addChild(burst);
}
