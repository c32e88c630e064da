/*
 * Builds a node tree from parsed NodeData, recursing into the children once the parent is
 * complete. Each node is made from its type string, then gets its pictures, common properties,
 * widget properties, layout edges and components, in an order that lets a stated value override
 * one a previous step derived. In applyCommon and applyWidget an absent field leaves the node's
 * own value alone. A missing picture or sound is logged and the build goes on, while a node that
 * could not be made is left out with its subtree.
 */
#include "engine/ui/LayoutBuilder.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/AudioComponent.h"
#include "engine/ui/Button.h"
#include "engine/ui/CSLoader.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutComponent.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace engine::ui {

namespace {
constexpr const char* kTag = "ui";
}

// Gives log lines a readable subject: the quoted name, or for an unnamed node its type, as in "a
// Button node".
std::string LayoutBuilder::label(const NodeData& data) const
{
    return data.name ? "node '" + *data.name + "'" : "a " + data.type + " node";
}

// An absent role or an empty path gives "" silently, since no picture was asked for. Only a path
// that is named but not found is logged.
std::string LayoutBuilder::picture(const NodeData& data, const char* role)
{
    auto it = data.images.find(role);
    if (it == data.images.end() || it->second.empty()) return "";
    if (!FileUtils::getInstance()->isFileExist(it->second)) {
        LOGW(kTag, "ui: layout '%s': %s: picture '%s' (%s) not found", _file.c_str(),
             label(data).c_str(), it->second.c_str(), role);
        return "";
    }
    return it->second;
}

// Type strings are matched exactly, including case. Apart from a sprite's picture and a nested
// layout's content, the node comes back with its defaults for build() to fill in.
Node* LayoutBuilder::make(const NodeData& data)
{
    const std::string& t = data.type;
    if (t == "Node") return Node::create();
    if (t == "Layer") return Layer::create();
    if (t == "Sprite") {
        Sprite* sprite = Sprite::create();
        std::string file = picture(data, "image");
        if (sprite && !file.empty()) sprite->setTexture(file);
        return sprite;
    }
    if (t == "Widget") return Widget::create();
    if (t == "Layout") return Layout::create();
    if (t == "ScrollView") return ScrollView::create();
    if (t == "Button") return Button::create();
    if (t == "CheckBox") return CheckBox::create();
    if (t == "ImageView") return ImageView::create();
    if (t == "Text") return Text::create();
    if (t == "LoadingBar") return LoadingBar::create();
    if (t == "File") {
        // The nested layout's root stands in for this node, so build() then applies the referring
        // node's own name, position, edges and children to that root, over what the nested file
        // set.
        Node* nested = CSLoader::createNode(data.file);
        if (!nested) {
            LOGE(kTag, "ui: layout '%s': %s: nested layout '%s' could not be loaded; skipped",
                 _file.c_str(), label(data).c_str(), data.file.c_str());
        }
        return nested;
    }
    LOGE(kTag, "ui: layout '%s': %s has unknown type '%s'; skipped", _file.c_str(),
         label(data).c_str(), t.c_str());
    return nullptr;
}

Node* LayoutBuilder::build(const NodeData& data)
{
    Node* node = make(data);
    if (!node) return nullptr;
    // Pictures come before the common properties because loading one can resize the node: an
    // ImageView takes its picture's size, and a size given in the data must replace that.
    applyPictures(node, data);
    applyCommon(node, data);
    applyWidget(node, data);
    // Edges are only stored here. The position and size set above stand until a layout pass calls
    // refreshLayout on the component.
    if (data.layout) applyEdges(node, *data.layout);
    addComponents(node, data);
    for (const NodeData& childData : data.children) {
        // A child that could not be made is skipped and its siblings are still built. The order is
        // passed again because this addChild overload takes one, with 0 when the data gives none.
        if (Node* child = build(childData)) {
            node->addChild(child, childData.zOrder.value_or(0));
        }
    }
    return node;
}

