// The make-up table: what each tool place does when it is tapped, used and put down, the
// page turns, and the items picked in the panel.
#include "scene/MakeUpScene.h"

#include "commonlayer/UIButtonLayer.h"
#include "component/runtimetool/Logic_MakeUp.h"
#include "component/runtimetool/Tool.h"
#include "component/runtimetool/ToolManager.h"
#include "component/runtimetool/ToolPageControl.h"
#include "manage/FileManager.h"
#include "manage/GameController.h"
#include "manage/GameData.h"
#include "myComponent/IapRewardAdapter.h"
#include "myeffect/SpineLogic.h"
#include "myeffect/SpineLogic_Ext.h"
#include "util/QKAudioUtil.h"
#include "util/ScribbleSpineNode.h"
#include "util/UtilSet.h"

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/Slot.h"

#include <cstdio>

using namespace engine;

namespace {
// Last resort of itemChangeBoneShin, put in the slot when neither file name tried for an item
// exists.
const char* kBlank = "content/public_skin.png";
const float kTweenSeconds = 0.25f;

QKAudioUtil* audio() { return QKAudioUtil::getInstance(); }

// Null for a null tool and for one whose logic is of another type, so itemClick also uses it to
// tell painting tools from those that swap a slot's picture.
SpineLogic1* painterOf(Tool* tool) { return tool ? dynamic_cast<SpineLogic1*>(tool->getLogic()) : nullptr; }

// The lipsticks paint through a make-up slot painter of their own.
Logic_MakeUp* lipstickOf(Tool* tool) { return tool ? dynamic_cast<SpineLogic_Ext*>(tool->getLogic()) : nullptr; }

// Both numbers travel as long, so a pattern must use %ld; one with a single placeholder ignores b.
// A result of 256 characters or more is cut.
std::string format(const char* pattern, long a, long b = 0)
{
    char path[256];
    std::snprintf(path, sizeof(path), pattern, a, b);
    return path;
}
} // namespace

std::pair<int, int> MakeUpScene::placeOf(Tool* tool) const
{
    if (!tool || !_pager) return {0, 0};
    for (int page = 1; page <= _pager->getPageCount(); ++page) {
        // A page ends at its first null place, so a tool standing after a gap would not be found.
        for (int index = 1; Tool* candidate = _pager->getTool(page, index); ++index) {
            if (candidate == tool) return {page, index};
        }
    }
    return {0, 0};
}

bool MakeUpScene::isAt(Tool* tool, int page, int index) const
{
    // The null test comes first because getTool gives null for an empty place, which would
    // otherwise equal a null tool.
    return tool && getTool(page, index) == tool;
}

void MakeUpScene::replayClick(Tool* tool)
{
    if (!tool || tool->isActionLock()) return;
    ToolManager* manager = ToolManager::getInstance();
    manager->executeEffect(tool, tool->getClickState(), manager->getClickNames(), true);
}

// --- Tool callbacks ------------------------------------------------------------------------

void MakeUpScene::toolClick(Tool* tool)
{
    if (!tool) return;
    // Caught before the base class sees the tap, so the finishing tool never becomes the last
    // clicked one.
    if (isAt(tool, kFinishPage, kFinishIndex)) {
        finish();
        return;
    }
    if (tool != _lastClickedTool) {
        _lastClickedTool = tool;
        scrollGridBack();
    }
    MakeUpLayer::toolClick(tool);
    const ToolBean& bean = tool->getToolBean();
    if (bean.boneName == "lipstick") {
        updateRouge(tool);
    } else if (bean.targetPath.find("mascara") != std::string::npos) {
        // Places 2 to 5 of page 5 choose the lash colour: a tap on place 4 passes colour 2.
        for (int i = 2; i <= 5; ++i) {
            if (isAt(tool, 5, i)) updateEyelash(tool, i - 2);
        }
    } else {
        // Reached only by tools that are neither lipstick nor mascara: the first place of pages 2
        // to 8 closes the item panel.
        for (int page = 2; page <= 8; ++page) {
            if (isAt(tool, page, 1)) hideGrid();
        }
    }
    if (isAt(tool, 9, 1)) {
        audio()->playEffect("sounds/ui/magic.mp3");
    } else if (isAt(tool, 1, 1)) {
        audio()->playEffect("sounds/tools/button2.mp3");
    }
}

void MakeUpScene::toolBegin(Tool* tool)
{
    MakeUpLayer::toolBegin(tool);
    // Set here as well as on the tap; when the shade already matches, updateRouge leaves the logic
    // alone.
    if (tool && tool->getToolBean().boneName == "lipstick") updateRouge(tool);
}

