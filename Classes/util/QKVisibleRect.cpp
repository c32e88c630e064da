/*
 * Works out a design resolution with the screen's aspect and converts layout coordinates to it.
 * setupVisibleRect has to run first, since it computes the offset that centres the design area,
 * and the placement methods add that offset or measure from the visible size, which they ask the
 * director for on each call. There are two families: setPosition and getPosition take distances
 * from the chosen edge, while the Adapted methods take design coordinates and move them along with
 * an edge.
 */
#include "util/QKVisibleRect.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Node.h"

using namespace engine;

namespace {
const char* kTag = "QKVisibleRect";

Size visibleSize() { return Director::getInstance()->getVisibleSize(); }
} // namespace

Size QKVisibleRect::s_designSize;
Size QKVisibleRect::s_realDesignSize;
Vec2 QKVisibleRect::s_designOffset;
float QKVisibleRect::s_realDesignScale = 1.f;
Size QKVisibleRect::s_frameSize;

void QKVisibleRect::setupVisibleRect(float designW, float designH)
{
    // Written as a negated test so that NaN is refused as well as zero and negative sizes.
    if (!(designW > 0.f) || !(designH > 0.f)) {
        LOGE(kTag, "QKVisibleRect: design size %.1f x %.1f is not usable; layout left as it is", designW,
             designH);
        return;
    }
    s_designSize = Size(designW, designH);
    GLView* view = Director::getInstance()->getOpenGLView();
    Size frame = view ? view->getFrameSize() : Size();
    // Keeps the size as reported, even when empty; the substitute below serves the calculation
    // only.
    s_frameSize = frame;
    // A view that has no size yet would make the scale 0 and every position inf or NaN:
    // fit as if the frame were the design itself.
    if (!(frame.width > 0.f) || !(frame.height > 0.f)) {
        LOGW(kTag, "QKVisibleRect: frame size %.1f x %.1f is empty; using the design size %.0f x %.0f",
             frame.width, frame.height, designW, designH);
        frame = s_designSize;
    }

    float sx = frame.width / designW;
    float sy = frame.height / designH;
    // The smaller ratio makes the whole design fit. A 640 x 960 design on a 1080 x 1920 frame
    // gives 1.6875 and 2, so scale is 1.6875, the real size about 640 x 1137.8 and the offset
    // about 0, 88.9.
    float scale = sx > sy ? sy : sx;
    s_realDesignScale = 1.f / scale;
    s_realDesignSize = Size(frame.width / scale, frame.height / scale);
    s_designOffset = Vec2((s_realDesignSize.width - designW) * 0.5f, (s_realDesignSize.height - designH) * 0.5f);
    if (view) {
        // The size passed has the frame's own aspect, so NO_BORDER has nothing to crop.
        view->setDesignResolutionSize(s_realDesignSize.width, s_realDesignSize.height,
                                      ResolutionPolicy::NO_BORDER);
    }
}

Size QKVisibleRect::getDesignSize() { return s_designSize; }
Size QKVisibleRect::getRealDesignSize() { return s_realDesignSize; }
Size QKVisibleRect::getFrameSize() { return s_frameSize; }
Vec2 QKVisibleRect::getDesignOffset() { return s_designOffset; }
float QKVisibleRect::getRealDesignScale() { return s_realDesignScale; }

Vec2 QKVisibleRect::getDesignCenter() { return Vec2(s_designSize.width * 0.5f, s_designSize.height * 0.5f); }

Vec2 QKVisibleRect::getCenterOfScene()
{
    Size v = visibleSize();
    return Vec2(v.width * 0.5f, v.height * 0.5f);
}

void QKVisibleRect::setPosition(Node* node, float x, float y, BorderType bx, BorderType by)
{
    if (!node) {
        LOGW(kTag, "QKVisibleRect::setPosition: no node");
        return;
    }
    Size v = visibleSize();
    Size s = node->getContentSize();
    Vec2 a = node->getAnchorPoint();
    // For an edge, x is the gap between that edge and the node's near side. With a visible width
    // of 640, a node 100 wide, anchor 0.5 and x = 20, left gives 70 and right gives 570.
    // kBorderNone, or a flag of the other axis, leaves the coordinate as it came.
    if (bx & kBorderCenter) {
        x += s_designOffset.x;
    } else if (bx & kBorderLeft) {
        x += s.width * a.x;
    } else if (bx & kBorderRight) {
        x = v.width - x - s.width * (1.f - a.x);
    }
    if (by & kBorderCenter) {
        y += s_designOffset.y;
    } else if (by & kBorderBottom) {
        y += s.height * a.y;
    } else if (by & kBorderTop) {
        y = v.height - y - s.height * (1.f - a.y);
    }
    node->setPosition(Vec2(x, y));
}

