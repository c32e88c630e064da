/*
 * Turns a numbered destination into a chain of actions run by the target. moveToPoint() checks the
 * number, getShortestPath() builds the route and advances the current index, and each leg becomes
 * a turn followed by a timed move. A last action calls moveFinish(), which works out the
 * destination number from the index and reports it. The path must be set up before a move, and the
 * target must stay alive while it is in use, as it is held by a plain pointer.
 */
#include "myComponent/MapController.h"

#include "component/runtimetool/CSVParse.h"
#include "util/QKVisibleRect.h"

#include "engine/action/CallFunc.h"
#include "engine/action/MoveTo.h"
#include "engine/action/Sequence.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/base/PointFromString.h"

#include <new>

using namespace engine;

namespace {
const char* kTag = "MapController";

// Whether the point repeats an earlier one of the path (such a point is no new destination).
bool repeatsEarlier(const std::vector<PathPoint>& path, size_t index)
{
    for (size_t i = 0; i < index; ++i) {
        if (path[i] == path[index]) return true;
    }
    return false;
}
} // namespace

// The controller holds the one lasting strong reference; when it is destroyed, the weak copies in
// pending actions expire.
MapController::MapController() : _self(std::make_shared<MapController*>(this)) {}

MapController::~MapController() = default;

MapController* MapController::create(const std::string& csvPath, Node* target)
{
    auto* controller = new (std::nothrow) MapController();
    const bool ok = controller && controller->init();
    if (ok) controller->setupPathPoints(csvPath, target);
    return autoreleaseOrDelete(controller, ok);
}

MapController* MapController::create(const std::vector<PathPoint>& points, Node* target)
{
    auto* controller = new (std::nothrow) MapController();
    const bool ok = controller && controller->init();
    if (ok) controller->setupPathPoints(points, target);
    return autoreleaseOrDelete(controller, ok);
}

void MapController::setupPathPoints(const std::string& csvPath, Node* target)
{
    _pathPoints.clear();
    parseCSVFile(csvPath);
    _target = target;
    // The current index survives a change of path, so the target is put on the point with that
    // index in the new path. If the index lies outside the new path, the target stays where it is.
    if (_target && _currentPointIndex >= 0 && _currentPointIndex < int(_pathPoints.size())) {
        setCarPosition(_pathPoints[size_t(_currentPointIndex)]);
    }
}

void MapController::setupPathPoints(const std::vector<PathPoint>& points, Node* target)
{
    _pathPoints = points;
    _target = target;
    if (_target && _currentPointIndex >= 0 && _currentPointIndex < int(_pathPoints.size())) {
        setCarPosition(_pathPoints[size_t(_currentPointIndex)]);
    }
}

void MapController::parseCSVFile(const std::string& path)
{
    CSVParse* table = CSVParse::create(path);
    if (!table || table->getRows() < 1) {
        LOGW(kTag, "MapController: %s : csv file has some problems (%s)", "parseCSVFile", path.c_str());
        return;
    }
    // Reading starts at row 1, so a table with a single row adds no points. A flag is set by any
    // text in its column, even "0".
    for (int row = 1; row < table->getRows(); ++row) {
        const Vec2 design = PointFromString(table->getDatas(row, "PathPoint"));
        const Vec2 placed = QKVisibleRect::getPosition(design.x, design.y, kBorderCenter, kBorderCenter);
        _pathPoints.emplace_back(placed.x, placed.y, !table->getDatas(row, "IsDestination").empty(),
                                 !table->getDatas(row, "IsCross").empty());
    }
}

void MapController::setCarPosition(const PathPoint& point)
{
    if (_target) _target->setPosition(point.getPosition());
}

void MapController::setCurrentTargetState(TargetState state)
{
    // Legs that keep the same direction stop here, so the turn call runs on a change and not on
    // every leg.
    if (state == _currentTargetState) return;
    _currentTargetState = state;
    if (_turnCall) _turnCall(this);
}

// If the path is A, B, A, C and all four are destinations, number 3 is C at index 3, because the
// second A is skipped. A number below 1 matches nothing and gives the path length.
int MapController::getButtonIndexInAllPathPoint(int destination) const
{
    int number = 0;
    for (size_t i = 0; i < _pathPoints.size(); ++i) {
        if (!_pathPoints[i].getIsDestination() || repeatsEarlier(_pathPoints, i)) continue;
        if (++number == destination) return int(i);
    }
    return int(_pathPoints.size());
}