// The result points into the scene's own lists, so the caller must not keep it beyond the scene. A
// tool that is not on the pager has place (0, 0) and matches no page, but a lipstick still gets
// list G unless it stands first on page 7 or 8.
const std::vector<std::string>* MakeUpScene::praiseFor(Tool* tool) const
{
    const auto [page, index] = placeOf(tool);
    const char* list = nullptr;
    if (page == 2 && index >= 2 && index <= 5) {
        list = "A";
    } else if (page == 3 && index >= 2 && index <= 5) {
        list = "B";
    } else if (page == 4 && index == 2) {
        list = "C";
    } else if (page == 4 && index == 3) {
        list = "D";
    } else if (page == 5 && index >= 6 && index <= 9) {
        list = "E";
    } else if (page == 6 && index >= 2 && index <= 5) {
        list = "F";
    } else if (tool && tool->getToolBean().boneName == "lipstick" && !((page == 7 || page == 8) && index == 1)) {
        list = "G";
    }
    return list ? &voiceLines(list) : nullptr;
}

void MakeUpScene::toolEnd(Tool* tool)
{
    if (const std::vector<std::string>* lines = praiseFor(tool)) audio()->playRandomEffect(*lines);
}

void MakeUpScene::updateRouge(Tool* tool)
{
    // The place itself is the shade number, alike on both pages: the lipsticks at (7, 4) and (8,
    // 4) both get index 4. A lipstick standing elsewhere keeps its shade.
    for (int i = 2; i <= 9; ++i) {
        if (!isAt(tool, 7, i) && !isAt(tool, 8, i)) continue;
        Logic_MakeUp* logic = lipstickOf(tool);
        if (logic && logic->getIndex() != i) logic->updateIndex(i);
        return;
    }
}

// The tapped tool is not needed, since the colour goes to all four lash tools at places 6 to 9.
// File names count colours from 1: with colour 2 and k = 3, the tool at (5, 8) gets
// eye_lashes3_3.png, the select picture eye_lashes3_d.png and logic index 3.
void MakeUpScene::updateEyelash(Tool*, const int& colour)
{
    audio()->playEffect("sounds/tools/select7.mp3");
    for (int k = 1; k <= 4; ++k) {
        Tool* lash = getTool(5, k + 5);
        if (!lash) continue; // a shorter table leaves the place empty
        lash->updateUseImg(format("makeup/eye_lashes/eye_lashes%ld_%ld.png", colour + 1, k));
        lash->updateSelectImg(format("makeup/eye_lashes/eye_lashes%ld_d.png", colour + 1));
        if (SpineLogic1* logic = painterOf(lash)) logic->updateIndex(colour + 1);
    }
}

void MakeUpScene::pageChange(long page)
{
    MakeUpLayer::pageChange(page);
    if (_model) {
        // Exact scales: a turn during the 0.25 s tween leaves the model as the tween leaves it.
        const float scale = _model->getScale();
        // The moves are relative, so each 100 up must be matched by one 100 down; the scale test
        // sees to that by starting a tween only from a resting size. If the player leaves page 9
        // in mid-tween the model still ends small, and the next turn to another page brings it
        // back.
        if (page == kShrinkPage && scale == 1.f) {
            _model->runAction(Spawn::create(ScaleTo::create(kTweenSeconds, kShrunkScale),
                                            MoveBy::create(kTweenSeconds, Vec2(0.f, 100.f)), nullptr));
        } else if (page != kShrinkPage && scale == kShrunkScale) {
            _model->runAction(Spawn::create(ScaleTo::create(kTweenSeconds, 1.f),
                                            MoveBy::create(kTweenSeconds, Vec2(0.f, -100.f)), nullptr));
        }
    }
    audio()->playEffect("sounds/tools/button2.mp3");
}

// --- Items ---------------------------------------------------------------------------------

void MakeUpScene::itemClick(GridView*, long index)
{
    // Cell 0 does nothing; items count from 1.
    if (!_currentTool || !_hasGridData || index == 0) return;
    audio()->playEffect("sounds/tools/tweezers_pick.mp3");
    const std::string type = _itemAdapter ? _itemAdapter->getType() : _currentTool->getToolBean().targetPath;
    const std::string slot = _currentTool->getToolBean().boneName;
    if (_itemAdapter) _itemAdapter->setChoose(index);

    // Painting tools change what they paint with and return here, so their picks do not count
    // towards the delayed praise.
    if (painterOf(_currentTool)) {
        if (isAt(_currentTool, 4, 2) || isAt(_currentTool, 4, 3)) {
            changeEyeShadowBrush(index);
        } else {
            itemResetTargetPath(type, index);
        }
        return;
    }
    // The player's own crowns fill the first cells, so the index decides which kind was picked.
    if (index <= _diyCount) {
        showDiyCrown(slot, index);
    } else {
        itemChangeBoneShin(slot, type, stockIndex(type, index));
    }
    ++_itemClickCount;
    // The fourth pick sets off the praise. Picks go on counting while it waits, but none can
    // schedule a second one until delayPlayEffect arms it again.
    if (_praiseArmed && _itemClickCount > 3) {
        _itemClickCount = 0;
        _praiseArmed = false;
        scheduleOnce([this](float dt) { delayPlayEffect(dt); }, kPraiseDelay, "makeup_praise");
    }
}