void QKVisibleRect::setPosition(Node* node, const Vec2& pt, BorderType bx, BorderType by)
{
    setPosition(node, pt.x, pt.y, bx, by);
}

Vec2 QKVisibleRect::getPosition(float x, float y, BorderType bx, BorderType by)
{
    Size v = visibleSize();
    // A bare point has no size to allow for, and left or bottom needs no branch because the
    // distance already is the coordinate.
    if (bx & kBorderCenter) {
        x += s_designOffset.x;
    } else if (bx & kBorderRight) {
        x = v.width - x;
    }
    if (by & kBorderCenter) {
        y += s_designOffset.y;
    } else if (by & kBorderTop) {
        y = v.height - y;
    }
    return Vec2(x, y);
}

void QKVisibleRect::getPosition(std::vector<Vec2>* points, BorderType bx, BorderType by)
{
    if (!points) {
        return;
    }
    for (Vec2& p : *points) {
        p = getPosition(p.x, p.y, bx, by);
    }
}

Vec2 QKVisibleRect::getPositionAdapted(const Vec2& pt, BorderType bx, BorderType by)
{
    // Starts from the centred place, then takes the offset off for left or bottom and adds it a
    // second time for right or top. With offset 88.9 and a real height of 1137.8, y = 900 at the
    // top becomes about 1077.8, still 60 below the edge as in a design 960 high. An edge flag wins
    // over kBorderCenter here, unlike in setPosition, and kBorderNone gives the centred place.
    float x = pt.x + s_designOffset.x;
    if (bx & kBorderLeft) {
        x -= s_designOffset.x;
    } else if (bx & kBorderRight) {
        x += s_designOffset.x;
    }
    float y = pt.y + s_designOffset.y;
    if (by & kBorderTop) {
        y += s_designOffset.y;
    } else if (by & kBorderBottom) {
        y -= s_designOffset.y;
    }
    return Vec2(x, y);
}

void QKVisibleRect::getPositionAdapted(std::vector<Vec2>* points, BorderType bx, BorderType by)
{
    if (!points) {
        return;
    }
    for (Vec2& p : *points) {
        p = getPositionAdapted(p, bx, by);
    }
}

void QKVisibleRect::setPositionAdapted(Node* node, float x, float y, BorderType bx, BorderType by)
{
    setPositionAdapted(node, Vec2(x, y), bx, by);
}

void QKVisibleRect::setPositionAdapted(Node* node, const Vec2& pt, BorderType bx, BorderType by)
{
    if (!node) {
        LOGW(kTag, "QKVisibleRect::setPositionAdapted: no node");
        return;
    }
    // The node's size and anchor play no part: its anchor point lands on the adapted point.
    node->setPosition(getPositionAdapted(pt, bx, by));
}

Rect QKVisibleRect::getRectAdapted(float x, float y, float w, float h, BorderType bx, BorderType by)
{
    // Only the origin is moved; width and height stay in design units.
    return Rect(getPositionAdapted(Vec2(x, y), bx, by), Size(w, h));
}

Rect QKVisibleRect::getRectAdapted(const Rect& rect, BorderType bx, BorderType by)
{
    return Rect(getPositionAdapted(rect.origin, bx, by), rect.size);
}

void QKVisibleRect::getRectAdapted(std::vector<Rect>* rects, BorderType bx, BorderType by)
{
    if (!rects) {
        return;
    }
    for (Rect& r : *rects) {
        r = getRectAdapted(r, bx, by);
    }
}

Rect QKVisibleRect::getMoveRect(Node* node)
{
    if (!node) {
        return Rect();
    }
    Size v = visibleSize();
    Size s = node->getContentSize();
    Vec2 a = node->getAnchorPoint();
    // With a visible width of 640, a node 100 wide and anchor 0.5, x may run from 50 to 590. For a
    // node wider than the screen the maximum falls below the minimum, so check before clamping to
    // it.
    return Rect(Vec2(s.width * a.x, s.height * a.y),
                Size(v.width - s.width * (1.f - a.x), v.height - s.height * (1.f - a.y)));
}
