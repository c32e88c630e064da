/*
 * Both logics grow bubbles through growBubble and differ in depth and limit, where -1 means no
 * limit.
 */
#include "myeffect/MyBubbleLogics.h"

using namespace engine;

Logic_3::MaskForm MyLogic_1::maskForm() const
{
    MaskForm form;
    form.scaledByBoneData = true;
    return form;
}

void MyLogic_1::createBubbles(const Vec2& point) { growBubble(point, -1, 151); }

void MyLogic_5::createBubbles(const Vec2& point) { growBubble(point, 10, -1); }