// With 3 crowns of the player's own, cell 4 is stock item 1.
long MakeUpScene::stockIndex(const std::string&, long index) const { return index - _diyCount; }

void MakeUpScene::showDiyCrown(const std::string& slot, long index)
{
    if (index < 1 || index > static_cast<long>(_diyNames.size())) return;
    const std::string& picture = _diyNames[static_cast<size_t>(index - 1)];
    spSlot* target = _model ? _model->findSlot(slot) : nullptr;
    if (target && target->attachment) changeBoneSkin(slot, picture);
}

void MakeUpScene::delayPlayEffect(float)
{
    if (_currentTool) audio()->playRandomEffect(voiceLines("praise"));
    // Armed again even when no tool is held and nothing was said, or the praise would never
    // return.
    _praiseArmed = true;
}

void MakeUpScene::changeEyeShadowBrush(const long& index)
{
    Tool* tool = _currentTool;
    if (!tool) return;
    tool->updateUseImg(isAt(tool, 4, 2) ? format("makeup/eye_shadow_brush/eye_shadow_brush1_%ld_u.png", index)
                                        : format("makeup/bling_eye_shadow_brush/eye_shadow_brush2_%ld_u.png", index));
    if (SpineLogic1* logic = painterOf(tool)) logic->updateIndex(static_cast<int>(index));
    // Comes last, so the effect runs with the new picture and index in place.
    replayClick(tool);
}

void MakeUpScene::itemResetTargetPath(const std::string& type, const long& index)
{
    SpineLogic1* logic = painterOf(_currentTool);
    if (!logic) return;
    char path[256];
    std::snprintf(path, sizeof(path), "makeup/%s/%ld.png", type.c_str(), index);
    logic->setTargetPath(path);
    // The logic gets the path in either case; a canvas that already exists must be switched over
    // as well.
    if (ScribbleSpineNode* canvas = logic->getCanvas()) {
        canvas->useTarget(path);
        canvas->setAntiAliasingBrush(false);
    }
    replayClick(_currentTool);
}

void MakeUpScene::itemChangeBoneShin(const std::string& slot, const std::string& type, const long& index)
{
    const std::string root = getMakeUpRootPath();
    char path[512];
    std::snprintf(path, sizeof(path), "%s/%s/%ld.png", root.c_str(), type.c_str(), index);
    spSlot* target = _model ? _model->findSlot(slot) : nullptr;
    if (target && target->attachment) {
        FileUtils* files = FileUtils::getInstance();
        // Tries "3.png" first for item 3, then "3_1.png", then the blank picture.
        if (files->isFileExist(path)) {
            changeBoneSkin(slot, path);
        } else {
            std::snprintf(path, sizeof(path), "%s/%s/%ld_%d.png", root.c_str(), type.c_str(), index, 1);
            changeBoneSkin(slot, files->isFileExist(path) ? std::string(path) : std::string(kBlank));
        }
    }
    // After the swap, so the picture just replaced can go too if nothing else holds it.
    Director::getInstance()->getTextureCache()->removeUnusedTextures();
    // The number stored is the stock one, without the player's own crowns.
    GameData::getInstance()->setMakeUpData(type, index);
}

Vector<Node*> MakeUpScene::loadDIYItemData()
{
    _diyNames.clear();
    _diyIcons.clear();
    // The two lists must run in step: the cell made from icon n stands for the picture
    // showDiyCrown finds at n in _diyNames.
    FileManager::getInstance()->loadFile(_diyNames, _diyIcons, "crown");
    Vector<Node*> cells;
    for (const std::string& icon : _diyIcons) {
        // A crown whose icon does not load keeps an empty cell, so the cells stay in step
        // with the pictures.
        Sprite* sprite = Sprite::create(icon);
        if (!sprite) sprite = Sprite::create();
        sprite->setName("DIYItemCrown");
        cells.pushBack(sprite);
    }
    return cells;
}

// --- The finish ----------------------------------------------------------------------------

void MakeUpScene::finish()
{
    UtilSet::getInstance()->lockScreen();
    if (_buttonBar) _buttonBar->playUIAction("out", false);
    audio()->playEffect("sounds/ui/Notification_blip.mp3");
    // Must come before the scene change, as saveMakeFace draws the canvases still in the canvas
    // cache. If no render texture can be made, an empty sprite is stored and the change goes
    // ahead.
    GameData::getInstance()->setMakeUpSprite(saveMakeFace());
    // The screen stays locked until the scene changes.
    GameController::getInstance()->enterDressupScene(false);
}
