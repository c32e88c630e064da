/*
 * Checks reference counting with a probe that bumps a caller's counter in its destructor, so a
 * test sees at which step an object dies. Probes start out held by the autorelease pool; draining
 * it drops that reference, and what survives is held by a retain, a RefPtr or a retaining
 * container. The counter has to outlive its probes, since they keep a bare pointer to it.
 */
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Map.h"
#include "engine/base/Ref.h"
#include "engine/base/Vector.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Ref;

class Probe : public Ref {
public:
    explicit Probe(int* deaths) : _deaths(deaths) {}
    ~Probe() override { ++*_deaths; }
    static Probe* create(int* deaths)
    {
        auto* probe = new Probe(deaths);
        probe->autorelease();
        return probe;
    }

private:
    int* _deaths;
};

void drainPool() { engine::PoolManager::getInstance()->getCurrentPool()->clear(); }

TEST(RefCounting, CreatedObjectDiesWhenThePoolDrainsUnlessRetained)
{
    int deaths = 0;
    Probe* kept = Probe::create(&deaths);
    // Nothing retains this one, so it is the single death counted after the drain.
    Probe::create(&deaths);
    kept->retain();
    drainPool();
    EXPECT_EQ(deaths, 1);
    // Creation and retain() made two references; the drain took one back.
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
    EXPECT_EQ(deaths, 2);
}

TEST(RefCounting, AnObjectAutoreleasedWhileDrainingWaitsForTheNextDrain)
{
    int deaths = 0;
    struct Reviver : Ref {
        int* deaths;
        Probe* spawned = nullptr;
        // Runs inside the drain, so the new probe joins the pool while that pool is being cleared.
        // It has to live until the second drain: deaths stays 0, then becomes 1.
        ~Reviver() override { spawned = Probe::create(deaths); }
    };
    auto* reviver = new Reviver;
    reviver->deaths = &deaths;
    reviver->autorelease();
    drainPool();
    EXPECT_EQ(deaths, 0);
    drainPool();
    EXPECT_EQ(deaths, 1);
}

TEST(RefCounting, RefPtrHoldsAndDropsItsReference)
{
    int deaths = 0;
    {
        engine::RefPtr<Probe> held(Probe::create(&deaths));
        drainPool();
        EXPECT_EQ(deaths, 0);
        engine::RefPtr<Probe> copy = held;
        // One reference for each RefPtr; the pool's own went with the drain.
        EXPECT_EQ(held->getReferenceCount(), 2u);
    }
    EXPECT_EQ(deaths, 1);
}

TEST(RetainingContainers, VectorAndMapKeepTheirElementsAlive)
{
    int deaths = 0;
    engine::Vector<Probe*> vector;
    engine::Map<std::string, Probe*> map;
    Probe* a = Probe::create(&deaths);
    Probe* b = Probe::create(&deaths);
    vector.pushBack(a);
    map.insert("b", b);
    drainPool();
    EXPECT_EQ(deaths, 0);

    map.insert("b", a); // replacing a value releases the old one
    // The map held the last reference to b, so b dies here, while a is now held by both
    // containers.
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(vector.eraseObject(a));
    EXPECT_EQ(deaths, 1); // still held by the map
    map.clear();
    EXPECT_EQ(deaths, 2);
}

TEST(RetainingContainers, CopiesRetainAgain)
{
    int deaths = 0;
    engine::Vector<Probe*> first;
    first.pushBack(Probe::create(&deaths));
    drainPool();
    {
        engine::Vector<Probe*> second = first;
        // The copy took its own reference, so emptying the source leaves the probe alive until the
        // inner scope ends.
        first.clear();
        EXPECT_EQ(deaths, 0);
    }
    EXPECT_EQ(deaths, 1);
}

} // namespace
