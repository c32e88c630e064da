#pragma once
// Fits the fixed 640 x 960 design to any screen without bars or distortion (the design
// resolution takes the screen's aspect and the design area sits centred in it), and places
// nodes and points against the centre or one of the visible edges.

#include "engine/base/Types.h"

#include <vector>

namespace engine {
class Node;
}

// One flag per axis; when several are set, each operation applies the first in its own order.
enum BorderType {
    kBorderNone = 0,
    kBorderCenter = 1,
    kBorderLeft = 2,
    kBorderRight = 4,
    kBorderTop = 8,
    kBorderBottom = 16,
};

class QKVisibleRect {
public:
    static void setupVisibleRect(float designW, float designH);

    static engine::Size getDesignSize();
    static engine::Size getRealDesignSize();
    static engine::Size getFrameSize();
    static engine::Vec2 getDesignOffset();
    static float getRealDesignScale();
    // The middle of the design area, without the offset.
    static engine::Vec2 getDesignCenter();
    static engine::Vec2 getCenterOfScene();

    // Edge placement that allows for the node's (unscaled) size and anchor.
    static void setPosition(engine::Node* node, float x, float y, BorderType bx = kBorderCenter,
                            BorderType by = kBorderCenter);
    static void setPosition(engine::Node* node, const engine::Vec2& pt, BorderType bx = kBorderCenter,
                            BorderType by = kBorderCenter);
    static engine::Vec2 getPosition(float x, float y, BorderType bx = kBorderCenter,
                                    BorderType by = kBorderCenter);
    static void getPosition(std::vector<engine::Vec2>* points, BorderType bx = kBorderCenter,
                            BorderType by = kBorderCenter);

    // A point authored in design coordinates, kept in the design area or at its distance
    // from the chosen visible edges.
    static engine::Vec2 getPositionAdapted(const engine::Vec2& pt, BorderType bx = kBorderCenter,
                                           BorderType by = kBorderCenter);
    static void getPositionAdapted(std::vector<engine::Vec2>* points, BorderType bx = kBorderCenter,
                                   BorderType by = kBorderCenter);
    static void setPositionAdapted(engine::Node* node, float x, float y, BorderType bx = kBorderCenter,
                                   BorderType by = kBorderCenter);
    static void setPositionAdapted(engine::Node* node, const engine::Vec2& pt,
                                   BorderType bx = kBorderCenter, BorderType by = kBorderCenter);
    static engine::Rect getRectAdapted(float x, float y, float w, float h, BorderType bx = kBorderCenter,
                                       BorderType by = kBorderCenter);
    static engine::Rect getRectAdapted(const engine::Rect& rect, BorderType bx = kBorderCenter,
                                       BorderType by = kBorderCenter);
    static void getRectAdapted(std::vector<engine::Rect>* rects, BorderType bx = kBorderCenter,
                               BorderType by = kBorderCenter);

    // The fields hold minimum x, minimum y, maximum x, maximum y of the node's position that
    // keeps the whole node on screen (not an origin and an extent).
    static engine::Rect getMoveRect(engine::Node* node);

private:
    static engine::Size s_designSize;
    static engine::Size s_realDesignSize;
    static engine::Vec2 s_designOffset;
    static float s_realDesignScale;
    static engine::Size s_frameSize;
};
