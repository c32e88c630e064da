// The placeholder pack holds every file the screens ask for, found the way the game finds
// them (through its search paths), so a missing asset fails here and not in front of a player.

#include "support/TestApp.h"

#include "commonlayer/PopupLayer.h"
#include "manage/VoiceLines.h"

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/Skin.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/particle/ParticleSystemQuad.h"
#include "engine/scene/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/Slot.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/CSLoader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using namespace engine;

namespace {

// Holds the asset pack against the code that reads it. screenAssets and skeletons build the lists
// of paths, and the first tests resolve those paths through FileUtils, then decode, parse or load
// what they name. Loader tests clear the log, load, and count warnings under the loader's own tag
// as failures, since a loader may hand back an object and still have skipped a part. The icon
// helpers compare folders on disk with those the generator's sources name, the fixture tests pin
// exact values in small generated assets, and AssetGeneratorRun runs the generator script in a
// temporary folder.
struct ScreenAsset {
    std::string screen;
    std::string path;
};

// One skeleton needs both files: the json is loaded against the atlas that maps its attachments to
// picture pages.
struct Skeleton {
    std::string screen;
    std::string json;
    std::string atlas;
};

// The heroine's skeletons, by the screens that show them.
std::vector<Skeleton> skeletons()
{
    return {
        {"home", "animation/home/skeleton.json", "animation/home/skeleton.atlas"},
        {"make-up table", "animation/makeup/skeleton.json", "animation/makeup/skeleton.atlas"},
        {"spa", "animation/spa/skeleton.json", "animation/spa/skeleton.atlas"},
        {"wardrobe and photo", "animation/dress/skeleton.json", "animation/dress/skeleton.atlas"},
        // The story map's places and the intro story's figures.
        {"map", "animation/map/spa/skeleton.json", "animation/map/spa/skeleton.atlas"},
        {"map", "animation/map/makeUp/skeleton.json", "animation/map/makeUp/skeleton.atlas"},
        {"map", "animation/map/dress/skeleton.json", "animation/map/dress/skeleton.atlas"},
        {"map", "animation/map/nail/skeleton.json", "animation/map/nail/skeleton.atlas"},
        {"map", "animation/map/photo/skeleton.json", "animation/map/photo/skeleton.atlas"},
        {"story", "animation/story/spine1/skeleton.json", "animation/story/spine1/skeleton.atlas"},
        {"story", "animation/story/spine2/skeleton.json", "animation/story/spine2/skeleton.atlas"},
        {"story", "animation/story/spine3/skeleton.json", "animation/story/spine3/skeleton.atlas"},
    };
}

// Both ends count: "content/bg/map_bg_%d.jpg" with 1 and 4 adds four rows, map_bg_1 to map_bg_4.
// The pattern goes straight to snprintf, so it must hold exactly one %d and no other conversion. A
// range with last below first adds nothing.
void addFamily(std::vector<ScreenAsset>& rows, const std::string& screen, const char* pattern,
               int first, int last)
{
    char path[256];
    for (int n = first; n <= last; ++n) {
        std::snprintf(path, sizeof(path), pattern, n);
        rows.push_back({screen, path});
    }
}

// Every file each screen names, as the screen names it. Later screens add their rows here
// (pictures, layouts, sounds, armatures, skeletons, particles, tables) as they land.
std::vector<ScreenAsset> screenAssets()
{
    std::vector<ScreenAsset> rows = {
        {"cover layer", "studio/loading.csb"},
        {"scene flow", "sound/bg/necklace.mp3"}, // the nail salon's music, under "sound/"
        {"home", "studio/home.csb"},
        {"home", "content/bg/home.jpg"},
        {"home", "studio/studio_ui/public/btn_home.png"},
        {"home", "studio/studio_ui/home/play.png"},
        {"home", "sounds/bg/home,map,show.mp3"},
        {"home", "sounds/guide/title.mp3"},
        {"home", "sounds/ui/button_play.mp3"},
        {"home", "sounds/ui/button2.mp3"},
        {"button bar", "studio/btn.csb"},
        {"button bar", "sounds/ui/button_common.mp3"},
        {"button bar", "sounds/ui/button_common1.mp3"},
        {"button bar", "sounds/ui/Notification_blip.mp3"},
        {"button bar", "sounds/ui/button_setting_in.mp3"},
        {"button bar", "sounds/ui/button_setting_out.mp3"},
        {"popups", "studio/popup.csb"},
        {"popups", "popup.csb"}, // the short name resolves through "studio/"
        {"popups", "studio/popup_rate_us.csb"},
        {"popups", "sounds/ui/button_common2.mp3"},
        {"dialog", "studio/ui/popup.csb"},
        {"dialog", "sounds/tools/slide_in.mp3"},
        {"more-games button", "moregames/moregame_mask.png"},
        {"heroine", "content/public_skin.png"}, // the blank skin of the made-up slots
        {"map", "studio/empty.csb"},
        {"map", "content/map/desk.png"},
        {"map", "content/map/chair_1.png"},
        {"map", "content/map/chair_2.png"},
        {"map", "animation/map/hand_motion/hand_motion.ExportJson"},
        {"map", "particle/mini1_cleaned1.plist"},
        {"map", "sounds/map/spa.mp3"},
        {"map", "sounds/map/makeup.mp3"},
        {"map", "sounds/map/dress up.mp3"},
        {"map", "sounds/map/nail salon.mp3"},
        {"map", "sounds/map/date.mp3"},
        {"map", "sounds/map/character select.mp3"},
        {"story", "studio/story1.csb"},
        {"story", "studio/studio_ui/story/advance.png"},
        {"story", "studio/studio_ui/story/skip.png"},
        {"story", "content/story/story1.jpg"},
        {"story", "content/story/story1_2.png"},
        {"story", "content/story/story2_woman.png"},
        {"story", "content/story/heart.png"},
        {"story", "content/story/story3_1.jpg"},
        {"story", "content/story/story3_2.jpg"},
        {"story", "content/story/story4.jpg"},
        {"story", "content/story/phoneShake.png"},
        {"story", "content/story/wand.png"},
        {"story", "particle/spa_powder.plist"},
        {"story", "particle/snow.plist"},
        {"story", "sounds/bg/story1.mp3"},
        {"story", "sounds/story/phoneCall.mp3"},
        {"story", "sounds/tools/button2.mp3"},
        {"story", "sounds/tools/magic.mp3"},
        {"module popup", "studio/ballot_screen.csb"},
    };
    // Each skeleton gives two rows, so the 12 skeletons add 24, and a missing atlas is reported
    // apart from its json.
    for (const Skeleton& skeleton : skeletons()) {
        rows.push_back({skeleton.screen, skeleton.json});
        rows.push_back({skeleton.screen, skeleton.atlas});
    }
    addFamily(rows, "launch splash", "content/launcher/%d.png", 1, 49);
    addFamily(rows, "map", "content/bg/map_bg_%d.jpg", 1, 4);
    addFamily(rows, "story", "content/story/story2_%d.jpg", 1, 3);
    addFamily(rows, "story", "content/story/3_%d.png", 1, 6);
    addFamily(rows, "story", "studio/studio_ui/story/text%d.png", 1, 4);
    addFamily(rows, "story", "sounds/story/story%d.mp3", 1, 4);
    // The bounds are PopupLayer's own constants, so the pictures checked follow its type numbers.
    // kTypeMap has to stay the lower of the two, as a reversed range would add no rows and check
    // nothing.
    addFamily(rows, "popups", "studio/studio_ui/popup/text%d.png", PopupLayer::kTypeMap,
              PopupLayer::kTypeHome);
    // Lists are numbered from 1, so kListCount itself is included. A line found in two lists is
    // added twice, which only repeats its check.
    for (int list = 1; list <= VoiceLines::kListCount; ++list) {
        for (const std::string& line : VoiceLines::modelList(list)) {
            rows.push_back({"model voice lines", line});
        }
    }
    return rows;
}

// The size test must come first: the sizes are unsigned, so "png" against ".png" would give 3 - 4,
// wrap to a huge position and make compare throw. The match is case-sensitive.
bool endsWith(const std::string& text, const char* suffix)
{
    std::string s = suffix;
    return text.size() >= s.size() && text.compare(text.size() - s.size(), s.size(), s) == 0;
}

bool isPicture(const std::string& path) { return endsWith(path, ".png") || endsWith(path, ".jpg"); }

// Every string in a layout that names a file of the pack (pictures, sounds, nested layouts,
// whatever field or timeline track holds it).
void namedFiles(const nlohmann::json& value, std::set<std::string>& out)
{
    // The whole string has to end in a known extension to count as a file name. The result is a
    // set, so a picture used by many nodes is looked up once.
    if (value.is_string()) {
        const std::string& s = value.get_ref<const std::string&>();
        for (const char* ext : {".png", ".jpg", ".mp3", ".wav", ".csb", ".plist", ".json",
                                ".atlas", ".ExportJson", ".csv", ".ttf"}) {
            if (endsWith(s, ext)) {
                out.insert(s);
            }
        }
    } else if (value.is_structured()) {
        // Iterating an object yields its values, not its keys, so a file name used as a key is not
        // collected. Numbers, booleans and null match neither branch and end the recursion.
        for (const auto& item : value) {
            namedFiles(item, out);
        }
    }
}

// Gives the pack tests the search paths that let layouts and screens name a file without its top
// folder.
class AssetPackTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // The search paths as the application delegate sets them at launch.
        for (const char* path : {"content/", "studio/", "animation/", "sounds/"}) {
            FileUtils::getInstance()->addSearchPath(path);
        }
    }

    // Starts every entry on its own indented line, so an empty list gives an empty string. Callers
    // stream the result into an expectation, which evaluates it only on failure.
    static std::string describe(const std::vector<std::string>& lines)
    {
        std::string text;
        for (const std::string& line : lines) {
            text += "\n  " + line;
        }
        return text;
    }
};

