/*
 * Brackets the drawing of a stencil node and of the children with three custom commands. visit()
 * queues them in the order begin stencil, stencil, end stencil, children, end clip, and the GL
 * work happens later, when the renderer runs their functions. beginStencil() settles _depth for
 * that run, and endStencil() and endClip() act on it. The stencil is retained and follows this
 * node on and off the stage, whether or not it is also a child.
 */
#include "engine/scene/ClippingNode.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/render/GL.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
constexpr int kMaxStencilDepth = 8;
} // namespace

ClippingNode* ClippingNode::create()
{
    ClippingNode* node = new ClippingNode();
    return autoreleaseOrDelete(node, node->init());
}

ClippingNode* ClippingNode::create(Node* stencil)
{
    ClippingNode* node = new ClippingNode();
    return autoreleaseOrDelete(node, node->init(stencil));
}

// A node without a stencil is valid: its children are drawn unclipped.
bool ClippingNode::init() { return init(nullptr); }

bool ClippingNode::init(Node* stencil)
{
    if (!Node::init()) return false;
    setStencil(stencil);
    return true;
}

ClippingNode::~ClippingNode()
{
    if (_stencil) {
        if (_stencil->isRunning() && _running) _stencil->onExit();
        _stencil->release();
    }
    if (_alphaTestState) _alphaTestState->release();
}

void ClippingNode::setStencil(Node* stencil)
{
    if (stencil == _stencil) return;
    // The new stencil is retained before the old one is released, as the old one may hold the last
    // reference to it, for example as its parent.
    if (stencil) stencil->retain();
    if (_stencil) {
        // A stencil that is also our child keeps its stage state through the child list.
        if (_running && _stencil->getParent() != this) _stencil->onExit();
        _stencil->release();
    }
    _stencil = stencil;
    // Lets the warning appear once more if the stencil goes missing again.
    _missingStencilLogged = false;
    // One that is already running, such as a child of ours, must not enter twice.
    if (_stencil && _running && !_stencil->isRunning()) _stencil->onEnter();
}

void ClippingNode::onEnter()
{
    Node::onEnter();
    if (_stencil && !_stencil->isRunning()) _stencil->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish()
{
    Node::onEnterTransitionDidFinish();
    // There is no running flag to tell this step apart, so the parent is compared: a child is told
    // through the child list.
    if (_stencil && _stencil->getParent() != this) _stencil->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart()
{
    if (_stencil && _stencil->getParent() != this) _stencil->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit()
{
    // The stencil leaves before this node does, the reverse of onEnter().
    if (_stencil && _stencil->getParent() != this) _stencil->onExit();
    Node::onExit();
}

void ClippingNode::applyAlphaTest(Node* node)
{
    // The saved reference keeps the node's state alive while the alpha-test state stands in its
    // place.
    _savedStencilStates.emplace_back(node, RefPtr<GLProgramState>(node->getGLProgramState()));
    // The whole subtree shares one state, so a single threshold uniform serves every node in it.
    node->setGLProgramState(_alphaTestState);
    for (Node* child : node->getChildren()) applyAlphaTest(child);
}

void ClippingNode::restoreStencilPrograms()
{
    for (auto& saved : _savedStencilStates) saved.first->setGLProgramState(saved.second.get());
    _savedStencilStates.clear();
}

void ClippingNode::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    if (!_visible || !renderer) return;
    if (!_stencil) {
        if (!_missingStencilLogged) {
            LOGW("render", "render: clipping node \"%s\" has no stencil; nothing is clipped",
                 _name.c_str());
            _missingStencilLogged = true;
        }
        Node::visit(renderer, parentTransform, parentFlags);
        return;
    }
    if (!_stencil->isVisible()) {
        // An empty stencil hides everything, unless inverted.
        if (_inverted) Node::visit(renderer, parentTransform, parentFlags);
        return;
    }
    // Used for the stencil alone, which is placed as if it were a child: with the parent at x 100,
    // this node at 20 and the stencil at 5, all unscaled, it lands at 125. Node::visit() below
    // takes the parent's transform instead, since it applies this node's own.
    const Mat4 transform = parentTransform * getNodeToParentTransform();

    if (_alphaThreshold < 1.f) {
        if (!_alphaTestState) {
            GLProgram* program = GLProgramCache::getInstance()->getGLProgram(
                GLProgram::SHADER_POSITION_TEXTURE_COLOR_ALPHA_TEST);
            _alphaTestState = GLProgramState::create(program);
            if (_alphaTestState) _alphaTestState->retain();
        }
        // If no state could be made, the stencil keeps its own programs and its whole geometry
        // counts.
        if (_alphaTestState) {
            // Set on every visit, so a changed threshold shows the next time the node is drawn.
            _alphaTestState->setUniformFloat(GLProgram::UNIFORM_NAME_ALPHA_TEST_VALUE,
                                             _alphaThreshold);
            applyAlphaTest(_stencil);
        }
    }

    // All three commands carry the same global z, so sorting by it does not pull the brackets
    // apart. They are members because the renderer is given their addresses.
    _beforeStencil.init(_globalZOrder);
    _beforeStencil.func = [this, renderer] { beginStencil(renderer); };
    renderer->addCommand(&_beforeStencil);
    _stencil->visit(renderer, transform, parentFlags);
    // A stencil that is also drawn (a child of ours, say) keeps its own look there.
    restoreStencilPrograms();
    _afterStencil.init(_globalZOrder);
    _afterStencil.func = [this, renderer] { endStencil(renderer); };
    renderer->addCommand(&_afterStencil);

    Node::visit(renderer, parentTransform, parentFlags);

    _afterChildren.init(_globalZOrder);
    _afterChildren.func = [this, renderer] { endClip(renderer); };
    renderer->addCommand(&_afterChildren);
}

void ClippingNode::beginStencil(Renderer* renderer)
{
    // Read when the command runs, not during visit(), since only then have the enclosing clipping
    // nodes opened their levels.
    const int depth = renderer->getStencilDepth();
    // The outermost node sees depth 0, so depths 0 to 7 are accepted and a ninth nested node is
    // refused.
    if (depth >= kMaxStencilDepth) {
        LOGE("render", "render: clipping node \"%s\" nested deeper than %d; not clipped",
             _name.c_str(), kMaxStencilDepth);
        _depth = -1;
        // The stencil must not show: draw it nowhere.
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        return;
    }
    if (renderer->getStencilBits() <= 0) {
        // Without a stencil buffer GL would let the stencil draw in colour; clip nothing.
        if (!_missingStencilLogged) {
            LOGE("render", "render: clipping node \"%s\" drawn into a target without a stencil "
                 "buffer; not clipped", _name.c_str());
            _missingStencilLogged = true;
        }
        _depth = -1;
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        return;
    }
    _depth = depth;
    renderer->beginStencilLayer(depth, _inverted);
}

void ClippingNode::endStencil(Renderer* renderer)
{
    if (_depth < 0) {
        // beginStencil() gave up and turned colour writes off; they must come back before the
        // children draw, which then show unclipped.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        return;
    }
    renderer->endStencilShape(_depth);
}

void ClippingNode::endClip(Renderer* renderer)
{
    // No stencil layer was opened, so there is none to close.
    if (_depth < 0) return;
    renderer->endStencilLayer(_depth);
}

} // namespace engine
