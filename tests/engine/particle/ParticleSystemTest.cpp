/*
 * Runs particle systems loaded from generated property lists inside a live scene and checks their
 * lifetime, emission, placement, drawing and handling of bad input. The fixture starts the engine,
 * makes the temporary folder a search path and puts a white dot image there. A test then writes a
 * plist beside the dot, loads it with add() and moves time forward with step(). Durations, lives
 * and rates are chosen so that the particle counts can be worked out by hand. Tests that take a
 * system off the scene, or let it leave by itself, hold it in a RefPtr so that it can still be
 * queried afterwards.
 */
#include "ParticleTestSupport.h"
#include "support/TestApp.h"

#include "engine/director/Director.h"
#include "engine/particle/ParticleSystemQuad.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"

#include <fstream>
#include <iterator>

using namespace engine;
using namespace particletest;

namespace {

class ParticleSystemTest : public AppFixture {
protected:
    void SetUp() override
    {
        // The base set-up runs first because the scene, the search path and the dot all rely on
        // what it prepares.
        AppFixture::SetUp();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        stepFrames(1);
        // With this folder searched, plists and textures can be named without a path.
        FileUtils::getInstance()->addSearchPath(tempDir());
        writeDot("dot.png");
    }

    // A failed assertion here returns from this helper only, but googletest counts it as a fatal
    // failure of set-up and skips the test body.
    void writeDot(const std::string& name)
    {
        // 16 x 16 pixels of four bytes make 1024 bytes, all 255: opaque white, so a drawn particle
        // shows just its own colour.
        std::vector<unsigned char> white(16 * 16 * 4, 255);
        RefPtr<Image> image(Image::create());
        ASSERT_TRUE(image->initWithRawData(white.data(), white.size(), 16, 16, 8, false));
        ASSERT_TRUE(image->saveToFile(tempDir() + name, false));
    }

    Bytes readBytes(const std::string& name)
    {
        std::ifstream in(tempDir() + name, std::ios::binary);
        // The empty braces make the end-of-stream iterator. A file that can't be opened yields an
        // empty result instead of an error.
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }

    // A particle file in the temporary folder, textured with the dot unless keys say otherwise.
    std::string writePlist(const std::string& name, Keys keys)
    {
        // emplace leaves an existing key alone, so a test that names its own texture keeps it. The
        // map is passed by value, which leaves the caller's copy unchanged.
        keys.emplace("textureFileName", str("dot.png"));
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete on disk before anything loads it.
        std::ofstream(tempDir() + name) << makePlist(keys);
        // An earlier lookup of the same name may be cached and would hide the file just written.
        FileUtils::getInstance()->purgeCachedEntries();
        return name;
    }

    // Returns null, with nothing added to the scene, when the file is refused, so callers check
    // the result before using it.
    ParticleSystem* add(const std::string& plist, Node* parent = nullptr)
    {
        ParticleSystem* system = ParticleSystem::create(plist);
        if (system) {
            (parent ? parent : scene)->addChild(system);
        }
        return system;
    }