TEST_F(AssetPackTest, EveryFileTheScreensAskForIsInThePack)
{
    // Stops here without a pack; otherwise every row would be listed as missing and hide the
    // single cause.
    ASSERT_FALSE(assetRoot().empty()) << "no asset pack: build the asset_pack target";
    std::vector<std::string> missing;
    for (const ScreenAsset& row : screenAssets()) {
        if (!FileUtils::getInstance()->isFileExist(row.path)) {
            // Gathered rather than asserted one by one, so a single run lists every missing file
            // with the screen that needs it.
            missing.push_back(row.screen + ": " + row.path);
        }
    }
    EXPECT_TRUE(missing.empty()) << "missing from " << assetRoot() << ":" << describe(missing);
}

TEST_F(AssetPackTest, PicturesDecodeAndSoundsAreRealMp3Files)
{
    std::vector<std::string> bad;
    for (const ScreenAsset& row : screenAssets()) {
        std::string full = FileUtils::getInstance()->fullPathForFilename(row.path);
        if (full.empty()) {
            continue; // reported by the test above
        }
        if (isPicture(row.path)) {
            RefPtr<Image> image(Image::create());
            // The width is read only once decoding has succeeded. A picture that decodes to no
            // width counts as bad too.
            if (!image->initWithImageFile(full) || image->getWidth() <= 0) {
                bad.push_back(row.screen + ": " + row.path + " does not decode");
            }
        } else if (endsWith(row.path, ".mp3")) {
            std::ifstream in(full, std::ios::binary);
            // Zeroed because a file shorter than three bytes leaves the rest of the array
            // untouched; the zeros then match neither kind of header.
            unsigned char head[3] = {0, 0, 0};
            in.read(reinterpret_cast<char*>(head), 3);
            bool id3 = head[0] == 'I' && head[1] == 'D' && head[2] == '3';
            // An MP3 without an ID3 tag opens with a frame header, whose first eleven bits are
            // set: all of the first byte and the top three bits of the second. 0xFF 0xFB passes,
            // since 0xFB & 0xE0 is 0xE0; 0xFF 0x1B leaves 0 and fails.
            bool frameSync = head[0] == 0xFF && (head[1] & 0xE0) == 0xE0;
            if (!id3 && !frameSync) {
                bad.push_back(row.screen + ": " + row.path + " is not an MP3 file");
            }
        }
    }
    EXPECT_TRUE(bad.empty()) << describe(bad);
}

