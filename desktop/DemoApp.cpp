/*
 * Prepares the GL attributes, then at launch finds or creates the view, sets up the director and
 * hands it the first scene. Launch returns false when the view or the scene cannot be made.
 * Entering the background stops the director's animation, and coming back starts it again.
 */
#include "DemoApp.h"

#include "DemoScene.h"

#include "engine/director/Director.h"
#include "engine/platform/GLView.h"

using namespace engine;

void DemoApp::initGLContextAttrs()
{
    GLContextAttrs attrs; // RGBA8, depth 24, stencil 8
    GLView::setGLContextAttrs(attrs);
}

bool DemoApp::applicationDidFinishLaunching()
{
    Director* director = Director::getInstance();
    GLView* view = director->getOpenGLView();
    // A view the director already has is kept and only configured.
    if (!view) {
        view = GLView::createDefault(kViewName);
        if (!view) {
            return false;
        }
        director->setOpenGLView(view);
    }
    view->setDesignResolutionSize(640.f, 960.f, ResolutionPolicy::NO_BORDER);
    director->setDefaultProjection();
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60.0);
    DemoScene* scene = DemoScene::create();
    if (!scene) {
        return false;
    }
    director->runWithScene(scene);
    return true;
}

void DemoApp::applicationDidEnterBackground() { Director::getInstance()->stopAnimation(); }

void DemoApp::applicationWillEnterForeground() { Director::getInstance()->startAnimation(); }