    // A plain pointer without ownership; the director runs the scene.
    Scene* scene = nullptr;
};

TEST_F(ParticleSystemTest, FiniteSystemRemovesItselfAfterDurationPlusLongestLife)
{
    // Births end at 0.5 s and a life lasts at most 1.0 + 0.2 s, so the latest possible death is at
    // 1.7 s. The checks at 1.6 s and 1.8 s lie on either side of it.
    std::string file = writePlist("burst, small.plist", {{"duration", real(0.5f)},
                                                         {"particleLifespan", real(1.f)},
                                                         {"particleLifespanVariance", real(0.2f)}});
    RefPtr<ParticleSystem> system(add(file));
    ASSERT_TRUE(system);
    system->setAutoRemoveOnFinish(true);
    step(0.6f);
    // A system turns inactive as soon as its duration is over, although its particles live on and
    // it keeps its parent until they are gone.
    EXPECT_FALSE(system->isActive());
    EXPECT_EQ(system->getParent(), scene);
    step(1.0f); // 1.6 s: the latest births (up to 0.5 + 1.2 s) still live
    EXPECT_EQ(system->getParent(), scene);
    EXPECT_GT(system->getParticleCount(), 0u);
    step(0.2f); // 1.8 s
    EXPECT_EQ(system->getParent(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ParticleSystemTest, FinishedSystemWithoutAutoRemoveStaysAndCanRestart)
{
    RefPtr<ParticleSystem> system(add(writePlist("once.plist", {{"duration", real(0.2f)},
                                                                {"particleLifespan", real(0.3f)}})));
    ASSERT_TRUE(system);
    // 0.2 s of births and 0.3 s of life are over by 0.5 s, so one second leaves no particle alive.
    step(1.f);
    EXPECT_EQ(system->getParent(), scene);
    EXPECT_EQ(system->getParticleCount(), 0u);
    // The same node starts again in place, without being added to the scene a second time.
    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    step(0.1f);
    EXPECT_GT(system->getParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, EndlessSystemKeepsEmittingAtItsRate)
{
    // 30 births a second give 60 particles after 2 s and 180 after 6 s. The limit of 500 and the
    // 60 s life keep both the cap and deaths out of the count, and the tolerance of one allows for
    // a birth that falls on a frame boundary.
    ParticleSystem* system = add(writePlist("endless.plist", {{"maxParticles", integer(500)},
                                                              {"particleLifespan", real(60.f)},
                                                              {"emissionRate", real(30.f)}}));
    ASSERT_NE(system, nullptr);
    // The default list gives a duration of -1, which is read as endless.
    EXPECT_EQ(system->getDuration(), ParticleConfig::DURATION_INFINITY);
    step(2.f);
    EXPECT_NEAR(static_cast<double>(system->getParticleCount()), 60.0, 1.0);
    step(4.f);
    EXPECT_NEAR(static_cast<double>(system->getParticleCount()), 180.0, 1.0);
    EXPECT_TRUE(system->isActive());
    system->stopSystem();
    size_t living = system->getParticleCount();
    step(1.f);
    EXPECT_EQ(system->getParticleCount(), living); // no births, nobody dies for a minute
}

TEST_F(ParticleSystemTest, StepsOnlyWhileOnStageAndTheDirectorRuns)
{
    // A 30 s life outlasts the test and 10 births a second stay far below the default limit of
    // 100. The count can therefore only grow, and an unchanged count means that the system was not
    // stepped.
    RefPtr<ParticleSystem> system(add(writePlist("stage.plist", {{"particleLifespan", real(30)},
                                                                 {"emissionRate", real(10)}})));
    ASSERT_TRUE(system);
    step(1.f);
    size_t count = system->getParticleCount();
    EXPECT_GT(count, 0u);

    Director::getInstance()->pause();
    step(1.f);
    EXPECT_EQ(system->getParticleCount(), count);
    // Resumed before the next part, so that the standstill there comes from the removal and not
    // from the pause.
    Director::getInstance()->resume();

    system->removeFromParentAndCleanup(true);
    step(1.f);
    EXPECT_EQ(system->getParticleCount(), count);
    scene->addChild(system.get()); // back on stage after a cleanup: it runs again
    step(1.f);
    EXPECT_GT(system->getParticleCount(), count);
}

TEST_F(ParticleSystemTest, PositionTypeDecidesWhetherParticlesFollowTheirParent)
{
    const struct { int type; bool followsParent; bool followsEmitter; } cases[] = {
        {0, false, false}, // free: fixed in the world
        {1, true, false},  // relative: fixed in the parent
        {2, true, true},   // grouped: fixed in the emitter
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        Node* holder = Node::create();
        holder->setPosition(100, 100);
        scene->addChild(holder);
        // At speed 0 a particle stays where it was born, so a later change of its world position
        // comes from moving the nodes.
        ParticleSystem* system =
            add(writePlist("type" + std::to_string(c.type) + ".plist",
                           {{"speed", real(0)}, {"positionType", integer(c.type)}, {"particleLifespan", real(10)}}),
                holder);
        ASSERT_NE(system, nullptr);
        system->setPosition(50, 0);
        step(0.2f);
        system->stopSystem();
        ASSERT_GT(system->getParticleCount(), 0u);
        // A copy is enough, as no time passes from here on. The lambda below reads the current
        // node positions at every call.
        const Particle first = system->getEmitter()->getParticles()[0];
        auto worldOfFirst = [&] { return system->convertToWorldSpace(system->getParticlePosition(first)); };
        // The holder at (100, 100) plus the emitter at (50, 0) inside it.
        EXPECT_EQ(worldOfFirst(), Vec2(150, 100));

        // The holder moves 200 to the right, which takes a following particle from x 150 to 350.
        holder->setPosition(300, 100);
        EXPECT_EQ(worldOfFirst(), c.followsParent ? Vec2(350, 100) : Vec2(150, 100));
        system->setPosition(80, 0);
        // The emitter moves another 30, from 350 to 380. Its flag is tested first because the
        // grouped case has both flags set.
        Vec2 expected = c.followsEmitter ? Vec2(380, 100) : c.followsParent ? Vec2(350, 100) : Vec2(150, 100);
        EXPECT_EQ(worldOfFirst(), expected);
        scene->removeChild(holder);
    }
}

TEST_F(ParticleSystemTest, SourcePositionMovesWhereParticlesAreBorn)
{
    ParticleSystem* system = add(writePlist("source.plist", {{"speed", real(0)},
                                                             {"sourcePositionx", real(200)},
                                                             {"sourcePositiony", real(300)}}));
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getPosition(), Vec2(200, 300)); // the file places the emitter
    // The source position is an offset from the emitter: 200 + 381 gives x 581, while y stays at
    // 300.
    system->setSourcePosition(Vec2(381, 0));
    step(0.1f);
    ASSERT_GT(system->getParticleCount(), 0u);
    for (const Particle& p : system->getEmitter()->getParticles()) {
        EXPECT_EQ(system->convertToWorldSpace(system->getParticlePosition(p)), Vec2(581, 300));
    }
}

TEST_F(ParticleSystemTest, ParticlesAreDrawnAsQuadsInOneBatch)
{
    ASSERT_TRUE(hasGL());
    // Start and finish values match, so size and colour stay the same over a life. At size 40 the
    // particles reach 20 from the centre, and the pixel read at y 560 is 80 away from it.
    ParticleSystem* system = add(writePlist("draw.plist", {{"speed", real(0)},
                                                           {"startParticleSize", real(40)},
                                                           {"finishParticleSize", real(40)},
                                                           {"finishColorAlpha", real(1)},
                                                           {"startColorGreen", real(0)},
                                                           {"finishColorGreen", real(0)},
                                                           {"maxParticles", integer(10)}}));
    ASSERT_NE(system, nullptr);
    system->setPosition(320, 480);
    step(0.5f);
    // The cast relies on create() building the quad-drawing subclass.
    auto* quad = static_cast<ParticleSystemQuad*>(system);
    EXPECT_EQ(quad->getQuads().size(), system->getParticleCount());
    EXPECT_EQ(Director::getInstance()->getRenderer()->getDrawnBatches(), 1u);
    // The dot is white, so the low green comes from the particle colour, whose green is 0 at start
    // and finish.
    Color4B centre = readPixel(320, 480);
    EXPECT_GT(centre.r, 200);
    EXPECT_LT(centre.g, 40);
    EXPECT_GT(centre.b, 200);
    Color4B outside = readPixel(320, 560);
    EXPECT_LT(outside.r, 10);
}

TEST_F(ParticleSystemTest, EmbeddedGzipTextureIsUsed)
{
    std::string data = toBase64(compress(readBytes("dot.png"), 15 + 16));
    // Naming a file that doesn't exist keeps writePlist from putting in the dot by name. The width
    // of 16 checked below must then come from the embedded picture.
    ParticleSystem* system = add(writePlist("embedded.plist", {{"textureFileName", str("not here.png")},
                                                               {"textureImageData", "<string>" + data + "</string>"}}));
    ASSERT_NE(system, nullptr);
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_EQ(system->getTexture()->getPixelsWide(), 16);
    step(0.2f);
    EXPECT_GT(system->getParticleCount(), 0u);
    EXPECT_EQ(logCount("not here.png"), 0); // the embedded picture stands in silently
}

TEST_F(ParticleSystemTest, BadFilesLogOneLineAndGiveNothing)
{
    std::ofstream(tempDir() + "broken.plist") << "<plist><dict><key>maxParticles</key>";
    // makePlist drops a key with an empty value, so this list is well formed but has no
    // maxParticles.
    std::ofstream(tempDir() + "empty.plist") << makePlist({{"maxParticles", ""}});
    for (const char* name : {"missing, really.plist", "broken.plist", "empty.plist"}) {
        SCOPED_TRACE(name);
        // Cleared on each pass, so the single line counted belongs to this file.
        clearLog();
        EXPECT_EQ(ParticleSystem::create(name), nullptr);
        EXPECT_EQ(logCount(name), 1);
    }
}

TEST_F(ParticleSystemTest, MissingTextureGivesASystemThatEmitsNothing)
{
    // Neither case leaves a usable picture: the first has no embedded data, and the second has
    // text made of characters outside the base64 alphabet.
    const struct { const char* file; Keys keys; } cases[] = {
        {"no texture.plist", {{"textureFileName", str("gone.png")}}},
        {"bad embedded.plist", {{"textureFileName", str("gone.png")}, {"textureImageData", str("@@@")}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        clearLog();
        ParticleSystem* system = add(writePlist(c.file, c.keys));
        // Unlike a broken plist, a missing texture still yields a system that can be placed in a
        // scene.
        ASSERT_NE(system, nullptr);
        EXPECT_EQ(logCount(c.file), 1);
        EXPECT_FALSE(system->isActive());
        // A reset normally starts emission again; without a texture it must not.
        system->resetSystem();
        step(0.5f);
        EXPECT_EQ(system->getParticleCount(), 0u);
    }
}

} // namespace
