/*
 * Lets the finger paint on the canvas of one bone, and fades the painting out when results are
 * cleared. dataRefresh must find the armature first, since touchDown does nothing more without it;
 * touchDown then picks or makes the canvas and lists it as a result, and touchMove paints on it.
 * The canvas is retained in _canvas from touch to touch until it is replaced or the logic is
 * destroyed.
 */
#include "component/runtimetool/Logic_1.h"

#include "component/runtimetool/LogicKit.h"
#include "component/runtimetool/ToolBean.h"
#include "component/scribble/ScribbleArmatureNode.h"

#include "engine/action/Actions.h"
#include "engine/armature/Armature.h"
#include "engine/armature/Bone.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

using namespace engine;
using namespace logickit;

void fadeOutCanvases(Vector<Node*>& results)
{
    for (Node* node : results) {
        auto* canvas = dynamic_cast<ScribbleArmatureNode*>(node);
        // Results that are not canvases are not faded, yet they leave the list with the rest.
        if (!canvas || !canvas->getCanvas()) continue;
        Sprite* picture = canvas->getCanvas()->getSprite();
        // The list drops its entries below while the fade still runs, so this reference keeps the
        // canvas alive for the callback, which releases it last.
        canvas->retain();
        picture->runAction(Sequence::create(Spawn::create(FadeOut::create(0.3f), TintTo::create(0.3f, 0, 0, 0)),
                                            CallFunc::create([canvas] {
                                                // resetCanvas also brings the colour back to white.
                                                canvas->resetCanvas();
                                                // FadeOut ends at opacity 0; without this, later
                                                // strokes would stay invisible.
                                                canvas->getCanvas()->getSprite()->setOpacity(255);
                                                canvas->release();
                                            })));
    }
    results.clear();
}

Logic_1::~Logic_1() { holdCanvas(_canvas, nullptr); }

void Logic_1::dataRefresh()
{
    OperateLogic::dataRefresh();
    _armature = armatureOf(_bean);
}

void Logic_1::touchDown(const Vec2& point)
{
    OperateLogic::touchDown(point);
    if (!_armature) return;
    Bone* bone = _armature->getBone(_bean->boneName);
    if (!bone) return;
    // A canvas already on the bone may carry another logic's target and brush, so both are set
    // again at each touch.
    if (ScribbleArmatureNode* existing = canvasOf(bone)) {
        holdCanvas(_canvas, existing);
        existing->useTarget(_bean->targetPath);
        existing->useBrush(_bean->brushPath, 0, 1.f);
        existing->setBrushSolid(true, 1.f);
        existing->setBrushAlphaTestValue(0.f);
    } else {
        holdCanvas(_canvas, makeBoneCanvas(_armature, bone, _bean->targetPath, false, _bean->brushPath, 0, 1.f));
    }
    // A canvas made by this touch joins the results too, so its first stroke fades at release
    // like every later one.
    if (_canvas) addResult(_canvas);
}

void Logic_1::touchMove(const Vec2& from, const Vec2& to)
{
    OperateLogic::touchMove(from, to);
    if (_canvas) _canvas->paint(from, to);
}

void Logic_1::clearResults() { fadeOutCanvases(_results); }

void Logic_9::touchEnd(const Vec2& point)
{
    Logic_1::touchEnd(point);
    clearResults();
}
