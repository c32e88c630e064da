/*
 * Gives nodes a position, anchor, scale, rotation or skew and compares where points land in parent
 * and world space, then checks bounding boxes and the cascade of opacity and colour. No frame is
 * stepped, so the autoreleased nodes stay alive behind raw pointers for the whole test. For a node
 * without a parent, convertToWorldSpace shows its own transform alone, and many tests rely on
 * that. Positive angles turn clockwise with y pointing up, so a quarter turn takes (x, y) to (y,
 * -x).
 */
#include "SceneTestSupport.h"

using namespace engine;

namespace {

class NodeTransform : public scenetest::LogicTest {};

// Compares each coordinate on its own within 0.001, enough for float sines and cosines. The label
// names the table row that failed.
void expectNear(const Vec2& actual, const Vec2& expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

// One row of node settings with a pair of points that must map to each other in both directions:
// nodePoint in the node's space, parentPoint in its parent's.
struct TransformCase {
    const char* what;
    Vec2 position;
    Vec2 anchor;
    Size size;
    bool ignoreAnchor;
    Vec2 scale;
    float rotation;
    Vec2 nodePoint;
    Vec2 parentPoint;
};

TEST_F(NodeTransform, NodePointsLandWhereTheTransformSays)
{
    // The anchor is subtracted first, then scale, rotation and position apply. In the 90 degree
    // row (100, 25) less the anchor (50, 25) is (50, 0), which turns to (0, -50). With the anchor
    // ignored the corner sits at the position but the pivot stays on the anchor: (0, 0) is (-50,
    // -50) from the centre, turns to (-50, 50), and adding (50, 50) back gives (0, 100).
    const TransformCase cases[] = {
        {"anchored in the middle", {200, 300}, {0.5f, 0.5f}, {100, 50}, false, {1, 1}, 0, {0, 0}, {150, 275}},
        {"anchor ignored", {200, 300}, {0.5f, 0.5f}, {100, 50}, true, {1, 1}, 0, {0, 0}, {200, 300}},
        {"rotated 90 clockwise around the anchor", {0, 0}, {0.5f, 0.5f}, {100, 50}, false, {1, 1}, 90,
         {100, 25}, {0, -50}},
        {"rotated -90 (counter-clockwise)", {0, 0}, {0.f, 0.f}, {100, 50}, false, {1, 1}, -90, {10, 0}, {0, 10}},
        {"scaled 2 x -1 from the corner", {10, 10}, {0.f, 0.f}, {100, 50}, false, {2, -1}, 0, {5, 5}, {20, 5}},
        {"mirrored around the middle", {50, 50}, {0.5f, 0.5f}, {100, 100}, false, {-1, 1}, 0, {0, 0}, {100, 0}},
        {"scaled and rotated 180", {0, 0}, {0.5f, 0.5f}, {10, 10}, false, {3, 3}, 180, {10, 10}, {-15, -15}},
        {"anchor ignored, rotation pivots on the centre", {0, 0}, {0.5f, 0.5f}, {100, 100}, true, {1, 1}, 90,
         {0, 0}, {0, 100}},
    };
    for (const TransformCase& c : cases) {
        Node* node = Node::create();
        node->setContentSize(c.size);
        node->setAnchorPoint(c.anchor);
        node->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
        node->setPosition(c.position);
        node->setScale(c.scale.x, c.scale.y);
        node->setRotation(c.rotation);
        expectNear(node->getNodeToParentTransform().transformPoint(c.nodePoint), c.parentPoint, c.what);
        // Without a parent, the world is the parent's space, and the way back is exact.
        expectNear(node->convertToWorldSpace(c.nodePoint), c.parentPoint, c.what);
        // The way back needs an invertible transform, which holds because no row has a scale of 0.
        expectNear(node->convertToNodeSpace(c.parentPoint), c.nodePoint, c.what);
    }
}

TEST_F(NodeTransform, WorldConversionsGoThroughEveryAncestor)
{
    Node* root = Node::create();
    root->setPosition(100, 100);
    root->setScale(2.f);
    Node* arm = Node::create();
    arm->setPosition(10, 0);
    arm->setRotation(90);
    Node* hand = Node::create();
    hand->setContentSize(Size(20, 20));
    // The middle of a 20 x 20 node is (10, 10), so the anchor and that node point must give the
    // same world position in the checks below.
    hand->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    hand->setPosition(5, 0);
    root->addChild(arm);
    arm->addChild(hand);

    // arm's (5, 0) is, after the clockwise quarter turn, (0, -5) in root space.
    expectNear(hand->convertToWorldSpaceAR(Vec2::ZERO), Vec2(120, 90), "anchor in world");
    expectNear(hand->convertToWorldSpace(Vec2(10, 10)), Vec2(120, 90), "centre in world");
    expectNear(hand->convertToNodeSpace(Vec2(120, 90)), Vec2(10, 10), "centre back");
    expectNear(hand->convertToNodeSpaceAR(Vec2(120, 90)), Vec2::ZERO, "anchor back");
    expectNear(hand->getNodeToWorldTransform().transformPoint(Vec2(10, 10)), Vec2(120, 90), "matrix");

    // Moving an ancestor moves the world position of the whole subtree.
    root->setPosition(0, 0);
    // The same (20, -10) as before root's position was added. Nothing was set on hand, so its
    // world transform has to follow a change two levels up.
    expectNear(hand->convertToWorldSpaceAR(Vec2::ZERO), Vec2(20, -10), "after the move");
}

TEST_F(NodeTransform, SkewShearsAlongTheAxes)
{
    Node* node = Node::create();
    node->setSkewX(45);
    // Skew x shifts x by y times the tangent of the angle: tan 45 is 1, so (0, 10) moves by 10 to
    // (10, 10).
    expectNear(node->convertToWorldSpace(Vec2(0, 10)), Vec2(10, 10), "skew x");
    // Cleared first, so that the next check sees the other shear alone.
    node->setSkewX(0);
    node->setSkewY(45);
    expectNear(node->convertToWorldSpace(Vec2(10, 0)), Vec2(10, 10), "skew y");
}

TEST_F(NodeTransform, RotationSkewsTurnOneAxisEachAndTogetherRotate)
{
    struct Case {
        const char* what;
        float skewX, skewY;
        Vec2 xAxis, yAxis; // where (10, 0) and (0, 10) land
    };
    // A point on the x axis lands at 10 * (cos y, -sin y) and one on the y axis at 10 * (sin x,
    // cos x), with x and y the two skew angles. For 30 and -30 that gives (8.66, 5) and (5, 8.66).
    const Case cases[] = {
        {"x turns only the y axis, clockwise", 90, 0, {10, 0}, {10, 0}},
        {"y turns only the x axis, clockwise", 0, 90, {0, -10}, {0, 10}},
        {"both equal: a plain quarter turn", 90, 90, {0, -10}, {10, 0}},
        {"opposite turns", 30, -30, {8.660254f, 5.f}, {5.f, 8.660254f}},
    };
    for (const Case& c : cases) {
        Node* node = Node::create();
        node->setRotationSkewX(c.skewX);
        node->setRotationSkewY(c.skewY);
        // Exact comparison: the angles must read back as they were set, not recovered from the
        // matrix.
        EXPECT_EQ(node->getRotationSkewX(), c.skewX);
        EXPECT_EQ(node->getRotationSkewY(), c.skewY);
        expectNear(node->convertToWorldSpace(Vec2(10, 0)), c.xAxis, c.what);
        expectNear(node->convertToWorldSpace(Vec2(0, 10)), c.yAxis, c.what);
    }
    // setRotation sets both, and reads back as the rotation.
    Node* turned = Node::create();
    // Set to a different value first, to show that setRotation overwrites an earlier skew.
    turned->setRotationSkewX(10);
    turned->setRotation(45);
    EXPECT_EQ(turned->getRotationSkewX(), 45.f);
    EXPECT_EQ(turned->getRotationSkewY(), 45.f);
    EXPECT_EQ(turned->getRotation(), 45.f);
}

TEST_F(NodeTransform, AffineFormOfTheTransformsMatchesTheMatrices)
{
    Node* parent = Node::create();
    parent->setPosition(100, 50);
    // Unequal scales above a rotated child make the four linear terms of the world transform
    // differ, so a swapped pair would move the test point.
    parent->setScale(2.f, 3.f);
    Node* child = Node::create();
    child->setPosition(10, 10);
    child->setRotation(30);
    parent->addChild(child);
    const AffineTransform local = child->getNodeToParentAffineTransform();
    const AffineTransform world = child->getNodeToWorldAffineTransform();
    expectNear(local.applyToPoint(Vec2(4, 5)), child->getNodeToParentTransform().transformPoint(Vec2(4, 5)),
               "node to parent");
    expectNear(world.applyToPoint(Vec2(4, 5)), child->convertToWorldSpace(Vec2(4, 5)), "node to world");
    // Compared exactly, so the affine form has to carry the matrix's own floats. The matrix is
    // column-major: index 0 is the x scale term and 13 the y translation.
    EXPECT_EQ(world.a, child->getNodeToWorldTransform().m[0]);
    EXPECT_EQ(world.ty, child->getNodeToWorldTransform().m[13]);
}

TEST_F(NodeTransform, AGivenTransformHoldsUntilAFieldChanges)
{
    Node* node = Node::create();
    node->setPosition(10, 10);
    // The given matrix replaces the computed one whole: the result is (100, 200), without the
    // earlier position (10, 10) added.
    node->setNodeToParentTransform(Mat4::translation(100, 200));
    expectNear(node->convertToWorldSpace(Vec2::ZERO), Vec2(100, 200), "given");
    node->setPosition(5, 5);
    // Setting a field drops the given matrix and does not combine with it, which would have given
    // (105, 205).
    expectNear(node->convertToWorldSpace(Vec2::ZERO), Vec2(5, 5), "computed again");

    // An additional transform applies in the node's own space, before its own transform.
    Mat4 twice = Mat4::scale(2, 2);
    node->setAdditionalTransform(&twice);
    // (1, 1) is doubled to (2, 2) and then moved by (5, 5) to (7, 7). The other order would give
    // (12, 12).
    expectNear(node->convertToWorldSpace(Vec2(1, 1)), Vec2(7, 7), "with the additional transform");
    // Null takes the additional transform away, and the node's own position is left as it was.
    node->setAdditionalTransform(nullptr);
    expectNear(node->convertToWorldSpace(Vec2(1, 1)), Vec2(6, 6), "without");
}

TEST_F(NodeTransform, BoundingBoxIsTheAxisAlignedHullInParentSpace)
{
    struct BoxCase {
        const char* what;
        Vec2 anchor;
        Vec2 position;
        Vec2 scale;
        float rotation;
        Rect box;
    };
    // The box comes from the four transformed corners. In the quarter turn they lie at x ±50, y
    // ±25 around the anchor and turn to x ±25, y ±50, hence 50 wide and 100 high. With a negative
    // scale x runs from 0 down to -100, and the origin must be the lower end so that the width
    // stays positive.
    const BoxCase cases[] = {
        {"plain", {0, 0}, {10, 20}, {1, 1}, 0, Rect(10, 20, 100, 50)},
        {"anchored", {0.5f, 0.5f}, {0, 0}, {1, 1}, 0, Rect(-50, -25, 100, 50)},
        {"quarter turn", {0.5f, 0.5f}, {0, 0}, {1, 1}, 90, Rect(-25, -50, 50, 100)},
        {"negative scale", {0, 0}, {0, 0}, {-1, 1}, 0, Rect(-100, 0, 100, 50)},
        {"scaled", {0.5f, 0.f}, {0, 0}, {2, 0.5f}, 0, Rect(-100, 0, 200, 25)},
    };
    for (const BoxCase& c : cases) {
        Node* node = Node::create();
        node->setContentSize(Size(100, 50));
        node->setAnchorPoint(c.anchor);
        node->setPosition(c.position);
        node->setScale(c.scale.x, c.scale.y);
        node->setRotation(c.rotation);
        Rect box = node->getBoundingBox();
        EXPECT_NEAR(box.origin.x, c.box.origin.x, 1e-3f) << c.what;
        EXPECT_NEAR(box.origin.y, c.box.origin.y, 1e-3f) << c.what;
        EXPECT_NEAR(box.size.width, c.box.size.width, 1e-3f) << c.what;
        EXPECT_NEAR(box.size.height, c.box.size.height, 1e-3f) << c.what;
    }

    // A 45 degree turn of a 100 x 100 square: the hull is sqrt(2) times as wide.
    Node* square = Node::create();
    square->setContentSize(Size(100, 100));
    square->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    square->setRotation(45);
    EXPECT_NEAR(square->getBoundingBox().size.width, 141.421f, 1e-2f);
}

TEST_F(NodeTransform, GetScaleWithUnequalAxesLogs)
{
    Node* node = Node::create();
    node->setScaleX(2.f);
    EXPECT_FLOAT_EQ(node->getScaleX(), 2.f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 1.f);
    // With unequal axes the x scale is returned, and the call goes on after the failed assert is
    // logged.
    EXPECT_FLOAT_EQ(node->getScale(), 2.f);
    // Exactly one line: reading the two axes separately must not log.
    EXPECT_EQ(logCount("Assert failed: Node: getScale with different x and y scales"), 1);
}

TEST_F(NodeTransform, OpacityAndColourCascadeOnlyWhenAsked)
{
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    parent->addChild(child);
    child->addChild(grandchild);
    child->setOpacity(128);

    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);  // no cascade yet

    parent->setCascadeOpacityEnabled(true);
    // Displayed opacity is the node's own times the parent's displayed one over 255: 128 * 128 /
    // 255 is 64. Switching the cascade on applies it at once, with no new setOpacity, and the
    // node's own value stays 128.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getOpacity(), 128);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255);  // the child does not cascade

    child->setCascadeOpacityEnabled(true);
    // The grandchild's own 255 times the child's displayed 64, not its own 128, so the effect
    // builds up level by level.
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);
    parent->setOpacity(0);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 0);
    parent->setOpacity(255);
    // Nothing was lost while the parent stood at 0: displayed values are worked out again from
    // each node's own opacity.
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 128);

    // A newcomer takes the displayed opacity of its cascading parent, and loses it on removal.
    Node* late = Node::create();
    late->setOpacity(255);
    parent->setOpacity(51);
    parent->addChild(late);
    EXPECT_EQ(late->getDisplayedOpacity(), 51);
    late->removeFromParent();
    EXPECT_EQ(late->getDisplayedOpacity(), 255);

    parent->setCascadeOpacityEnabled(false);
    // Switching the cascade off brings the child back to its own value at once.
    EXPECT_EQ(child->getDisplayedOpacity(), 128);

    parent->setColor(Color3B(255, 0, 128));
    // Opacity and colour have separate switches, so the parent's colour stays with the parent
    // here.
    EXPECT_EQ(child->getDisplayedColor(), Color3B::WHITE);
    parent->setCascadeColorEnabled(true);
    // White is 255 in every channel, so multiplying by it leaves exactly the parent's colour.
    EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 0, 128));
    EXPECT_EQ(child->getColor(), Color3B::WHITE);
}

} // namespace
