/*
 * Shows one picture through a protected child sprite and keeps that sprite fitted to the widget's
 * size. While the size follows the picture, loading one resizes the widget; setting a size
 * explicitly turns that off.
 */
#include "engine/ui/ImageView.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/WidgetRenderers.h"

#include <new>

namespace engine::ui {

ImageView* ImageView::create()
{
    auto* view = new (std::nothrow) ImageView();
    return autoreleaseOrDelete(view, view && view->init());
}

ImageView* ImageView::create(const std::string& file)
{
    ImageView* view = create();
    if (view) view->loadTexture(file);
    return view;
}

bool ImageView::init()
{
    if (!Widget::init()) return false;
    _renderer = Sprite::create();
    if (!_renderer) return false;
    addProtectedChild(_renderer, -1);
    return true;
}

bool ImageView::loadTexture(const std::string& file)
{
    if (file.empty()) return false;
    if (!renderers::loadPicture(_renderer, file, "image view", _name)) return false;
    _file = file;
    // Node's setter is used because this class's own would clear _ignoreSize. The refit below is
    // needed even when the size stays, as the new picture may have other dimensions.
    if (_ignoreSize) Node::setContentSize(_renderer->getContentSize());
    onSizeChanged();
    return true;
}

void ImageView::ignoreContentAdaptWithSize(bool ignore)
{
    _ignoreSize = ignore;
    if (ignore && _renderer) Node::setContentSize(_renderer->getContentSize());
    onSizeChanged();
}

void ImageView::setContentSize(const Size& size)
{
    _ignoreSize = false;
    Widget::setContentSize(size);
}

void ImageView::onSizeChanged()
{
    renderers::fit(_renderer, _contentSize);
}

} // namespace engine::ui
