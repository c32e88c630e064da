/*
 * Turns a particle property list into a scene node that drives a ParticleEmitter. A load runs from
 * file path to parsed list to config to texture, and ends in initWithConfig, which makes the
 * emitter that the other methods work on. While the node is on stage, update passes the emitter
 * the frame time and the matrix of the current position type. The setters write straight into the
 * emitter's own config, so a change counts from its next step; before initialisation they do
 * nothing and the getters return neutral values.
 */
#include "engine/particle/ParticleSystem.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/particle/EmbeddedImage.h"
#include "engine/particle/ParticleSystemQuad.h"
#include "engine/particle/PropertyList.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {
constexpr const char* TAG = "particle";
constexpr unsigned int GL_ONE_ = 1;
constexpr unsigned int GL_SRC_ALPHA_ = 0x0302;

// Keeps the trailing slash so that a file name can be appended directly: "fx/fire.plist" gives
// "fx/", and "fire.plist" gives "".
std::string folderOf(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}
} // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile)
{
    return ParticleSystemQuad::create(plistFile);
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config, Texture2D* texture)
{
    return ParticleSystemQuad::createWithConfig(config, texture);
}

ParticleSystem::~ParticleSystem()
{
    if (_texture) {
        _texture->release();
    }
}

bool ParticleSystem::initWithFile(const std::string& plistFile)
{
    FileUtils* files = FileUtils::getInstance();
    std::string fullPath = files->fullPathForFilename(plistFile);
    if (fullPath.empty()) {
        LOGE(TAG, "particle: file \"%s\" not found", plistFile.c_str());
        return false;
    }
    std::string text = files->getStringFromFile(fullPath);
    PropertyList list;
    ParticleConfig config;
    std::string error;
    // The config is read only when the parse succeeded, so `error` holds the reason of whichever
    // step failed first.
    if (!list.parse(text.data(), text.size(), error) ||
        !ParticleConfig::fromPropertyList(list, config, error)) {
        LOGE(TAG, "particle: \"%s\" is not a particle file: %s", plistFile.c_str(), error.c_str());
        return false;
    }
    _plistFile = plistFile;
    std::string why;
    Texture2D* texture = loadTexture(config, fullPath, why);
    // A null texture is not a failure here: the node is still created, and only its emitter is
    // stopped.
    if (!initWithConfig(config, texture)) {
        return false;
    }
    if (!texture) {
        LOGE(TAG, "particle: \"%s\": %s; the system emits nothing", plistFile.c_str(), why.c_str());
    }
    return true;
}

bool ParticleSystem::initWithConfig(const ParticleConfig& config, Texture2D* texture)
{
    if (!Node::init()) {
        return false;
    }
    _emitter = std::make_unique<ParticleEmitter>(config);
    setPosition(config.position);
    // The blend must be set before setTexture, because updateBlendFunc may rewrite its source
    // factor for a premultiplied texture; assigning it afterwards would undo that.
    _blend = config.blend;
    setTexture(texture);
    // With no particles and no emission the emitter already counts as finished, so an
    // auto-removing system without a picture leaves its parent on its first update.
    if (!texture) {
        _emitter->stop();
    }
    return true;
}

Texture2D* ParticleSystem::loadTexture(const ParticleConfig& config, const std::string& plistPath,
                                       std::string& why)
{
    TextureCache* cache = Director::getInstance()->getTextureCache();
    if (!cache) {
        why = "no texture cache (the director has no view)";
        return nullptr;
    }
    FileUtils* files = FileUtils::getInstance();
    const std::string& name = config.textureFileName;
    if (!name.empty()) {
        // Editors write the picture's name relative to the particle file.
        std::string beside = FileUtils::isAbsolutePath(name) ? name : folderOf(plistPath) + name;
        // For "/res/fx/fire.plist" and "fire.png" this tries "/res/fx/fire.png", then "fire.png"
        // by itself. A file that exists but gives no texture does not end the search; after both,
        // the embedded data is tried.
        for (const std::string& candidate : {beside, name}) {
            if (files->isFileExist(candidate)) {
                if (Texture2D* texture = cache->addImage(candidate)) {
                    return texture;
                }
            }
        }
    }
    if (config.textureImageData.empty()) {
        why = name.empty() ? "no textureFileName and no textureImageData"
                           : "texture \"" + name + "\" not found (or not a picture)";
        return nullptr;
    }
    // The particle file's path is part of the key, so two files that embed different pictures
    // under one name do not share a cache entry. A hit also skips the decoding below.
    std::string key = plistPath + "#" + (name.empty() ? "textureImageData" : name);
    if (Texture2D* cached = cache->getTextureForKey(key)) {
        return cached;
    }
    std::string error;
    std::vector<unsigned char> bytes = EmbeddedImage::decode(config.textureImageData, error);
    if (bytes.empty()) {
        why = error;
        return nullptr;
    }
    RefPtr<Image> image(Image::create());
    if (!image || !image->initWithImageData(bytes.data(), bytes.size())) {
        why = "textureImageData is not a PNG or JPEG picture";
        return nullptr;
    }
    return cache->addImage(image.get(), key);
}

