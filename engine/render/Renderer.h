#pragma once
// The renderer: nodes queue commands while the tree is visited; `render` sorts them by global z
// (stable, so equal z keeps visit order) and draws consecutive quads and triangles that share
// texture, program state and blend as one draw call; custom commands run in queue order.
// Render targets (render textures) stack on top of the view: pushing or popping one draws the
// queue first, so whatever is visited between a push and a pop lands in that target at once.

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/render/GL.h"
#include "engine/render/VertexTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class GLProgramState;
class RenderCommand;
class Texture2D;

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Queues a command; its vertices are transformed and copied now.
    void addCommand(RenderCommand* command);
    // Draws the queue and closes the frame's counters (called once a frame by the director).
    void render();
    // Draws everything queued now into the current target (render textures, captures).
    void flush();
    // Clears colour, depth and stencil of the current target now.
    void clear(const Color4F& color);

    // Draw calls and vertices of the last frame (flushes during that frame included).
    unsigned getDrawnBatches() const { return _lastBatches; }
    unsigned getDrawnVertices() const { return _lastVertices; }
    // The same, counted since the last `render` (for captures drawn outside a frame).
    unsigned getPendingDrawnBatches() const { return _batches; }
    unsigned getPendingDrawnVertices() const { return _vertices; }

    // --- The view (the director sets these from the GL view) -------------------------------
    // Projection of design space onto the view.
    void setProjection(const Mat4& projection);
    // Design units to view pixels for scissor rectangles: pixel = origin + design * scale.
    void setViewTransform(float scaleX, float scaleY, const Vec2& originInPixels);
    // The view's framebuffer and viewport in pixels (as the view binds them), which popping
    // the last render target restores. Until a view is set, the first push asks GL.
    void setViewTarget(GLuint framebuffer, const Rect& viewportInPixels);

    // --- Render targets ----------------------------------------------------------------------
    // Draws the queue, then binds the framebuffer with a viewport of width x height pixels and
    // a projection of (0,0)-(width,height); scissor and stencil clipping start empty inside it.
    void pushRenderTarget(GLuint framebuffer, int width, int height);
    // Draws the queue, then restores the previous target with its viewport, projection,
    // scissor and stencil state.
    void popRenderTarget();
    bool isRenderingToTarget() const { return !_targets.empty(); }
    // Projection of the current target.
    const Mat4& getProjection() const;

    // --- Scissor (queued; design units of the current target) --------------------------------
    // Queues a push: when it runs, the scissor becomes rect intersected with the current one.
    void pushScissor(float globalZ, const Rect& rect);
    void popScissor(float globalZ);
    // While commands run: whether a scissor is active and its rectangle in design units.
    bool isScissorEnabled() const;
    Rect getScissorRect() const;

    // --- Stencil clipping (used by ClippingNode while its commands run) ---------------------
    // Nesting depth of stencil layers in the current target; layer d owns bit 1 << d.
    int getStencilDepth() const;
    // Stencil bits of the current target, asked of GL once per target (while it is bound).
    int getStencilBits();
    // Starts layer `depth` (the current depth, below 8): what draws next is the layer's shape,
    // which writes the layer's bit and no colour. An inverted layer shows its content outside
    // the shape instead of inside.
    void beginStencilLayer(int depth, bool inverted);
    // The shape is drawn: from now on a pixel shows only where every running layer lets it.
    void endStencilShape(int depth);
    // Ends layer `depth`: its bit goes back to zero where its shape drew (only there), and the
    // layers outside it clip alone again.
    void endStencilLayer(int depth);
    // Sets GL's stencil test for the current depth, writing nothing.
    void applyStencilTest() const;

private:
    struct Item;
    struct Target;
    struct TargetState;
    class Batcher;

    void drawQueue();
    GLProgramState* defaultState(bool textured);
    // The state to draw a batch of opaque white vertices with: the texture-only program when
    // `state` draws texture * colour and nothing more, else `state` itself.
    GLProgramState* opaqueWhiteState(GLProgramState* state);
    void runPushScissor(const Rect& rect);
    void runPopScissor();
    void applyScissor() const;
    // Enables the scissor on a rectangle in design units of the current target: its edges
    // rounded to the nearest pixel, or (`outward`) widened to every pixel it touches.
    void scissorTo(float minX, float minY, float maxX, float maxY, bool outward) const;
    // While a layer's shape draws: its bounds grow by the vertices about to be drawn.
    void growStencilBounds(const V3F_C4B_T2F* verts, uint32_t count);
    // Runs a custom command; one that draws inside a layer's shape makes the shape's bounds
    // the whole target (where raw GL drew is unknown).
    void runCustom(const std::function<void()>& call);
    // Binds the framebuffer and viewport of the current target (the view when none).
    void bindCurrentTarget() const;
    TargetState& state();
    const TargetState& state() const;

    std::vector<Item> _items;
    std::vector<V3F_C4B_T2F> _verts;
    std::vector<uint16_t> _indices;
    std::vector<std::function<void()>> _customs;
    // Scratch of one batch: vertices of a reordered queue, indices of mixed triangles.
    std::vector<V3F_C4B_T2F> _gathered;
    std::vector<uint16_t> _batchIndices;
    std::unique_ptr<Batcher> _batcher;
    RefPtr<GLProgramState> _defaultTextured;
    RefPtr<GLProgramState> _defaultColour;
    RefPtr<GLProgramState> _textureOnly;
    bool _textureOnlyFailed = false;
    std::vector<Target> _targets;
    std::unique_ptr<TargetState> _viewState;
    float _viewScaleX = 1.f, _viewScaleY = 1.f;
    Vec2 _viewOrigin;
    bool _drawing = false;
    unsigned _batches = 0, _vertices = 0;
    unsigned _lastBatches = 0, _lastVertices = 0;
};

} // namespace engine
