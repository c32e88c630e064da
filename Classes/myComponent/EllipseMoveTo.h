#pragma once
// The elliptic move given by its end angle instead of a delta (degrees).

#include "myComponent/EllipseMoveBy.h"

class EllipseMoveTo : public EllipseMoveBy {
public:
    static EllipseMoveTo* create(float duration, const _ccEllipseConfig& config, float startAngle, float endAngle);

    float getEndAngle() const { return _endAngle; }
    EllipseMoveTo* clone() const override;

protected:
    EllipseMoveTo() = default;

    float _endAngle = 0.f;
};
