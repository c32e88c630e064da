/*
 * Draws a node as one rectangle of a single colour, using two triangles over four member vertices.
 * setContentSize() writes the vertex positions and updateColor() writes their colours, so draw()
 * only has to pass the finished array to the renderer. The init overloads funnel into the
 * three-argument initWithColor(), which sets colour, opacity and size.
 */
#include "engine/scene/LayerColor.h"

#include "engine/base/Create.h"
#include "engine/director/Director.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
// Both triangles share the diagonal from vertex 1 to vertex 2 and wind the same way.
const uint16_t kIndices[6] = {0, 1, 2, 1, 3, 2};
} // namespace

LayerColor* LayerColor::create()
{
    LayerColor* layer = new LayerColor();
    return autoreleaseOrDelete(layer, layer->init());
}

LayerColor* LayerColor::create(const Color4B& color)
{
    LayerColor* layer = new LayerColor();
    return autoreleaseOrDelete(layer, layer->initWithColor(color));
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height)
{
    LayerColor* layer = new LayerColor();
    return autoreleaseOrDelete(layer, layer->initWithColor(color, width, height));
}

bool LayerColor::init() { return initWithColor(Color4B::TRANSPARENT_BLACK); }

bool LayerColor::initWithColor(const Color4B& color)
{
    Size win = Director::getInstance()->getWinSize();
    return initWithColor(color, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height)
{
    // The qualified call matters: a virtual init() would come back to initWithColor() without end.
    if (!Layer::init()) return false;
    _realColor = _displayedColor = Color3B(color.r, color.g, color.b);
    _realOpacity = _displayedOpacity = color.a;
    setContentSize(Size(width, height));
    // The colour fields above were written directly, so the vertices must be refreshed by hand
    // here.
    updateColor();
    return true;
}

void LayerColor::changeWidth(float width) { setContentSize(Size(width, _contentSize.height)); }

void LayerColor::changeHeight(float height) { setContentSize(Size(_contentSize.width, height)); }

void LayerColor::changeWidthAndHeight(float width, float height)
{
    setContentSize(Size(width, height));
}

void LayerColor::setContentSize(const Size& size)
{
    Layer::setContentSize(size);
    // Vertex order: bottom-left, bottom-right, top-left, top-right.
    _verts[0].vertices = Vec3(0.f, 0.f, 0.f);
    _verts[1].vertices = Vec3(size.width, 0.f, 0.f);
    _verts[2].vertices = Vec3(0.f, size.height, 0.f);
    _verts[3].vertices = Vec3(size.width, size.height, 0.f);
}

void LayerColor::updateColor()
{
    // Premultiplied, to match the default blend.
    const uint8_t a = _displayedOpacity;
    // The products are computed as int, so they cannot overflow a byte: red 200 at opacity 128
    // gives 25600 / 255 = 100.
    Color4B c(uint8_t(_displayedColor.r * a / 255), uint8_t(_displayedColor.g * a / 255),
              uint8_t(_displayedColor.b * a / 255), a);
    for (V3F_C4B_T2F& v : _verts) v.colors = c;
}

void LayerColor::draw(Renderer* renderer, const Mat4& transform, uint32_t flags)
{
    // An empty or negative size queues nothing.
    if (!renderer || _contentSize.width <= 0.f || _contentSize.height <= 0.f) return;
    TrianglesCommand::Triangles tri;
    tri.verts = _verts;
    tri.vertCount = 4;
    tri.indices = kIndices;
    tri.indexCount = 6;
    _command.init(_globalZOrder, nullptr, _glProgramState, _blend, tri, transform);
    renderer->addCommand(&_command);
}

} // namespace engine
