/*
 * Reads a layout file, parses it and hands the data either to LayoutBuilder for a node tree or to
 * ActionTimeline for its animation. The two requests are independent, and each reads and parses
 * the file anew. While a tree is being built its file name stays in a shared list, which is how a
 * nested createNode call notices cycles and excessive depth.
 */
#include "engine/ui/CSLoader.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Node.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/LayoutBuilder.h"
#include "engine/ui/LayoutReader.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace engine {

namespace {

constexpr const char* kTag = "ui";

// The layouts being built right now, outermost first: guards nesting against cycles.
std::vector<std::string>& filesInProgress()
{
    static std::vector<std::string> files;
    return files;
}

std::unique_ptr<ui::LayoutData> readLayout(const std::string& file)
{
    FileUtils* files = FileUtils::getInstance();
    if (file.empty() || !files->isFileExist(file)) {
        LOGE(kTag, "ui: layout '%s' not found", file.c_str());
        return nullptr;
    }
    std::string text = files->getStringFromFile(file);
    if (text.empty()) {
        LOGE(kTag, "ui: layout '%s' is empty or unreadable", file.c_str());
        return nullptr;
    }
    return ui::LayoutReader::parse(text, file);
}

} // namespace

Node* CSLoader::createNode(const std::string& file)
{
    auto& inProgress = filesInProgress();
    // Names are compared as given. If A includes B and B includes A, the list holds A, B when A is
    // asked for again, and that inner request gives null.
    if (std::find(inProgress.begin(), inProgress.end(), file) != inProgress.end()) {
        LOGE(kTag, "ui: layout '%s' includes itself; the inner copy is skipped", file.c_str());
        return nullptr;
    }
    // With a limit of 8, eight layouts can be in progress at once and a ninth is refused.
    if (static_cast<int>(inProgress.size()) >= kMaxNesting) {
        LOGE(kTag, "ui: layout '%s' is nested more than %d deep; skipped", file.c_str(), kMaxNesting);
        return nullptr;
    }
    std::unique_ptr<ui::LayoutData> data = readLayout(file);
    if (!data) return nullptr;
    // Pushed only after a successful read, so the early returns above leave the list balanced with
    // the pop below.
    inProgress.push_back(file);
    Node* root = createNode(*data, file);
    inProgress.pop_back();
    return root;
}

Node* CSLoader::createNode(const ui::LayoutData& data, const std::string& file)
{
    ui::LayoutBuilder builder(file);
    Node* root = builder.build(data.root);
    if (!root) LOGE(kTag, "ui: layout '%s': the root node could not be made", file.c_str());
    return root;
}

ActionTimeline* CSLoader::createTimeline(const std::string& file)
{
    std::unique_ptr<ui::LayoutData> data = readLayout(file);
    if (!data) return nullptr;
    // A layout without a timeline is a normal case, so nothing is logged.
    if (!data->timeline) return nullptr;
    // The parsed data is discarded on return, so its timeline is moved out rather than copied.
    return ActionTimeline::create(std::make_shared<ui::TimelineData>(std::move(*data->timeline)));
}

} // namespace engine
