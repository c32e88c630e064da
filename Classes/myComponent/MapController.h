#pragma once
// Moves a target node (not retained) along a line of path points to a numbered destination:
// the route runs along the line from the current point, a stretch that comes back to a place
// already passed is cut out, and the target faces each leg (the target state) before it moves
// along it at the target speed. Start, turn and stop calls and an arrival callback (with the
// destination number) report the move. The path comes from a CSV table (columns "PathPoint",
// "IsDestination", "IsCross"; points in design units) or from a list.
//
// Destinations are numbered from 1 in path order; a point equal to an earlier one is not
// counted again.

#include "myComponent/PathPoint.h"

#include "engine/scene/Node.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class ActionInstant;
class Sequence;
} // namespace engine

class MapController : public engine::Node {
public:
    // The direction of the leg being travelled.
    enum TargetState { NONE = 0, RIGHT_UP = 1, LEFT_DOWN = 2, LEFT_UP = 3, RIGHT_DOWN = 4 };
    using Call = std::function<void(MapController*)>;

    static MapController* create(const std::string& csvPath, engine::Node* target);
    static MapController* create(const std::vector<PathPoint>& points, engine::Node* target);

    void setupPathPoints(const std::string& csvPath, engine::Node* target);
    void setupPathPoints(const std::vector<PathPoint>& points, engine::Node* target);
    // Appends the table's points; an unreadable table logs and adds nothing.
    void parseCSVFile(const std::string& path);
    // The target goes to the point; the target state stays as it is.
    void setCarPosition(const PathPoint& point);

    TargetState getCurrentTargetState() const { return _currentTargetState; }
    // A change is stored and reported through the turn call.
    void setCurrentTargetState(TargetState state);

    // Starts the move to a destination; ignored while moving, without a target, or for a
    // number that names no destination.
    void moveToPoint(int destination);
    // The path index of that destination; the path length when there is none.
    int getButtonIndexInAllPathPoint(int destination) const;
    // The points to travel (current point first) and the destination becomes the current point.
    void getShortestPath(int destination, std::vector<PathPoint>* out);
    // An instant action that sets the target state for the leg from -> to.
    engine::ActionInstant* turnAround(const engine::Vec2& from, const engine::Vec2& to);
    void moveFinish();

    bool isMoving() const { return _moving; }
    const std::vector<PathPoint>& getPathPoints() const { return _pathPoints; }
    void setArrivalCallback(std::function<void(int)> callback) { _arrivalCallback = std::move(callback); }

    virtual engine::Node* getTarget() const { return _target; }
    virtual void setTarget(engine::Node* target) { _target = target; }
    virtual int getCurrentPointIndex() const { return _currentPointIndex; }
    virtual void setCurrentPointIndex(int index) { _currentPointIndex = index; }
    virtual float getTargetSpeed() const { return _targetSpeed; }
    virtual void setTargetSpeed(float speed) { _targetSpeed = speed; }
    virtual const Call& getStartCall() const { return _startCall; }
    virtual void setStartCall(Call call) { _startCall = std::move(call); }
    virtual const Call& getTurnCall() const { return _turnCall; }
    virtual void setTurnCall(Call call) { _turnCall = std::move(call); }
    virtual const Call& getStopCall() const { return _stopCall; }
    virtual void setStopCall(Call call) { _stopCall = std::move(call); }

protected:
    MapController();
    ~MapController() override;

    // A function that runs only while this controller still exists: the move runs on the
    // target, which may outlive the controller.
    std::function<void()> whileAlive(std::function<void(MapController*)> fn) const;

    engine::Node* _target = nullptr; // not retained
    bool _moving = false;
    std::function<void(int)> _arrivalCallback;
    int _currentPointIndex = 0;
    TargetState _currentTargetState = NONE;
    std::vector<PathPoint> _pathPoints;
    float _targetSpeed = 200.f; // design units per second
    Call _startCall;
    Call _turnCall;
    Call _stopCall;
    std::shared_ptr<MapController*> _self; // the move's actions hold it weakly
};