TEST_F(AssetPackTest, EveryLayoutLoadsWithAllTheFilesItNames)
{
    for (const ScreenAsset& row : screenAssets()) {
        if (!endsWith(row.path, ".csb")) {
            continue;
        }
        SCOPED_TRACE(row.screen + ": " + row.path);
        // Cleared for each layout, so the warnings gathered below belong to this one and not to
        // the row before.
        clearLog();
        RefPtr<Node> root(CSLoader::createNode(row.path));
        ASSERT_TRUE(root) << "the layout does not load";
        // Loaded inside the same log window, so warnings from reading the timeline count along
        // with those of the node tree. A null timeline is not a failure by itself.
        RefPtr<ActionTimeline> timeline(CSLoader::createTimeline(row.path));
        // The reader warns about every picture, sound or nested layout it cannot find.
        std::vector<std::string> complaints;
        for (const LogLine& line : logLines()) {
            // Both conditions matter: warnings from other parts of the engine are not the layout's
            // fault, and "ui" lines below warning level are no complaint.
            if (line.tag == "ui" && line.priority >= LogPriority::Warn) {
                complaints.push_back(line.message);
            }
        }
        EXPECT_TRUE(complaints.empty()) << describe(complaints);

        // Timeline pictures are looked up only when played: check every named file here.
        std::ifstream in(FileUtils::getInstance()->fullPathForFilename(row.path));
        // The layouts are read here as JSON text despite their .csb ending. With the last argument
        // false a syntax error gives a discarded value instead of an exception, which the next
        // line turns into a readable failure.
        nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(document.is_discarded()) << "not JSON";
        std::set<std::string> files;
        namedFiles(document, files);
        std::vector<std::string> missing;
        for (const std::string& file : files) {
            // Looked up through the search paths, as a layout may name its files relative to
            // "studio/" or "content/".
            if (!FileUtils::getInstance()->isFileExist(file)) {
                missing.push_back(file);
            }
        }
        EXPECT_TRUE(missing.empty()) << "named but missing:" << describe(missing);
    }
}

