#pragma once
// A named set of attachments, keyed by slot index and attachment name.

#include "engine/skeleton/Attachment.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

namespace engine {

class spSkin {
public:
    explicit spSkin(std::string skinName) : name(std::move(skinName)) {}
    std::string name;

    // Takes ownership; replaces an attachment of the same slot and name.
    void addAttachment(int slotIndex, const std::string& attachmentName,
                       std::unique_ptr<spAttachment> attachment);
    spAttachment* getAttachment(int slotIndex, const std::string& attachmentName) const;
    const std::map<std::pair<int, std::string>, std::unique_ptr<spAttachment>>& getAttachments() const
    {
        return _attachments;
    }

private:
    std::map<std::pair<int, std::string>, std::unique_ptr<spAttachment>> _attachments;
};

} // namespace engine