// Plain sprites are not handled here, as make() already gave them their picture. Buttons and check
// boxes take their pictures in one call, with "" for a state that has none; the other kinds skip
// the load when there is no picture.
void LayoutBuilder::applyPictures(Node* node, const NodeData& data)
{
    if (auto* button = dynamic_cast<Button*>(node)) {
        button->loadTextures(picture(data, "normal"), picture(data, "pressed"),
                             picture(data, "disabled"));
    } else if (auto* box = dynamic_cast<CheckBox*>(node)) {
        box->loadTextures(picture(data, "background"), picture(data, "backgroundSelected"),
                          picture(data, "cross"));
    } else if (auto* image = dynamic_cast<ImageView*>(node)) {
        std::string file = picture(data, "image");
        if (!file.empty()) image->loadTexture(file);
    } else if (auto* bar = dynamic_cast<LoadingBar*>(node)) {
        std::string file = picture(data, "image");
        if (!file.empty()) bar->loadTexture(file);
    } else if (auto* layout = dynamic_cast<Layout*>(node)) {
        std::string file = picture(data, "background");
        if (!file.empty()) layout->setBackGroundImage(file);
    }
}

void LayoutBuilder::applyCommon(Node* node, const NodeData& data)
{
    if (data.name) node->setName(*data.name);
    if (data.tag) node->setTag(*data.tag);
    if (data.anchor) node->setAnchorPoint(*data.anchor);
    if (data.size) {
        if (auto* scroll = dynamic_cast<ScrollView*>(node)) {
            scroll->setContentSize(*data.size);
        } else {
            node->setContentSize(*data.size);
        }
    }
    if (data.position) node->setPosition(*data.position);
    if (data.scale) node->setScale(data.scale->x, data.scale->y);
    if (data.rotation) node->setRotation(*data.rotation);
    if (data.visible) node->setVisible(*data.visible);
    // The cast does not clamp, so the value must already lie in 0 to 255.
    if (data.opacity) node->setOpacity(static_cast<uint8_t>(*data.opacity));
    if (data.color) node->setColor(*data.color);
    if (data.zOrder) node->setLocalZOrder(*data.zOrder);
}

// Nodes that are not widgets stop here. The first chain picks one kind of control; the Layout and
// ScrollView tests after it stand apart, so a node that is both gets both groups of settings.
void LayoutBuilder::applyWidget(Node* node, const NodeData& data)
{
    auto* widget = dynamic_cast<Widget*>(node);
    if (!widget) return;
    if (data.touch) widget->setTouchEnabled(*data.touch);
    if (data.bright) widget->setBright(*data.bright);

    if (auto* text = dynamic_cast<Text*>(node)) {
        if (data.font) text->setFontName(*data.font);
        if (data.fontSize) text->setFontSize(*data.fontSize);
        if (data.textColor) text->setTextColor(Color4B(*data.textColor, 255));
        if (data.hAlign) {
            // Any word other than "right" or "center" means left. The choices below work alike:
            // vertical alignment falls back to top, a loading bar to left and a scroll view to
            // vertical.
            text->setTextHorizontalAlignment(*data.hAlign == "right"    ? Text::HAlignment::RIGHT
                                             : *data.hAlign == "center" ? Text::HAlignment::CENTER
                                                                        : Text::HAlignment::LEFT);
        }
        if (data.vAlign) {
            text->setTextVerticalAlignment(*data.vAlign == "bottom"   ? Text::VAlignment::BOTTOM
                                           : *data.vAlign == "center" ? Text::VAlignment::CENTER
                                                                      : Text::VAlignment::TOP);
        }
        if (data.text) text->setString(*data.text);
    } else if (auto* button = dynamic_cast<Button*>(node)) {
        if (data.pressedScale) button->setZoomScale(*data.pressedScale);
        if (data.font) button->setTitleFontName(*data.font);
        if (data.fontSize) button->setTitleFontSize(*data.fontSize);
        if (data.textColor) button->setTitleColor(*data.textColor);
        if (data.text) button->setTitleText(*data.text);
    } else if (auto* box = dynamic_cast<CheckBox*>(node)) {
        if (data.selected) box->setSelected(*data.selected);
    } else if (auto* bar = dynamic_cast<LoadingBar*>(node)) {
        if (data.direction) {
            bar->setDirection(*data.direction == "right" ? LoadingBar::Direction::RIGHT
                                                         : LoadingBar::Direction::LEFT);
        }
        if (data.percent) bar->setPercent(*data.percent);
    }

    if (auto* layout = dynamic_cast<Layout*>(node)) {
        if (data.backgroundColor) {
            // A colour switches the type to SOLID, since a panel starts with NONE and then has no
            // colour layer. An opacity without a colour is stored but shows nothing.
            layout->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
            layout->setBackGroundColor(*data.backgroundColor);
        }
        if (data.backgroundOpacity) {
            layout->setBackGroundColorOpacity(static_cast<uint8_t>(*data.backgroundOpacity));
        }
        if (data.clipping) layout->setClippingEnabled(*data.clipping);
    }
    if (auto* scroll = dynamic_cast<ScrollView*>(node)) {
        if (data.direction) {
            const std::string& d = *data.direction;
            scroll->setDirection(d == "horizontal" ? ScrollView::Direction::HORIZONTAL
                                 : d == "both"     ? ScrollView::Direction::BOTH
                                 : d == "none"     ? ScrollView::Direction::NONE
                                                   : ScrollView::Direction::VERTICAL);
        }
        if (data.innerSize) scroll->setInnerContainerSize(*data.innerSize);
        if (data.bounce) scroll->setBounceEnabled(*data.bounce);
        if (data.inertia) scroll->setInertiaScrollEnabled(*data.inertia);
    }
}