TEST_F(AssetPackTest, EverySkeletonLoadsWithTheAtlasPagesItDrawsFrom)
{
    for (const Skeleton& skeleton : skeletons()) {
        SCOPED_TRACE(skeleton.screen + ": " + skeleton.json);
        clearLog();
        RefPtr<SkeletonAnimation> node(
            SkeletonAnimation::createWithJsonFile(skeleton.json, skeleton.atlas, 1.f));
        // An expectation is enough, because the node is not used afterwards; the loop goes on and
        // reports the other skeletons too.
        EXPECT_TRUE(node) << "the skeleton does not load";
        // Missing pages, regions or attachments each log a warning.
        std::vector<std::string> complaints;
        for (const LogLine& line : logLines()) {
            if (line.tag == "skeleton" && line.priority >= LogPriority::Warn) {
                complaints.push_back(line.message);
            }
        }
        EXPECT_TRUE(complaints.empty()) << describe(complaints);
    }
}

// The host counts the files of an icon folder to know how many icons a tool offers, so an icon
// folder holds 1.png .. N.png and nothing else. Each problem names the folder (relative to
// root) and the stray file.
std::vector<std::string> iconFolderProblems(const std::string& root, std::set<std::string>& folders)
{
    namespace fs = std::filesystem;
    std::vector<std::string> problems;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_directory() || entry.path().filename() != "icon") {
            continue;
        }
        // All names are collected before any is judged, because the range they must fill depends
        // on how many there are. Subfolders count as entries as well.
        std::vector<std::string> names;
        for (const auto& file : fs::directory_iterator(entry.path())) {
            names.push_back(file.path().filename().string());
        }
        std::string folder = fs::relative(entry.path(), root).string();
        // Recorded even when the folder is in order, so the caller can tell a checked folder from
        // one that is absent.
        folders.insert(folder);
        std::set<std::string> numbered;
        // N is the number of entries, not the highest number found. With 1.png and 3.png the
        // expected names are 1.png and 2.png, so a gap shows up as the file beyond it.
        for (size_t n = 1; n <= names.size(); ++n) {
            numbered.insert(std::to_string(n) + ".png");
        }
        for (const std::string& name : names) {
            // erase returns 0 for a name that was not expected. The match is on the exact name, so
            // "01.png" is a stray.
            if (numbered.erase(name) == 0) {
                problems.push_back(folder + ": '" + name + "' is not one of 1.png .. " +
                                   std::to_string(names.size()) + ".png");
            }
        }
    }
    // Directory iteration has no fixed order; sorting makes the list comparable with an expected
    // one.
    std::sort(problems.begin(), problems.end());
    return problems;
}

// "a/{1..2}/b" -> "a/1/b", "a/2/b", as the asset generator expands a numbered family.
std::vector<std::string> expandFamily(const std::string& path)
{
    const size_t open = path.find('{'), dots = path.find("..", open), close = path.find('}', open);
    // A path without a complete "{first..last}" comes back unchanged, which also ends the
    // recursion. The last condition covers dots that lie after the brace: in "a/{b}/../c" they
    // belong to the path and not to a range.
    if (open == std::string::npos || dots == std::string::npos || close == std::string::npos || dots > close) {
        return {path};
    }
    std::vector<std::string> out;
    // atoi stops at the first character that is no digit: for "{1..2}" it reads 1 from "1..2}"
    // and, past the two dots, 2 from "2}".
    const int first = std::atoi(path.c_str() + open + 1), last = std::atoi(path.c_str() + dots + 2);
    for (int n = first; n <= last; ++n) {
        // Only the first brace is replaced here and the result is expanded again, so
        // "{1..2}/{1..3}.png" gives 2 x 3 = 6 paths. A reversed range gives none.
        for (std::string& rest : expandFamily(path.substr(0, open) + std::to_string(n) + path.substr(close + 1))) {
            out.push_back(std::move(rest));
        }
    }
    return out;
}

// The icon folders the asset generator's sources make: pictures listed under an "icon" folder
// in assets/manifest/*.txt, and files copied from assets/pack/.
std::set<std::string> generatorIconFolders()
{
    namespace fs = std::filesystem;
    std::set<std::string> folders;
    // Joined without a separator, so sourceRoot has to end in a slash.
    const std::string assets = TestApp::sourceRoot() + "assets/";
    for (const auto& manifest : fs::directory_iterator(assets + "manifest")) {
        std::ifstream in(manifest.path());
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream words(line);
            std::string kind, path;
            // Reads only the first two words of a line. Blank and one-word lines fail the
            // extraction, and kinds other than these two are passed over.
            if (!(words >> kind >> path) || (kind != "picture" && kind != "mask")) {
                continue;
            }
            // Expansion matters when the number stands in a folder name: "tool/{1..2}/icon/1.png"
            // means two icon folders. When it stands in the file name, the set keeps the one
            // folder once.
            for (const std::string& file : expandFamily(path)) {
                const fs::path folder = fs::path(file).parent_path();
                if (folder.filename() == "icon") {
                    folders.insert(folder.string());
                }
            }
        }
    }
    for (const auto& entry : fs::recursive_directory_iterator(assets + "pack")) {
        if (entry.is_directory() && entry.path().filename() == "icon") {
            // Relative to the pack folder, the same form iconFolderProblems records, so the two
            // sets can be compared as strings.
            folders.insert(fs::relative(entry.path(), assets + "pack").string());
        }
    }
    return folders;
}

