/*
 * Keeps attachments in an owning map and lends them out as raw pointers, which dangle once the
 * skin is destroyed or the same key is added again.
 */
#include "engine/skeleton/Skin.h"

namespace engine {

void spSkin::addAttachment(int slotIndex, const std::string& attachmentName,
                           std::unique_ptr<spAttachment> attachment)
{
    _attachments[{slotIndex, attachmentName}] = std::move(attachment);
}

spAttachment* spSkin::getAttachment(int slotIndex, const std::string& attachmentName) const
{
    auto it = _attachments.find({slotIndex, attachmentName});
    return it == _attachments.end() ? nullptr : it->second.get();
}

} // namespace engine