// Turns the optional edges into settings of the node's layout component. An edge that is not given
// counts as a margin of 0.
void LayoutBuilder::applyEdges(Node* node, const LayoutEdgesData& edges)
{
    LayoutComponent* layout = LayoutComponent::bindLayoutComponent(node);
    if (!layout) return;
    Margin margin;
    margin.left = edges.left.value_or(0.f);
    margin.right = edges.right.value_or(0.f);
    margin.top = edges.top.value_or(0.f);
    margin.bottom = edges.bottom.value_or(0.f);
    layout->setMargin(margin);
    // Left wins over right, and right over a percent position. With left 10 and right 20 the node
    // is pinned to the left, and the right margin counts only when stretching. With none of them
    // the edge is not touched, so a newly made component keeps NONE and leaves x alone.
    if (edges.left) {
        layout->setHorizontalEdge(LayoutComponent::Horizontal::LEFT);
    } else if (edges.right) {
        layout->setHorizontalEdge(LayoutComponent::Horizontal::RIGHT);
    } else if (edges.percentX) {
        layout->setHorizontalEdge(LayoutComponent::Horizontal::CENTER);
    }
    // Bottom is tested first for the same reason as left: refreshLayout stretches the height only
    // from a BOTTOM edge.
    if (edges.bottom) {
        layout->setVerticalEdge(LayoutComponent::Vertical::BOTTOM);
    } else if (edges.top) {
        layout->setVerticalEdge(LayoutComponent::Vertical::TOP);
    } else if (edges.percentY) {
        layout->setVerticalEdge(LayoutComponent::Vertical::CENTER);
    }
    layout->setPositionPercent(Vec2(edges.percentX.value_or(0.f), edges.percentY.value_or(0.f)));
    // Called only when a value is given, because the setter also switches percent sizing on.
    if (edges.percentWidth) layout->setPercentWidth(*edges.percentWidth);
    if (edges.percentHeight) layout->setPercentHeight(*edges.percentHeight);
    // Stretching needs both margins. Having left (or bottom) also means that edge was chosen
    // above, which refreshLayout requires before it stretches.
    layout->setStretchWidthEnabled(edges.stretchWidth && edges.left && edges.right);
    layout->setStretchHeightEnabled(edges.stretchHeight && edges.bottom && edges.top);
}

void LayoutBuilder::addComponents(Node* node, const NodeData& data)
{
    for (const ComponentData& c : data.components) {
        // Both cases only warn. The component is still created and added under its name, and the
        // empty name is caught first so that it gets its own message.
        if (c.file.empty()) {
            LOGW(kTag, "ui: layout '%s': %s: audio component '%s' names no sound file",
                 _file.c_str(), label(data).c_str(), c.name.c_str());
        } else if (!FileUtils::getInstance()->isFileExist(c.file)) {
            LOGW(kTag, "ui: layout '%s': %s: sound '%s' of component '%s' not found", _file.c_str(),
                 label(data).c_str(), c.file.c_str(), c.name.c_str());
        }
        if (AudioComponent* audio = AudioComponent::create(c.name, c.file, c.loop)) {
            node->addComponent(audio);
        }
    }
}

} // namespace engine::ui