TEST_F(AssetPackTest, IconFolderCheckNamesEveryStrayFile)
{
    // A made-up pack: one good folder, one with a gap in its numbers, one with a stray file.
    for (const char* file : {"good/icon/1.png", "good/icon/2.png", "gap/icon/1.png", "gap/icon/3.png",
                             "stray/icon/1.png", "stray/icon/Thumbs.db", "notanicon/7.png"}) {
        const std::filesystem::path path = tempDir() + "pack/" + file;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << "x";
    }
    std::set<std::string> folders;
    const std::vector<std::string> problems = iconFolderProblems(tempDir() + "pack", folders);
    // "notanicon" is left out because the folder's name must equal "icon", so its 7.png causes no
    // problem either.
    EXPECT_EQ(folders, (std::set<std::string>{"good/icon", "gap/icon", "stray/icon"}));
    // Each faulty folder holds two files, so both messages say 1.png .. 2.png. The gap is reported
    // once, by the file that is too high and not by the number that is missing.
    EXPECT_EQ(problems, (std::vector<std::string>{"gap/icon: '3.png' is not one of 1.png .. 2.png",
                                                  "stray/icon: 'Thumbs.db' is not one of 1.png .. 2.png"}));
}

TEST_F(AssetPackTest, IconFoldersHoldOnlyTheirNumberedIcons)
{
    // An empty root would make the directory walk below throw instead of failing with a message.
    ASSERT_FALSE(assetRoot().empty());
    std::set<std::string> inPack;
    const std::vector<std::string> problems = iconFolderProblems(assetRoot(), inPack);
    EXPECT_TRUE(problems.empty()) << describe(problems);
    // Every icon folder the generator is asked for is in the pack (and so was checked above).
    for (const std::string& folder : generatorIconFolders()) {
        EXPECT_EQ(inPack.count(folder), 1u) << folder << " is listed for the pack but not in it";
    }
}

// Binary mode keeps CR and LF exactly as they are on disk, which the table checks depend on. A
// file that cannot be opened reads as an empty string.
std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The lines a tag logged at warning level or above since the last clearLog.
std::vector<std::string> complaintsOf(const TestApp& app, const std::string& tag)
{
    std::vector<std::string> lines;
    for (const LogLine& line : app.logLines()) {
        if (line.tag == tag && line.priority >= LogPriority::Warn) lines.push_back(line.message);
    }
    return lines;
}

// The table reader splits rows at CR alone: a table with LF row ends reads as one row.
TEST_F(AssetPackTest, EveryGeneratedTableEndsItsRowsWithACarriageReturn)
{
    namespace fs = std::filesystem;
    ASSERT_FALSE(assetRoot().empty());
    std::vector<std::string> tables, problems;
    for (const auto& entry : fs::recursive_directory_iterator(assetRoot())) {
        if (!entry.is_regular_file() || entry.path().extension() != ".csv") continue;
        const std::string rel = fs::relative(entry.path(), assetRoot()).string();
        tables.push_back(rel);
        std::string text = readBytes(entry.path().string());
        // Rows end with CR, or all of them with CR LF (the reader drops the LF starting a row):
        // read as CR ends, the same checks hold.
        for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 1)) {
            // Removes the LF and keeps the CR, so "a\r\nb\r\n" becomes "a\rb\r". A LF without a CR
            // before it stays and is caught below.
            text.erase(at + 1, 1);
        }
        // The empty test must come first, since back() on an empty string is undefined.
        if (text.empty() || text.back() != '\r') problems.push_back(rel + ": last row not ended by CR");
        // Whatever LF is left had no CR before it, as in "a\nb\r".
        if (text.find('\n') != std::string::npos) problems.push_back(rel + ": holds a line feed that ends no row");
        // With each row ended by CR the count is the number of rows: a header and at least one row
        // of data.
        if (std::count(text.begin(), text.end(), '\r') < 2) problems.push_back(rel + ": no data row");
    }
    // Without this, a pack holding no tables would pass, as no problems would have been found.
    EXPECT_NE(std::find(tables.begin(), tables.end(), "fixtures/tables/tools.csv"), tables.end());
    EXPECT_TRUE(problems.empty()) << describe(problems);
    // A point cell is quoted, so it stays one cell.
    const std::string tools = readBytes(assetRoot() + "/fixtures/tables/tools.csv");
    // The commas on both sides are part of the search, so the quoted point has to be a whole cell
    // inside a row. Unquoted, its own comma would split it in two.
    EXPECT_NE(tools.find(",\"{0.5,0.2}\","), std::string::npos);
}