void MapController::getShortestPath(int destination, std::vector<PathPoint>* out)
{
    if (!out) return;
    out->clear();
    const int target = getButtonIndexInAllPathPoint(destination);
    const int count = int(_pathPoints.size());
    if (target >= count || _currentPointIndex < 0 || _currentPointIndex >= count) return;
    // When the target is already on the destination, the route stays empty.
    if (target != _currentPointIndex) {
        const int step = target > _currentPointIndex ? 1 : -1;
        for (int i = _currentPointIndex;; i += step) {
            out->push_back(_pathPoints[size_t(i)]);
            if (i == target) break;
        }
    }
    // The index advances here, before any movement, so a call made just to look at a route also
    // changes where the next one starts.
    _currentPointIndex = target;
    // A route that passes the same place twice skips what lies between the two passes.
    for (size_t i = 0; i < out->size(); ++i) {
        // The search runs from the end to cut the longest loop. For A, B, C, B, D the match is i =
        // 1 and j = 3; erasing 1 and 2 keeps the later B and leaves A, B, D.
        for (size_t j = out->size() - 1; j > i; --j) {
            if ((*out)[j] == (*out)[i]) {
                out->erase(out->begin() + long(i), out->begin() + long(j));
                break;
            }
        }
    }
}

std::function<void()> MapController::whileAlive(std::function<void(MapController*)> fn) const
{
    std::weak_ptr<MapController*> weak = _self;
    return [weak, fn = std::move(fn)]() {
        if (auto self = weak.lock()) fn(*self);
    };
}

ActionInstant* MapController::turnAround(const Vec2& from, const Vec2& to)
{
    // Equal coordinates count as left or down: a leg straight up gives LEFT_UP, straight right
    // gives RIGHT_DOWN. The state is worked out now but set when the action runs, as the leg
    // begins.
    TargetState state = RIGHT_UP;
    if (to.x <= from.x && to.y <= from.y) {
        state = LEFT_DOWN;
    } else if (to.x <= from.x) {
        state = LEFT_UP;
    } else if (to.y <= from.y) {
        state = RIGHT_DOWN;
    }
    return CallFunc::create(whileAlive([state](MapController* self) { self->setCurrentTargetState(state); }));
}

void MapController::moveToPoint(int destination)
{
    if (_moving) return;
    if (!_target) {
        LOGW(kTag, "MapController: no target to move");
        return;
    }
    // This test comes before the start call and getShortestPath(), so a bad number changes no
    // state and reports no start.
    if (getButtonIndexInAllPathPoint(destination) >= int(_pathPoints.size())) {
        LOGW(kTag, "MapController: there is no destination %d on the path", destination);
        return;
    }
    if (_startCall) _startCall(this);
    _moving = true;
    std::vector<PathPoint> route;
    getShortestPath(destination, &route);
    Vector<FiniteTimeAction*> actions;
    for (size_t i = 1; i < route.size(); ++i) {
        const Vec2& from = route[i - 1].getPosition();
        const Vec2& to = route[i].getPosition();
        actions.pushBack(turnAround(from, to));
        // Dividing by the speed gives legs of different length the same pace: 300 units at 200 per
        // second take 1.5 seconds.
        actions.pushBack(MoveTo::create(from.distance(to) / _targetSpeed, to));
    }
    // With an empty route this is the sole action, so arrival is still reported when the target is
    // already there.
    actions.pushBack(CallFunc::create(whileAlive([](MapController* self) { self->moveFinish(); })));
    _target->runAction(Sequence::create(actions));
}

void MapController::moveFinish()
{
    // Cleared before the callbacks, so that either of them can start the next move.
    _moving = false;
    int number = 1;
    // Counts the distinct destinations before the current point: with destinations at 0, 2 and 5
    // and the current index 5, two are passed and the number is 3.
    for (int i = 0; i < _currentPointIndex && i < int(_pathPoints.size()); ++i) {
        if (_pathPoints[size_t(i)].getIsDestination() && !repeatsEarlier(_pathPoints, size_t(i))) ++number;
    }
    if (_arrivalCallback) _arrivalCallback(number);
    if (_stopCall) _stopCall(this);
}
