/*
 * Builds the whole picture once in init and then moves it in three separate ways. The update
 * method steps the squares in _movers and turns them back at the edges, an action spins the badge,
 * and the touch callbacks show, move and hide the marker directly. Child order values keep the
 * squares above the background, the badge above them and the marker on top.
 */
#include "DemoScene.h"

#include "engine/action/RotateBy.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"

#include <cmath>
#include <vector>

using namespace engine;

namespace {

// A round, soft-edged badge in premultiplied RGBA, so the demo needs no picture files.
Texture2D* makeBadgeTexture(int size)
{
    std::vector<unsigned char> pixels(static_cast<size_t>(size) * size * 4);
    float r = size / 2.f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Distance is taken from the pixel's centre, hence the 0.5. With size 160 the radius
            // is 80: the pixel at x 0, y 80 lies about 79.5 from the middle and gets alpha of
            // about 0.5, while the corners get 0.
            float dx = x + 0.5f - r, dy = y + 0.5f - r;
            float d = std::sqrt(dx * dx + dy * dy);
            float alpha = std::fmin(std::fmax(r - d, 0.f), 1.f);
            // Checks of 8 by 8 pixels: (0, 0) sums to 0 and takes the first colour, (8, 0) sums to
            // 1 and takes the second, (8, 8) is back to the first.
            bool stripe = ((x / 8) + (y / 8)) % 2 == 0;
            unsigned char* p = &pixels[(static_cast<size_t>(y) * size + x) * 4];
            p[0] = static_cast<unsigned char>((stripe ? 255 : 250) * alpha);
            p[1] = static_cast<unsigned char>((stripe ? 120 : 210) * alpha);
            p[2] = static_cast<unsigned char>((stripe ? 170 : 60) * alpha);
            p[3] = static_cast<unsigned char>(255 * alpha);
        }
    }
    return Texture2D::createWithData(pixels.data(), pixels.size(), size, size, true);
}

} // namespace

DemoScene* DemoScene::create()
{
    // A failed init releases the new object here and gives null; otherwise the scene is returned
    // already autoreleased.
    auto* scene = new DemoScene();
    if (scene->init()) {
        scene->autorelease();
        return scene;
    }
    scene->release();
    return nullptr;
}

bool DemoScene::init()
{
    if (!Scene::init()) {
        return false;
    }
    Director* director = Director::getInstance();
    Size visible = director->getVisibleSize();
    Vec2 origin = director->getVisibleOrigin();

    addChild(LayerColor::create(Color4B(250, 232, 240, 255)));
    for (int i = 0; i < 6; ++i) {
        auto* stripe = LayerColor::create(Color4B(244, 200, 220, 255), visible.width, 40.f);
        // The stripes start at 80, 240 and so on up to 880 above the visible origin.
        stripe->setPosition(origin + Vec2(0.f, 80.f + i * 160.f));
        addChild(stripe);
    }

    const Color4B colours[] = {{230, 80, 120, 255}, {120, 90, 200, 255}, {60, 170, 160, 255},
                               {250, 170, 60, 255}, {90, 140, 230, 255}};
    for (const Color4B& colour : colours) {
        auto* square = LayerColor::create(colour, 90.f, 90.f);
        // Taking the square's own 90 off the range keeps all of it inside the visible rectangle at
        // the start.
        square->setPosition(origin + Vec2(Random::next01() * (visible.width - 90.f),
                                          Random::next01() * (visible.height - 90.f)));
        addChild(square, 1);
        float angle = Random::next01() * 6.2831853f;
        float speed = 120.f + Random::next01() * 160.f;
        // The cosine and sine give a direction of length 1, so the speed alone sets the pace. The
        // list holds plain pointers: a square must stay alive for as long as update can run.
        _movers.push_back({square, Vec2(std::cos(angle), std::sin(angle)) * speed});
    }

    if (Texture2D* texture = makeBadgeTexture(160)) {
        if (Sprite* badge = Sprite::createWithTexture(texture)) {
            badge->setPosition(origin + Vec2(visible.width / 2.f, visible.height / 2.f));
            badge->setName("badge");
            addChild(badge, 2);
            // 216000 degrees over 3600 seconds is 60 degrees a second, one turn every 6 seconds
            // for an hour.
            badge->runAction(RotateBy::create(3600.f, 360.f * 600.f));
        }
    }

    _marker = LayerColor::create(Color4B(40, 40, 60, 200), 30.f, 30.f);
    _marker->setVisible(false);
    addChild(_marker, 3);
    auto* listener = EventListenerTouchOneByOne::create();
    LayerColor* marker = _marker;
    listener->onTouchBegan = [marker](Touch* touch, Event*) {
        marker->setVisible(true);
        // Half the marker's 30 is taken off so that its middle sits under the touch.
        marker->setPosition(touch->getLocation() - Vec2(15.f, 15.f));
        return true;
    };
    listener->onTouchMoved = [marker](Touch* touch, Event*) {
        marker->setPosition(touch->getLocation() - Vec2(15.f, 15.f));
    };
    listener->onTouchEnded = [marker](Touch*, Event*) { marker->setVisible(false); };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);

    // The squares stand still without this, since they move only in update.
    scheduleUpdate();
    return true;
}

void DemoScene::update(float dt)
{
    Director* director = Director::getInstance();
    Size visible = director->getVisibleSize();
    Vec2 origin = director->getVisibleOrigin();
    for (Mover& mover : _movers) {
        Vec2 p = mover.node->getPosition() + mover.velocity * dt;
        Size size = mover.node->getContentSize();
        // The limits are for the square's lower left corner: a visible width of 640 from origin 0
        // gives a maxX of 550.
        float maxX = origin.x + visible.width - size.width;
        float maxY = origin.y + visible.height - size.height;
        if (p.x < origin.x || p.x > maxX) {
            mover.velocity.x = -mover.velocity.x;
            // The clamp goes with the flip. A square left outside could be outside again at the
            // next frame, flip back and stick to the edge. At 553 with a limit of 550 it is put at
            // 550, which no longer counts as outside. Each axis is handled alone, so a corner hit
            // flips both.
            p.x = std::fmin(std::fmax(p.x, origin.x), maxX);
        }
        if (p.y < origin.y || p.y > maxY) {
            mover.velocity.y = -mover.velocity.y;
            p.y = std::fmin(std::fmax(p.y, origin.y), maxY);
        }
        mover.node->setPosition(p);
    }
}