TEST_F(AssetPackTest, GeneratedArmatureLoadsItsSheetAndPlaysItsMovements)
{
    // The file has to be registered first, because the armature is then created by the name "hand"
    // alone.
    ASSERT_TRUE(ArmatureDataManager::getInstance()->addArmatureFileInfo(
        "fixtures/armature/hand.ExportJson"));
    Armature* hand = Armature::create("hand");
    ASSERT_NE(hand, nullptr);
    Scene* scene = Scene::create();
    scene->addChild(hand);
    Director::getInstance()->runWithScene(scene);
    stepFrames(1);
    EXPECT_TRUE(complaintsOf(*this, "armature").empty()) << describe(complaintsOf(*this, "armature"));

    Bone* finger = hand->getBone("finger");
    ASSERT_NE(finger, nullptr);
    ASSERT_NE(hand->getBone("palm"), nullptr);
    EXPECT_EQ(finger->getParentBone(), hand->getBone("palm"));
    // The cast gives null when the display is something other than a skin, which the next line
    // catches before the frame and size are read.
    auto* skin = dynamic_cast<Skin*>(finger->getDisplayRenderNode());
    ASSERT_NE(skin, nullptr);
    ASSERT_NE(skin->getSpriteFrame(), nullptr) << "the sheet holds the display's frame";
    EXPECT_EQ(skin->getContentSize(), Size(16.f, 40.f));

    std::vector<std::string> events;
    // Set before play, so no event of the movement can go by unheard.
    hand->getAnimation()->setFrameEventCallFunc(
        [&](Bone*, const std::string& event, int, int) { events.push_back(event); });
    hand->getAnimation()->play("wave");
    step(0.3f); // past frame 15, where the finger bends (display 1) and taps
    EXPECT_EQ(finger->getDisplayIndex(), 1);
    EXPECT_EQ(events, std::vector<std::string>{"tap"});
    // The data manager is a shared singleton, so the entry is taken out again before other tests
    // run.
    ArmatureDataManager::getInstance()->removeArmatureFileInfo("fixtures/armature/hand.ExportJson");
}

TEST_F(AssetPackTest, GeneratedSkeletonHasItsSkinsAndPlaysItsNamedAnimations)
{
    RefPtr<SkeletonAnimation> doll(SkeletonAnimation::createWithJsonFile(
        "fixtures/skeleton/doll.json", "fixtures/skeleton/doll.atlas", 1.f));
    ASSERT_TRUE(doll);
    EXPECT_TRUE(complaintsOf(*this, "skeleton").empty()) << describe(complaintsOf(*this, "skeleton"));
    spSlot* body = doll->findSlot("body");
    spSlot* head = doll->findSlot("head");
    ASSERT_TRUE(body && head);
    ASSERT_NE(body->attachment, nullptr);
    // The starting dress, checked before any animation runs, so that the later dress_blue proves a
    // switch.
    EXPECT_EQ(body->attachment->name, "dress_red");
    EXPECT_NE(doll->findSkin("party"), nullptr);
    EXPECT_NE(doll->getAttachment("body", "dress_blue"), nullptr);

    // Attachment switch at 0.5 s and a colour fading to half alpha by 1 s.
    ASSERT_NE(doll->setAnimation(0, "change", false), nullptr);
    // 0.6 s is past the switch at 0.5 s but before the end of the fade, so only the dress is
    // checked here.
    doll->update(0.6f);
    ASSERT_NE(body->attachment, nullptr);
    EXPECT_EQ(body->attachment->name, "dress_blue");
    // Updates add up: 0.6 + 0.5 = 1.1 s, just past the end of the fade, so the alpha has settled
    // at 128/255, about 0.50.
    doll->update(0.5f);
    EXPECT_NEAR(body->color.a, 128.f / 255.f, 0.01f);

    // A bone move: the head turns 20 degrees by 0.5 s.
    doll->setToSetupPose();
    // Played on track 0 in place of "change". The reset just before it undoes the dress and alpha
    // that animation left, so the turn starts from the setup pose.
    ASSERT_NE(doll->setAnimation(0, "nod", false), nullptr);
    doll->update(0.5f);
    spBone* headBone = doll->findBone("head");
    ASSERT_NE(headBone, nullptr);
    EXPECT_NEAR(headBone->rotation, 20.f, 0.01f);
}

