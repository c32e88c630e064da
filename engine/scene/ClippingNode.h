#pragma once
// Shows its children only where its stencil node draws (or, inverted, only where it does not).
// With an alpha threshold below 1 the stencil counts only its pixels whose alpha is above the
// threshold; at 1 its whole geometry counts. Clipping nodes nest (one stencil bit per level, up
// to 8), work inside render textures that have a stencil buffer, and a descendant with a higher
// global z than the clipping node escapes the clip.

#include "engine/render/CustomCommand.h"
#include "engine/scene/Node.h"

#include <utility>
#include <vector>

namespace engine {

class GLProgramState;

class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    bool init() override;
    virtual bool init(Node* stencil);

    Node* getStencil() const { return _stencil; }
    // Retained; may be replaced at any time, also by a child of this node.
    void setStencil(Node* stencil);
    float getAlphaThreshold() const { return _alphaThreshold; }
    void setAlphaThreshold(float threshold) { _alphaThreshold = threshold; }
    bool isInverted() const { return _inverted; }
    void setInverted(bool inverted) { _inverted = inverted; }

    using Node::visit;
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;

protected:
    ClippingNode() = default;
    ~ClippingNode() override;

private:
    void beginStencil(Renderer* renderer);
    void endStencil(Renderer* renderer);
    void endClip(Renderer* renderer);
    // Puts the alpha-test program on the stencil's subtree for the stencil pass, keeping each
    // node's own program state in `saved` so restoreStencilPrograms can give it back.
    void applyAlphaTest(Node* node);
    void restoreStencilPrograms();

    Node* _stencil = nullptr;
    float _alphaThreshold = 1.f;
    bool _inverted = false;
    bool _missingStencilLogged = false;
    int _depth = -1; // stencil depth while the commands run; -1 when too deep to clip
    GLProgramState* _alphaTestState = nullptr;
    // The stencil subtree's own program states during the stencil pass (queued commands copy
    // the state they draw with, so the originals come back right after the stencil is queued).
    std::vector<std::pair<Node*, RefPtr<GLProgramState>>> _savedStencilStates;
    CustomCommand _beforeStencil;
    CustomCommand _afterStencil;
    CustomCommand _afterChildren;
};

} // namespace engine