void ParticleSystem::setTexture(Texture2D* texture)
{
    if (texture == _texture) {
        return;
    }
    // The new texture is retained before the old one is released, so letting go of the old one
    // cannot free the new one.
    if (texture) {
        texture->retain();
    }
    if (_texture) {
        _texture->release();
    }
    _texture = texture;
    updateBlendFunc();
}

// Records whether colours must be multiplied by alpha, which buildQuads reads for each particle,
// and adapts the source factor to match. Other source factors stay as they were set.
void ParticleSystem::updateBlendFunc()
{
    _opacityModifyRGB = _texture && _texture->hasPremultipliedAlpha();
    // Premultiplied pixels already carry their alpha; multiplying again would darken edges.
    if (_opacityModifyRGB && _blend.src == GL_SRC_ALPHA_) {
        _blend.src = GL_ONE_;
    }
}

void ParticleSystem::resetSystem()
{
    if (!_emitter) {
        return;
    }
    _emitter->reset();
    // The emitter's reset switches emission back on, so a system without a texture has to be
    // stopped again.
    if (!_texture) {
        _emitter->stop();
    }
}

void ParticleSystem::stopSystem()
{
    if (_emitter) {
        _emitter->stop();
    }
}

float ParticleSystem::getDuration() const
{
    return _emitter ? _emitter->getConfig().duration : 0.f;
}

void ParticleSystem::setDuration(float seconds)
{
    if (_emitter) {
        // Any negative length becomes the one endless marker: -5 is stored as DURATION_INFINITY,
        // while 0 stays 0.
        _emitter->getConfig().duration = seconds < 0.f ? ParticleConfig::DURATION_INFINITY : seconds;
    }
}

float ParticleSystem::getEmissionRate() const
{
    return _emitter ? _emitter->getConfig().emissionRate : 0.f;
}

void ParticleSystem::setEmissionRate(float perSecond)
{
    if (_emitter) {
        // Negative rates become 0, and so does NaN, because its comparison with 0 is false.
        _emitter->getConfig().emissionRate = perSecond > 0.f ? perSecond : 0.f;
    }
}

void ParticleSystem::setSourcePosition(const Vec2& position)
{
    if (_emitter) {
        _emitter->setSourcePosition(position);
    }
}

const Vec2& ParticleSystem::getSourcePosition() const
{
    // Static, so that the returned reference stays valid when there is no emitter to refer into.
    static const Vec2 none;
    return _emitter ? _emitter->getSourcePosition() : none;
}

void ParticleSystem::setPosVar(const Vec2& variance)
{
    if (_emitter) {
        _emitter->getConfig().positionVar = variance;
    }
}

void ParticleSystem::setPositionType(PositionType type)
{
    if (_emitter) {
        _emitter->getConfig().positionType = type;
    }
}

PositionType ParticleSystem::getPositionType() const
{
    return _emitter ? _emitter->getConfig().positionType : PositionType::Free;
}

// Chooses the space in which birth points are kept. Free uses the world, so particles stay behind
// when the node moves; Relative uses the parent, so they follow the parent's motion but not the
// node's own; Grouped keeps them in the node's space, so they move with it.
Mat4 ParticleSystem::emitterToReference() const
{
    switch (getPositionType()) {
    case PositionType::Free: return getNodeToWorldTransform();
    case PositionType::Relative: return getNodeToParentTransform();
    case PositionType::Grouped: break;
    }
    return Mat4::IDENTITY;
}

// The inverse of emitterToReference, taken from the node's present transform. With translations
// only, a Free particle born at world (100, 0) maps to (-30, 0) once the node stands at (130, 0),
// and so is still drawn at world 100. Both switches must treat each position type alike.
Mat4 ParticleSystem::referenceToEmitter() const
{
    switch (getPositionType()) {
    case PositionType::Free: return getWorldToNodeTransform();
    case PositionType::Relative: return getParentToNodeTransform();
    case PositionType::Grouped: break;
    }
    return Mat4::IDENTITY;
}

Vec2 ParticleSystem::getParticlePosition(const Particle& particle) const
{
    // Only the birth point is mapped; `pos` is already an offset in the node's space, so it turns
    // and scales with the node. buildQuads uses the same formula, and the two must agree.
    return referenceToEmitter().transformPoint(particle.startPos) + particle.pos;
}

void ParticleSystem::onEnter()
{
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::onExit()
{
    unscheduleUpdate();
    Node::onExit();
}

void ParticleSystem::update(float dt)
{
    Node::update(dt);
    if (!_emitter) {
        return;
    }
    // Stepping comes before the finish test, so the system is removed in the same frame in which
    // its last particle dies.
    _emitter->update(dt, emitterToReference());
    if (_autoRemoveOnFinish && _emitter->isFinished() && _parent) {
        unscheduleUpdate();
        // The scheduler is still inside this callback: keep the object to the frame's end.
        retain();
        // Balances the retain above, leaving the reference count unchanged once the pool drains,
        // even if the parent held the last other reference.
        autorelease();
        removeFromParentAndCleanup(true);
    }
}

} // namespace engine