TEST_F(AssetPackTest, GeneratedPicturesHaveTheAlphaTheirKindPromises)
{
    // Uses an expectation because ASSERT needs a function that returns void, and this one returns
    // the image. A failed load therefore still reaches the caller, who asserts getData before
    // reading pixels.
    auto load = [](const std::string& path) {
        RefPtr<Image> image(Image::create());
        EXPECT_TRUE(image->initWithImageFile(path)) << path;
        return image;
    };
    auto pixel = [](const Image* image, int x, int y) {
        // Four bytes a pixel, row after row: in a picture 40 wide, pixel (3, 2) starts at byte (2
        // * 40 + 3) * 4 = 332. Nothing checks the range, so x and y must lie inside the picture.
        const unsigned char* p = image->getData() + (size_t(y) * image->getWidth() + x) * 4;
        return Color4B(p[0], p[1], p[2], p[3]);
    };

    // Soft brush: opaque in the middle, fading without a step to nothing at the rim.
    RefPtr<Image> soft = load("fixtures/brush/soft.png");
    ASSERT_TRUE(soft->getData());
    EXPECT_EQ(pixel(soft.get(), 16, 16).a, 255);
    EXPECT_EQ(pixel(soft.get(), 0, 0).a, 0);
    EXPECT_LT(pixel(soft.get(), 0, 16).a, 16) << "almost nothing at the rim";
    int partial = 0;
    for (int x = 16; x < 31; ++x) {
        // Walks from the middle to the right along row 16, the last comparison being column 31
        // with column 30. No pixel may be more opaque than the one before it.
        EXPECT_LE(pixel(soft.get(), x + 1, 16).a, pixel(soft.get(), x, 16).a) << "x " << x;
        // The condition adds 1 for a pixel that is neither clear nor opaque. A hard edge would
        // also pass the falling test above, so it takes this count to tell the two apart.
        partial += pixel(soft.get(), x, 16).a > 0 && pixel(soft.get(), x, 16).a < 255;
    }
    EXPECT_GE(partial, 3) << "a soft edge, not a hard one";
    // A hardness of 1 gives a hard dot.
    RefPtr<Image> hard = load("fixtures/brush/hard.png");
    ASSERT_TRUE(hard->getData());
    for (int x = 0; x < 16; ++x) {
        // Row 8 is read across 16 columns, and any value between the two extremes would mean a
        // softened edge.
        uint8_t a = pixel(hard.get(), x, 8).a;
        EXPECT_TRUE(a == 0 || a == 255) << "x " << x;
    }

    // Transparent picture: every pixel clear.
    RefPtr<Image> clear = load("fixtures/target/clear.png");
    ASSERT_TRUE(clear->getData());
    EXPECT_EQ(clear->getWidth(), 40);
    EXPECT_EQ(clear->getHeight(), 30);
    EXPECT_TRUE(clear->hasAlpha());
    bool allClear = true;
    // Alpha is the last of each four bytes, so the walk takes bytes 3, 7, 11 and so on: 1200 of
    // them for 40 x 30 pixels. They are folded into one flag to give one failure instead of
    // hundreds.
    for (size_t i = 3; i < clear->getDataLen(); i += 4) allClear = allClear && clear->getData()[i] == 0;
    EXPECT_TRUE(allClear);

    // Region key: exact flat colours, transparent between the regions, no blended edge.
    RefPtr<Image> key = load("fixtures/regions/pattern.png");
    ASSERT_TRUE(key->getData());
    EXPECT_EQ(pixel(key.get(), 10, 10), Color4B(255, 0, 0, 255));
    // A second red point, close to the clear one tested at (33, 30); a blended edge would show
    // between them.
    EXPECT_EQ(pixel(key.get(), 31, 31), Color4B(255, 0, 0, 255));
    EXPECT_EQ(pixel(key.get(), 50, 5), Color4B(0, 255, 0, 255));
    EXPECT_EQ(pixel(key.get(), 48, 24), Color4B(0, 0, 255, 255));
    EXPECT_EQ(pixel(key.get(), 33, 30).a, 0);
    std::set<uint32_t> colours;
    for (size_t i = 0; i < key->getDataLen(); i += 4) {
        const unsigned char* p = key->getData() + i;
        // Packs a pixel into one number, opaque red being 0xFF0000FF. The casts come before the
        // shifts because a byte is promoted to int, where 255 << 24 does not fit.
        colours.insert(uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]);
    }
    // Colour bytes count even where alpha is 0, so the background must be one single value. One
    // blended pixel would already make a fifth entry.
    EXPECT_EQ(colours.size(), 4u) << "three regions and the background";
}

