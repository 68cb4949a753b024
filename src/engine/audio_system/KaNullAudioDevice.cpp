/*
 * Fulfils the device contract without sound: both create calls ignore the data and the format and
 * list a new silent source, which the base class later deletes.
 */
#include "engine/audio_system/KaNullAudioDevice.h"

#include "engine/audio_system/KaNullAudioSource.h"

namespace Kavra::AudioSystem {

IKavraAudioSource* KaNullAudioDevice::CreateSourceFromMemory(const void*, std::uint32_t, std::int32_t mode,
                                                             std::int32_t)
{
    sources_.push_back(new KaNullAudioSource(mode));
    return sources_.back();
}

IKavraAudioSource* KaNullAudioDevice::CreateSource(IO::StreamIO::IKavraStreamReader*, std::int32_t mode,
                                                   std::int32_t)
{
    sources_.push_back(new KaNullAudioSource(mode));
    return sources_.back();
}

bool KaNullAudioDevice::DestroySource(IKavraAudioSource* source)
{
    // An unlisted pointer is never deleted, so a source that is already gone gives false.
    return source != nullptr && RemoveAndDelete(source);
}

} // namespace Kavra::AudioSystem