TEST_F(AssetPackTest, EveryParticleTemplateLoadsAndEmits)
{
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    stepFrames(1);
    for (const char* name : {"burst", "trail", "sparkle", "bubbles"}) {
        SCOPED_TRACE(name);
        clearLog();
        const std::string path = std::string("fixtures/particle/") + name + ".plist";
        ParticleSystemQuad* particles = ParticleSystemQuad::create(path);
        ASSERT_NE(particles, nullptr);
        particles->setPosition(320.f, 480.f);
        // The system joins the running scene, so the step below advances it, and that tenth of a
        // second must be enough for a first particle.
        scene->addChild(particles);
        step(0.1f);
        EXPECT_GT(particles->getParticleCount(), 0u);
        EXPECT_TRUE(complaintsOf(*this, "particle").empty()) << describe(complaintsOf(*this, "particle"));
    }
}

// The generator run on a small source of its own: what the last scan makes and what it refuses.
class AssetGeneratorRun : public AppFixture {
protected:
    // Runs the generator over describe/table.json holding `tableJson` and any other
    // description files given (name -> text); returns its exit status.
    int generate(const std::string& tableJson,
                 const std::vector<std::pair<std::string, std::string>>& others = {})
    {
        namespace fs = std::filesystem;
        source = tempDir() + "source/";
        output = tempDir() + "pack/";
        // Creates the source folder along with describe. The output folder is not made here and is
        // left to the generator.
        fs::create_directories(source + "describe");
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // before the generator starts.
        std::ofstream(source + "describe/table.json") << tableJson;
        for (const auto& other : others) std::ofstream(source + "describe/" + other.first) << other.second;
        // The fixed path is preferred, and the bare name leaves the search to the shell's PATH.
        const std::string python = fs::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
        // GAME_SOURCE_DIR is a string literal that the compiler joins with its neighbours. The
        // quotes keep paths with spaces whole, and 2>&1 stands after the file so that errors land
        // in out.txt too.
        const std::string command = python + " '" GAME_SOURCE_DIR "/assets/generate.py' '" + source +
                                    "' '" + output + "' > '" + tempDir() + "out.txt' 2>&1";
        // On POSIX this is a wait status, where an exit code of 1 appears as 256, so the tests
        // compare it only with 0.
        const int status = std::system(command.c_str());
        report = readBytes(tempDir() + "out.txt");
        return status;
    }
    // Filled by generate and empty before it. The first two end in a slash, so file names are
    // appended directly; report holds the output of the latest run only.
    std::string source, output, report;
};

TEST_F(AssetGeneratorRun, MakesAMissingPictureAndFailsOnAnyOtherMissingFile)
{
    const std::string picturesOnly = R"({"kind": "table", "path": "t/tools.csv",
        "columns": ["defaultImg", "brushPath"], "rows": [["t/icon.png", "t/brush.png"]]})";
    // Neither picture has a description of its own, and that alone must not make the run fail.
    EXPECT_EQ(generate(picturesOnly), 0) << report;
    RefPtr<Image> made(Image::create());
    EXPECT_TRUE(made->initWithImageFile(output + "t/icon.png")) << "the missing picture is made";

    const std::string withMissingFiles = R"({"kind": "table", "path": "t/tools.csv",
        "columns": ["defaultImg", "particle", "layout"],
        "rows": [["t/icon.png", "t/missing.plist", "t/missing.csb"]]})";
    // Runs over the same folders again, with the new table.json replacing the first. The picture
    // is still acceptable, so the failure has to come from the other two files.
    EXPECT_NE(generate(withMissingFiles), 0) << report;
    EXPECT_NE(report.find("t/missing.plist"), std::string::npos) << report;
    // Both names must be reported, so the generator may not stop at the first missing file.
    EXPECT_NE(report.find("t/missing.csb"), std::string::npos) << report;
    EXPECT_FALSE(std::filesystem::exists(output + "t/missing.plist")) << "only pictures are made";
}

TEST_F(AssetGeneratorRun, ABadDescriptionFailsAndTheOthersAreStillWritten)
{
    const std::string table = R"({"kind": "table", "path": "t/tools.csv", "columns": ["tag"],
        "rows": [["1"]]})";
    // Three ways to be wrong beside one good table: text that does not parse, a kind that does not
    // exist, and a path that climbs out of the pack.
    EXPECT_NE(generate(table, {{"broken.json", "{not json"},
                               {"unknown.json", R"({"kind": "sculpture", "path": "t/x.obj"})"},
                               {"outside.json", R"({"kind": "clear", "path": "../x.png", "size": [2, 2]})"}}),
              0);
    EXPECT_NE(report.find("describe/broken.json"), std::string::npos) << report;
    EXPECT_NE(report.find("unknown kind 'sculpture'"), std::string::npos) << report;
    EXPECT_NE(report.find("describe/outside.json"), std::string::npos) << report;
    // The output is tempDir()/pack/, so "../x.png" would land directly in tempDir().
    EXPECT_FALSE(std::filesystem::exists(tempDir() + "x.png")) << "nothing outside the pack";
    // The good table is still written although the run as a whole reports failure.
    EXPECT_TRUE(std::filesystem::exists(output + "t/tools.csv"));
}

} // namespace
